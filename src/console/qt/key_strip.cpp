/*
 * Builds a row of function keys in which each key is one window-wide action shown by a flat
 * button, so a click and a key press take the same path. The constructor lays the buttons out from
 * left to right. Only after wire is called does triggering an action reach the trainer: it then
 * hands forward a call of the matching mainForm member function.
 */
#include "console/qt/key_strip.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace dashwin {

namespace {

QAction* key(QWidget* window, QWidget* strip, const Scale& s, int& x, const char* name,
             const QString& caption, int width, const QKeySequence& shortcut) {
    auto* a = new QAction(caption, window);
    a->setObjectName(QString::fromUtf8(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    // Holding the key down triggers the action once, not once per repeat.
    a->setAutoRepeat(false);
    window->addAction(a); // its key works wherever the focus is in the window

    auto* b = new QToolButton(strip);
    b->setObjectName(QString::fromUtf8(name) + QStringLiteral("Button"));
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    // A click must not take the focus away from the field being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString());
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setGeometry(s.rect(x, 2, width, 24));
    // x is the caller's running position in unscaled units: it starts at 2, F1 takes 38, so F5
    // begins at 40 and F10 at 78.
    x += width;
    return a;
}

} // namespace

KeyStrip::KeyStrip(QWidget* window, const Scale& s) {
    menuStrip = new QWidget(window);
    menuStrip->setObjectName(QStringLiteral("menuStrip"));
    menuStrip->setGeometry(s.rect(9, 654, 247, 28));
    menuStrip->setFont(QApplication::font("QMenuBar"));
    int x = 2;
    f1 = key(window, menuStrip, s, x, "f1", QStringLiteral("F1"), 38, QKeySequence(Qt::Key_F1));
    F5 = key(window, menuStrip, s, x, "F5", QStringLiteral("F5"), 38, QKeySequence(Qt::Key_F5));
    F10 = key(window, menuStrip, s, x, "F10", QStringLiteral("F10"), 46, QKeySequence(Qt::Key_F10));
    up =
        key(window, menuStrip, s, x, "up", QStringLiteral("Ctr+Up"), 71, QKeySequence(Qt::CTRL | Qt::Key_Up));
    f12ToolStripMenuItem = key(window, menuStrip, s, x, "f12ToolStripMenuItem", QStringLiteral("F12"), 46,
                               QKeySequence(Qt::Key_F12));
}

void KeyStrip::wire(const Forward& forward) {
    // Each connection keeps its own copy of forward, because the slot runs long after the
    // reference given to wire may be gone.
    auto on = [&forward](QAction* a, void (mainForm::*op)()) {
        QObject::connect(a, &QAction::triggered, a,
                         [forward, op] { forward([op](mainForm& f) { (f.*op)(); }); });
    };
    on(f1, &mainForm::f1_Click);
    on(F5, &mainForm::F5_Click);
    on(F10, &mainForm::F10_Click);
    on(up, &mainForm::upToolStripMenuItem_Click);
    on(f12ToolStripMenuItem, &mainForm::f12ToolStripMenuItem_Click);
}

} // namespace dashwin
