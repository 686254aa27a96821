#pragma once
// A one-line box as the trainer's entry fields and setting boxes behave: every typed
// character first goes to the trainer's key handler, which may swallow it (its handled
// flag); what it lets through is entered in upper case, up to a limit that holds for typing
// only (text the program writes into the box may be longer). Pasted text is filtered the
// same way instead of bypassing the handler's rules.

#include <QLineEdit>

#include <functional>

namespace dashwin {

class KeyEntry : public QLineEdit {
    Q_OBJECT
  public:
    using KeyHandler = std::function<void(QChar, bool&)>;
    using CharTest = std::function<bool(QChar)>;

    explicit KeyEntry(QWidget* parent = nullptr);

    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    void setTypingLimit(int limit) { typingLimit_ = limit; }
    int typingLimit() const { return typingLimit_; }
    // Which characters a paste may bring in (upper-cased afterwards).
    void setPasteTest(CharTest test) { pasteTest_ = std::move(test); }
    // Escape is left to the box's container (a menu closes on it) instead of the handler.
    void setEscapeToParent(bool on) { escapeToParent_ = on; }
    // A held key that goes to the handler counts once (Backspace still repeats).
    void setIgnoreAutoRepeat(bool on) { ignoreAutoRepeat_ = on; }
    // A callsign box: keys typed under a non-Latin layout count as their US characters.
    void setLatinKeys(bool on) { latinKeys_ = on; }

  signals:
    void clicked();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    bool repeated(const QKeyEvent* e) const;
    void typed(QChar c, QKeyEvent* e);
    void enter(QChar c);
    void insertPasted(const QString& text);
    int room() const;

    KeyHandler keyHandler_;
    CharTest pasteTest_;
    int typingLimit_ = 0; // 0: no limit
    bool escapeToParent_ = false;
    bool ignoreAutoRepeat_ = true;
    bool latinKeys_ = false;
    bool pressedInside_ = false;
    // The last key let go: the X server's auto-repeat sends a release and a press of the same
    // key with the same time, which Qt tells apart only when both are already queued.
    quint32 releasedCode_ = 0;
    quint64 releasedAt_ = 0;
};

} // namespace dashwin
