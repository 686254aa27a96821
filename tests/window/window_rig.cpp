/*
 * Drives a real main window with synthetic keys and menu commands, running the event loop between
 * them. The constructor returns once the window is active and a widget has the focus, or once its
 * waits have run out. Each key then goes to whatever has the focus at that moment, and settle()
 * holds back the next step until the window no longer reports that it is holding for a line.
 */
#include "window_rig.h"

#include "window/key_entry.h"
#include "window/menus.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace window_tests {

bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

WindowRig::WindowRig(double timeScale, std::uint32_t seed) : player(timeScale) {
    window = std::make_unique<dashwin::MainWindow>(&noise, seed);
    window->show();
    window->activateWindow(); // an X server without a window manager activates nothing itself
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    waitUntil([this] { return QApplication::focusWidget() != nullptr; }, std::chrono::seconds(2));
}

WindowRig::~WindowRig() {
    window->close();
    window.reset();
}

dashwin::KeyEntry* WindowRig::field(const char* name) const {
    return window->findChild<dashwin::KeyEntry*>(QString::fromUtf8(name));
}

// A popup comes before a modal dialog, and that before the focused widget. With none of them the
// window itself takes the key.
QWidget* WindowRig::focused() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    QWidget* w = QApplication::focusWidget();
    return w ? w : window.get();
}

void WindowRig::key(Qt::Key k, Qt::KeyboardModifiers mods) {
    QTest::keyClick(focused(), k, mods);
    settle();
}

void WindowRig::settle() {
    EXPECT_TRUE(waitUntil([this] { return !window->holdingForLine(); }));
}

void WindowRig::type(const QString& text) {
    // The focus is looked up anew for each character, as the one before may have moved it.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(focused(), static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
}

void WindowRig::choose(const QString& item) {
    QAction* a = window->menus().item(item);
    ASSERT_NE(a, nullptr) << item.toStdString();
    a->trigger();
    settle();
}

} // namespace window_tests
