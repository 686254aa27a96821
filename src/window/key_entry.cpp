#include "window/key_entry.h"

#include "window/us_keys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace dashwin {

KeyEntry::KeyEntry(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setDragEnabled(false);
}

int KeyEntry::room() const {
    if (typingLimit_ <= 0) return 1 << 20;
    return typingLimit_ - (static_cast<int>(text().size()) - static_cast<int>(selectedText().size()));
}

void KeyEntry::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        insertPasted(QApplication::clipboard()->text(QClipboard::Clipboard));
        e->accept();
        return;
    }
    const auto commands = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = latinKeys_ ? callsignText(e) : e->text();
    // Keys that make no character (arrows, Delete, function keys) and editing commands
    // (Ctrl+A, Ctrl+C, Ctrl+Z ...) edit the box as usual; they never reach the handler.
    if (commands || text.isEmpty() || e->key() == Qt::Key_Delete || !keyHandler_) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (escapeToParent_ && e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    // A held key is one press: a held Enter calls CQ or sends the call once, not once per repeat.
    // Only Backspace repeats, to rub out a wrong copy.
    if (repeated(e) && ignoreAutoRepeat_ && e->key() != Qt::Key_Backspace) {
        e->accept();
        return;
    }
    for (QChar c : text)
        typed(c, text.size() == 1 ? e : nullptr);
    e->accept();
}

// A repeat of a held key: flagged by Qt, or a press of the key just let go at the very same
// time (on a busy machine Qt sees the repeat's release before its press is queued). A key
// event without a time (0) is never taken for a repeat.
bool KeyEntry::repeated(const QKeyEvent* e) const {
    if (e->isAutoRepeat()) return true;
    return releasedCode_ != 0 && releasedAt_ != 0 && e->nativeScanCode() == releasedCode_ &&
           e->timestamp() == releasedAt_;
}

void KeyEntry::keyReleaseEvent(QKeyEvent* e) {
    releasedCode_ = e->nativeScanCode();
    releasedAt_ = e->timestamp();
    QLineEdit::keyReleaseEvent(e);
}

void KeyEntry::typed(QChar c, QKeyEvent* e) {
    bool handled = false;
    keyHandler_(c, handled);
    if (handled) return;
    if (c == QChar(8)) {
        if (e) {
            QLineEdit::keyPressEvent(e);
        } else if (!isReadOnly()) {
            backspace();
        }
        return;
    }
    if (c.unicode() < 32 || c.unicode() == 127)
        return; // a control character the handler let through enters nothing
    enter(c);
}

void KeyEntry::enter(QChar c) {
    if (isReadOnly() || room() <= 0) return;
    insert(QString(c.toUpper()));
}

void KeyEntry::inputMethodEvent(QInputMethodEvent* e) {
    const QString commit = e->commitString();
    if (commit.isEmpty() || !keyHandler_) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    for (QChar c : commit)
        typed(c, nullptr);
    e->accept();
}

void KeyEntry::insertPasted(const QString& text) {
    if (isReadOnly()) return;
    QString kept;
    for (QChar c : text) {
        if (!pasteTest_ || pasteTest_(c)) kept += c.toUpper();
    }
    const int r = room();
    if (r <= 0 || kept.isEmpty()) return;
    insert(kept.left(r));
}

void KeyEntry::mousePressEvent(QMouseEvent* e) {
    pressedInside_ = e->button() == Qt::LeftButton;
    // A read-only field that does not hold the focus stays as it is: no caret, no focus.
    if (isReadOnly() && !hasFocus()) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void KeyEntry::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        if (QApplication::clipboard()->supportsSelection())
            insertPasted(QApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    const bool click =
        pressedInside_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressedInside_ = false;
    if (!(isReadOnly() && !hasFocus())) QLineEdit::mouseReleaseEvent(e);
    if (click) emit clicked();
}

void KeyEntry::contextMenuEvent(QContextMenuEvent* e) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard Paste would bypass the filter and the limit.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { insertPasted(QApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->exec(e->globalPos());
}

} // namespace dashwin
