#include "window/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace dashwin {

QRect placeBeside(const QRect& main, const QRect& screen, QSize wanted, QSize least) {
    least = least.boundedTo(screen.size());
    wanted = wanted.expandedTo(least).boundedTo(screen.size());
    const int right = screen.right() - main.right();
    const int left = main.left() - screen.left();
    int width = wanted.width();
    int x;
    if (right >= width) {
        x = main.right() + 1;
    } else if (left >= width) {
        x = main.left() - width;
    } else if (std::max(left, right) >= least.width()) {
        // Room for less than it would like: as wide as the room, still beside.
        width = std::max(left, right);
        x = right >= left ? main.right() + 1 : screen.left();
    } else {
        // No room beside: at its smallest, at the screen's edge on the roomier side.
        width = least.width();
        x = right >= left ? screen.right() + 1 - width : screen.left();
    }
    const int height = wanted.height();
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
    return QRect(x, y, width, height);
}

namespace {

// A remembered place the operator can still reach: its top edge, where the title bar is, on a
// screen by a good part of its width.
bool onAScreen(const QRect& r) {
    const QRect top(r.left(), r.top(), r.width(), std::min(r.height(), 24));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry() & top;
        if (seen.width() >= std::min(r.width(), 100) && seen.height() >= std::min(top.height(), 10))
            return true;
    }
    return false;
}

} // namespace

std::map<QString, QRect> WindowPlaces::places() const {
    std::map<QString, QRect> now = places_;
    for (const QPointer<QWidget>& w : placed_)
        if (w) now[w->objectName()] = QRect(w->pos(), w->size());
    return now;
}

void WindowPlaces::show(QWidget* window, const QWidget* main) {
    const bool first = std::find(placed_.begin(), placed_.end(), window) == placed_.end();
    if (first) {
        placed_.emplace_back(window);
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        const auto kept = places_.find(window->objectName());
        if (kept != places_.end() && kept->second.isValid() && onAScreen(kept->second)) {
            window->resize(kept->second.size().expandedTo(least));
            window->move(kept->second.topLeft());
        } else if (main) {
            // The new window's frame is taken to be as thick as the main window's.
            const QRect frame = main->frameGeometry();
            const QSize edges = frame.size() - main->size();
            const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
            const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
            const QRect place = placeBeside(frame, screen ? screen->availableGeometry() : frame,
                                            wanted + edges, least + edges);
            window->resize(place.size() - edges);
            window->move(place.topLeft());
        }
    }
    window->show();
}

} // namespace dashwin
