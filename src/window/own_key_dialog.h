#pragma once
// "Установки › Ключ…": the operator's own key. The kind of key ("Выкл.", a straight key, an
// iambic keyer in mode A or B), the keys the adapter presents it as (left and right Ctrl, "[" and
// "]", or two keys the operator presses here; a straight key is the first of them, or either of
// a pair), and the keyer's speed and weight.

#include "contest/own_key.h"
#include "window/look.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace dashwin {

class OwnKeyDialog : public QDialog {
    Q_OBJECT
  public:
    OwnKeyDialog(QWidget* parent, const Scale& s, const contest::OwnKeySettings& now);

    // The key as the operator left it, or none when the dialog was cancelled.
    static std::optional<contest::OwnKeySettings> ask(QWidget* parent, const Scale& s,
                                                      const contest::OwnKeySettings& now);
    contest::OwnKeySettings settings() const;

    // The key a key event names (its native code, its keysym, the toolkit's key, its name).
    static contest::KeyCode codeOf(const QKeyEvent& e);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void showKeys();

    contest::OwnKeySettings s_;
    QComboBox* mode_;
    QComboBox* pair_;
    QPushButton* dot_;
    QPushButton* dash_;
    QSpinBox* wpm_;
    QSpinBox* weight_;
    int capturing_ = -1; // 0: the dot key, 1: the dash key, -1: none
};

} // namespace dashwin
