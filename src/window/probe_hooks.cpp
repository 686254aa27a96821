#include "window/probe_hooks.h"

#include "audio/probe.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <set>

namespace dashwin {
namespace {

// The object names of every item under a menu, its sub-menus' items included.
void appendItems(const QMenu* menu, std::string& line) {
    for (const QAction* a : menu->actions()) {
        if (!a->objectName().isEmpty()) {
            line += '\t';
            line += a->objectName().toStdString();
        }
        if (const QMenu* sub = a->menu()) appendItems(sub, line);
    }
}

// The item of the menu bar or of a menu that the keyboard (or the mouse) has just highlighted:
// "menu<TAB>name<TAB>the items under it...", so that a test finds its way to an item by name.
void noteHighlighted(const QAction* a) {
    if (!a) return;
    std::string line = "menu\t";
    line += a->objectName().toStdString();
    if (const QMenu* sub = a->menu()) appendItems(sub, line);
    probe::write(line);
}

// A key is first offered to the shortcuts (ShortcutOverride, which F1 and the other key-strip
// keys end at), then delivered; both travel up the widgets. Each key is noted once, when it
// first shows up.
class KeyProbe : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* target, QEvent* event) override {
        watchMenus(target);
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto id = std::make_pair(key->timestamp(), key->key());
            if (id != last_ && !key->isAutoRepeat()) {
                last_ = id;
                probe::write("key " + std::to_string(probe::nanoseconds(std::chrono::steady_clock::now())) +
                             " " + std::to_string(key->key()));
            }
        }
        return QObject::eventFilter(target, event);
    }

  private:
    // The menu bar and each menu, the first time an event reaches them, tell of what they
    // highlight from then on.
    void watchMenus(QObject* target) {
        if (watched_.contains(target)) return;
        if (auto* bar = qobject_cast<QMenuBar*>(target))
            connect(bar, &QMenuBar::hovered, this, &noteHighlighted);
        else if (auto* menu = qobject_cast<QMenu*>(target))
            connect(menu, &QMenu::hovered, this, &noteHighlighted);
        else
            return;
        watched_.insert(target);
        connect(target, &QObject::destroyed, this, [this, target] { watched_.erase(target); });
    }

    std::pair<quint64, int> last_{0, 0};
    std::set<QObject*> watched_;
};

} // namespace

void probeKeys(QApplication& app) {
    if (probe::enabled()) app.installEventFilter(new KeyProbe(&app));
}

void probeLogRows(const contest::LogList& tail, std::size_t firstRow, std::size_t& shown) {
    if (!probe::enabled()) return;
    if (firstRow < shown) shown = firstRow;
    for (std::size_t i = shown > firstRow ? shown - firstRow : 0; i < tail.rows.size(); ++i)
        probe::write(("row\t" + tail.rows[i].cells.join('\t')).toStdString());
    shown = firstRow + tail.rows.size();
}

} // namespace dashwin
