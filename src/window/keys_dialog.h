#pragma once
// "Установки › Клавиши…": the key set to work with ("Dashwell" or "Как в контест-логгере"), and
// each of its actions with its key, "Изменить" to give it the next key pressed and "По
// умолчанию" to give it the set's own key back. A key another action holds is refused with a
// message naming that action.

#include "contest/key_sets.h"
#include "window/look.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QTableWidget;

namespace dashwin {

class KeysDialog : public QDialog {
    Q_OBJECT
  public:
    KeysDialog(QWidget* parent, const Scale& s, const contest::KeySet& set);

    // The set as the operator left it, or none when the dialog was cancelled.
    static std::optional<contest::KeySet> ask(QWidget* parent, const Scale& s, const contest::KeySet& set);
    const contest::KeySet& set() const { return set_; }

    // "Изменить" for the action of `row` with the key `key` (as the next key press gives it);
    // false when refused (its message is shown).
    bool change(int row, const QString& key);
    void toDefault(int row);
    void chooseSet(contest::KeySetId id);
    // The text of the message that refuses a key.
    static QString refusal(const QString& key, contest::Action holder);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void fill();
    void refuse(const QString& key, contest::Action holder);

    contest::KeySet set_;
    QComboBox* sets_;
    QTableWidget* table_;
    int capturing_ = -1; // the row whose "Изменить" waits for a key
};

} // namespace dashwin
