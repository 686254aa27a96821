#include "window/key_strip.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

#include <vector>

namespace dashwin {

namespace {

QAction* key(QWidget* window, QWidget* strip, const Scale& s, int& x, const char* name,
             const QString& caption, int width, const QKeySequence& shortcut) {
    auto* a = new QAction(caption, window);
    a->setObjectName(QString::fromUtf8(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(false);
    window->addAction(a); // its key works wherever the focus is in the window

    auto* b = new QToolButton(strip);
    b->setObjectName(QString::fromUtf8(name) + QStringLiteral("Button"));
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString());
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setGeometry(s.rect(x, 2, width, 24));
    x += width;
    return a;
}

// A held function key is one press. Qt flags the keyboard's repeats, and a shortcut that takes
// none ignores them; but on a busy X server, where the window thread is held up, Qt
// cannot look ahead for a repeat's press and hands over a release and a press of the key at
// one and the same time instead. Such a press is a repeat too: it never reaches the shortcut
// (a key event without a time, 0, is never taken for one).
class HeldKeys : public QObject {
  public:
    HeldKeys(QWidget* window, std::vector<QAction*> keys)
        : QObject(window), window_(window), keys_(std::move(keys)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyRelease && t != QEvent::KeyPress && t != QEvent::ShortcutOverride) return false;
        if (!o->isWidgetType() || static_cast<QWidget*>(o)->window() != window_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!ours(k)) return false;
        if (t == QEvent::KeyRelease) {
            if (!k->isAutoRepeat()) {
                releasedKey_ = k->key();
                releasedAt_ = k->timestamp();
            }
            return false;
        }
        const bool repeat = k->isAutoRepeat() ||
                            (releasedAt_ != 0 && k->timestamp() == releasedAt_ && k->key() == releasedKey_);
        if (!repeat) return false;
        // Taken here: the shortcut does not fire, and the press goes nowhere.
        k->accept();
        return true;
    }

  private:
    bool ours(const QKeyEvent* k) const {
        const QKeySequence pressed(k->keyCombination());
        for (const QAction* a : keys_)
            if (a->shortcut() == pressed) return true;
        return false;
    }

    QWidget* window_;
    std::vector<QAction*> keys_;
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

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
    new HeldKeys(window, {f1, F5, F10, up, f12ToolStripMenuItem});
}

void KeyStrip::wire(const Forward& forward) {
    // F1, F5 and F10 sound the operator: they run on the operator's line.
    auto on = [&forward](QAction* a, void (mainForm::*op)(), bool sounding) {
        QObject::connect(a, &QAction::triggered, a, [forward, op, sounding] {
            const auto run = [op](mainForm& f) { (f.*op)(); };
            if (sounding)
                forward.sounding(run);
            else
                forward(run);
        });
    };
    on(f1, &mainForm::f1_Click, true);
    on(F5, &mainForm::F5_Click, true);
    on(F10, &mainForm::F10_Click, true);
    on(up, &mainForm::upToolStripMenuItem_Click, false);
    on(f12ToolStripMenuItem, &mainForm::f12ToolStripMenuItem_Click, false);
}

} // namespace dashwin
