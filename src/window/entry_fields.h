#pragma once
// The bottom of the window: the callsign field and the two exchange fields with their
// captions, the "CQ / F1" reminder, the F12 hint and the hidden label of the current call.

#include "window/look.h"
#include "window/window_state.h"

class QLabel;
class QWidget;

namespace dashwin {

class KeyEntry;

class EntryFields {
  public:
    EntryFields(QWidget* parent, const Scale& s);

    void show(const WindowState& state);
    void wire(mainForm& form, const Forward& forward);

    // Which entry field w is (None for any other widget).
    contest::Focus focusOf(const QWidget* w) const;
    KeyEntry* field(contest::Focus f) const;

    KeyEntry* textBoxCall;
    KeyEntry* textBox2;
    KeyEntry* textBox3;
    QLabel* lblNum1;
    QLabel* lblNum2;
    QLabel* lblHelp;
    QLabel* label1;
    QLabel* label2;
    QLabel* lblCall;

  private:
    void showField(KeyEntry* box, const contest::EntryField& f);
};

} // namespace dashwin
