#include "window/key_strip.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <QWidget>

#include <vector>

namespace dashwin {

namespace {

QAction* key(QWidget* window, QWidget* strip, const Scale& s, int& x, const char* name,
             const QString& caption, int width, const QKeySequence& shortcut,
             QToolButton** button = nullptr) {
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
    if (button) *button = b;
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
        // The menu bar keeps its own keys (Esc leaves it).
        if (qobject_cast<QMenuBar*>(o)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        bool exact = false;
        QAction* command = ours(k, exact);
        if (!command) return false;
        if (t == QEvent::KeyRelease) {
            if (!k->isAutoRepeat()) {
                releasedKey_ = k->key();
                releasedAt_ = k->timestamp();
            }
            return false;
        }
        const bool repeat = k->isAutoRepeat() ||
                            (releasedAt_ != 0 && k->timestamp() == releasedAt_ && k->key() == releasedKey_);
        if (!repeat) {
            if (t == QEvent::ShortcutOverride) {
                // A key of the set that a field would type ("+", ";") runs its command instead.
                k->ignore();
                return true;
            }
            // "+" typed with Shift, or on the keypad, is the set's "+": where the toolkit's own
            // shortcuts do not take it so, its press runs the command here.
            if (exact || !command->isEnabled()) return false;
            command->trigger();
            k->accept();
            return true;
        }
        // Taken here: the shortcut does not fire, and the press goes nowhere.
        k->accept();
        return true;
    }

  private:
    // The command of the key pressed: its shortcut exactly, or (exact false) once the Shift that
    // typed a sign ("+" on most keyboards) and the keypad are left aside.
    QAction* ours(const QKeyEvent* k, bool& exact) const {
        const QKeyCombination c = k->keyCombination();
        const QKeySequence pressed(c);
        const int key = c.key();
        const bool sign = (key > Qt::Key_Space && key < Qt::Key_0) || (key > Qt::Key_9 && key < Qt::Key_A) ||
                          (key >= Qt::Key_BracketLeft && key <= Qt::Key_QuoteLeft) ||
                          (key >= Qt::Key_BraceLeft && key <= Qt::Key_AsciiTilde);
        const QKeySequence plain(
            QKeyCombination(c.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier), c.key()));
        QAction* loose = nullptr;
        for (QAction* a : keys_) {
            if (a->shortcut().isEmpty()) continue;
            if (a->shortcut() == pressed) {
                exact = true;
                return a;
            }
            if (sign && a->shortcut() == plain) loose = a;
        }
        exact = false;
        return loose;
    }

    QWidget* window_;
    std::vector<QAction*> keys_;
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

// The caption of a key on the strip: the trainer's own "Ctr+Up" for its own key.
QString caption(const QString& key) {
    if (key == QLatin1String("Ctrl+Up")) return QStringLiteral("Ctr+Up");
    if (key == QLatin1String("Return")) return QStringLiteral("Enter");
    return QKeySequence::fromString(key, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

int width(const QString& caption) {
    // The trainer's own five keep their widths.
    if (caption == QLatin1String("Ctr+Up")) return 71;
    if (caption.size() <= 2) return 38;
    if (caption.size() == 3) return 46;
    return 14 + 8 * static_cast<int>(caption.size());
}

} // namespace

KeyStrip::KeyStrip(QWidget* window, const Scale& s) : scale_(s) {
    menuStrip = new QWidget(window);
    menuStrip->setObjectName(QStringLiteral("menuStrip"));
    menuStrip->setGeometry(s.rect(9, 654, 247, 28));
    menuStrip->setFont(QApplication::font("QMenuBar"));
    int x = 2;
    using contest::Action;
    f1 = key(window, menuStrip, s, x, "f1", QStringLiteral("F1"), 38, QKeySequence(Qt::Key_F1),
             &buttons_[Action::Cq]);
    F5 = key(window, menuStrip, s, x, "F5", QStringLiteral("F5"), 38, QKeySequence(Qt::Key_F5),
             &buttons_[Action::AskCall]);
    F10 = key(window, menuStrip, s, x, "F10", QStringLiteral("F10"), 46, QKeySequence(Qt::Key_F10),
              &buttons_[Action::AskRepeat]);
    up = key(window, menuStrip, s, x, "up", QStringLiteral("Ctr+Up"), 71, QKeySequence(Qt::CTRL | Qt::Key_Up),
             &buttons_[Action::Level]);
    f12ToolStripMenuItem = key(window, menuStrip, s, x, "f12ToolStripMenuItem", QStringLiteral("F12"), 46,
                               QKeySequence(Qt::Key_F12), &buttons_[Action::Hint]);
    actions_ = {{Action::Cq, f1},
                {Action::AskCall, F5},
                {Action::AskRepeat, F10},
                {Action::Level, up},
                {Action::Hint, f12ToolStripMenuItem}};
    // The loggers' commands: no key and no button until their set is chosen.
    std::vector<QAction*> all = {f1, F5, F10, up, f12ToolStripMenuItem};
    for (const contest::ActionRow& row : contest::actions()) {
        if (actions_.count(row.action) || row.action == Action::Statistics) continue;
        int hidden = 0;
        QAction* a =
            key(window, menuStrip, s, hidden, row.id, QString(), 40, QKeySequence(), &buttons_[row.action]);
        a->setText(QCoreApplication::translate("KeySets", row.caption));
        buttons_[row.action]->hide();
        actions_[row.action] = a;
        all.push_back(a);
    }
    for (auto& [action, button] : buttons_)
        button->setAccessibleName(
            QCoreApplication::translate("KeySets", contest::actionRow(action)->caption));
    ownSpeed = new QLabel(menuStrip);
    ownSpeed->setObjectName(QStringLiteral("ownSpeed"));
    ownSpeed->setAccessibleName(QCoreApplication::translate("KeySets", "Своя скорость"));
    ownSpeed->hide();
    new HeldKeys(window, all);
    show(contest::KeySet(), 0);
}

void KeyStrip::show(const contest::KeySet& set, int ownWpm) {
    const bool logger = set.id() == contest::KeySetId::Logger;
    if (logger) {
        const QString speed = QCoreApplication::translate("KeySets", "%1 WPM").arg(ownWpm);
        if (ownSpeed->text() != speed) ownSpeed->setText(speed);
    }
    if (shown_ && *shown_ == set) return;
    shown_ = set;
    int x = 2;
    for (const contest::ActionRow& row : contest::actions()) {
        if (!actions_.count(row.action)) continue;
        const QString k = set.keyOf(row.action);
        QAction* a = actions_.at(row.action);
        a->setShortcut(k.isEmpty() ? QKeySequence()
                                   : QKeySequence::fromString(k, QKeySequence::PortableText));
        a->setEnabled(!k.isEmpty());
        if (buttons_.count(row.action)) buttons_.at(row.action)->hide();
    }
    for (const contest::Action action : set.actionsInSet()) {
        // An action of the set without a key (the operator may give it one) has no button.
        if (!buttons_.count(action) || set.keyOf(action).isEmpty()) continue;
        QToolButton* b = buttons_.at(action);
        const QString text = caption(set.keyOf(action));
        const int w = width(text);
        b->setText(text);
        b->setGeometry(scale_.rect(x, 2, w, 24));
        b->show();
        x += w;
    }
    ownSpeed->setGeometry(scale_.rect(x + 6, 2, 70, 24));
    ownSpeed->setVisible(logger);
    menuStrip->setGeometry(scale_.rect(9, 654, std::max(247, x + (logger ? 80 : 0)), 28));
}

void KeyStrip::adopt(contest::Action a, QAction* command) {
    actions_[a] = command;
    if (shown_) {
        const QString k = shown_->keyOf(a);
        command->setShortcut(k.isEmpty() ? QKeySequence()
                                         : QKeySequence::fromString(k, QKeySequence::PortableText));
        command->setEnabled(!k.isEmpty());
    }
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
    using contest::Action;
    on(actions_.at(Action::Exchange), &mainForm::sendExchange, true);
    on(actions_.at(Action::ExchangeAgain), &mainForm::sendExchange, true);
    on(actions_.at(Action::Tu), &mainForm::sendTu, true);
    on(actions_.at(Action::MyCall), &mainForm::sendMyCall, true);
    on(actions_.at(Action::QsoB4), &mainForm::sendQsoB4, true);
    auto ask = [&forward](QAction* a, const char* query) {
        QObject::connect(a, &QAction::triggered, a, [forward, query] {
            forward.sounding([query](mainForm& f) { f.askAgain(QString::fromLatin1(query)); });
        });
    };
    ask(actions_.at(Action::Query), "?");
    ask(actions_.at(Action::Agn), "AGN");
    on(actions_.at(Action::AskNumber), &mainForm::askNumber, true);
    on(actions_.at(Action::AskCl), &mainForm::askCl, true);
    on(actions_.at(Action::HisCall), &mainForm::sendHisCall, true);
    on(actions_.at(Action::CallAndExchange), &mainForm::callAndExchange, true);
    on(actions_.at(Action::TuAndLog), &mainForm::tuAndLog, true);
    on(actions_.at(Action::EnterSends), &mainForm::enterSends, true);
    on(actions_.at(Action::Wipe), &mainForm::wipeFields, false);
    auto speed = [&forward](QAction* a, int delta) {
        QObject::connect(a, &QAction::triggered, a,
                         [forward, delta] { forward([delta](mainForm& f) { f.ownSpeed(delta); }); });
    };
    // Esc acts at once, also while the operator's sound plays: it is what it stops.
    QObject::connect(actions_.at(Action::Stop), &QAction::triggered, actions_.at(Action::Stop),
                     [forward] { forward.now([](mainForm& f) { f.stopSending(); }); });
    speed(actions_.at(Action::SpeedUp), +2);
    speed(actions_.at(Action::SpeedDown), -2);
}

} // namespace dashwin
