#include "window/main_window.h"

#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window/menus.h"
#include "window/paddle.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

// The window and the operator's line: the trainer's commands run now, or wait in order while the
// operator's own sound plays, with the keys and clicks of the window that came meanwhile; once
// the line is free they go on as they would have gone after the sound.

namespace dashwin {

void MainWindow::forward(const Forward::Operation& op, bool sounding) {
    if (!form_ || finished_) return;
    // Behind the operator's sound, or behind what came before it: it waits its turn.
    if (form_->operatorBusy() || (!held_.empty() && !releasing_)) {
        held_.push_back(Held{nullptr, nullptr, op, sounding});
        return;
    }
    run(op, sounding);
}

void MainWindow::run(const Forward::Operation& op, bool sounding) {
    if (sounding) {
        // The line tells the window when it is free again (operatorLineFree).
        form_->operatorCommand([this, op] { op(*form_); });
        return;
    }
    op(*form_);
    windowStateChanged();
}

bool MainWindow::holdingForLine() const {
    return form_ && (form_->operatorBusy() || !held_.empty());
}

void MainWindow::operatorLineFree() {
    windowStateChanged();
    releaseHeld();
}

// The operator's keys and clicks in the window wait while the operator's own sound plays, as
// they did when the window waited for it; the menu bar and its menus, other windows and the
// close button do not. One kind of key goes in at once: a character typed into the callsign
// field while the CQ sounds, which stands there exactly as it would after the CQ.
bool MainWindow::holdsInput(QWidget* w, QEvent* e) const {
    if (w->window() != this) return false;
    if (w == menus_->menuStrip1 || menus_->menuStrip1->isAncestorOf(w)) return false;
    // The window's shortcut keys act through their shortcuts, whose commands wait here; what
    // reaches a control of such a key (a held key's repeats, its release) tells repeats apart
    // from new presses, which is decided as the key comes.
    // A modifier key alone (Shift, Ctrl, Alt) types nothing and runs nothing in the window.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const QKeySequence keys(k->keyCombination());
        for (const QAction* a : actions())
            if (a->shortcut() == keys) return false;
        switch (k->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return false;
        default:
            break;
        }
    }
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && held_.empty() &&
        form_->callTypingLive() && w == entries_->textBoxCall && w->hasFocus()) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool command = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const int key = k->key();
        // A release has no text of its own to go by.
        const bool typing = !command && (!k->text().isEmpty() || e->type() == QEvent::KeyRelease) &&
                            key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space &&
                            key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
        if (typing) return false;
    }
    return true;
}

bool MainWindow::eventFilter(QObject* o, QEvent* e) {
    // A lever of the operator's own key is no shortcut either (a key chosen for it may be one).
    if (e->type() == QEvent::ShortcutOverride && paddle_ && o->isWidgetType() &&
        static_cast<QWidget*>(o)->window() == this && paddle_->takes(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    // The levers of the operator's own key are taken as they come, whatever the window holds.
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    if (key && paddle_ && !releasing_ && o->isWidgetType() && static_cast<QWidget*>(o)->window() == this &&
        paddle_->keyEvent(*static_cast<QKeyEvent*>(e)))
        return true;
    if (releasing_ || finished_ || !holdingForLine() || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!holdsInput(w, e)) return false;
    held_.push_back(Held{std::unique_ptr<QEvent>(e->clone()), w, {}, false});
    return true;
}

void MainWindow::releaseHeld() {
    if (releasing_) return;
    releasing_ = true;
    while (!held_.empty() && !finished_ && form_ && !form_->operatorBusy()) {
        Held h = std::move(held_.front());
        held_.pop_front();
        if (!h.event) {
            run(h.op, h.sounding);
            continue;
        }
        // A key goes where the focus is now, as it would have gone once the sound had ended.
        QWidget* to = h.to;
        if (h.event->type() == QEvent::KeyPress || h.event->type() == QEvent::KeyRelease)
            if (QWidget* now = QApplication::focusWidget(); now && now->window() == this) to = now;
        if (to) QApplication::sendEvent(to, h.event.get());
    }
    releasing_ = false;
}

} // namespace dashwin
