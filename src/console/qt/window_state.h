#pragma once
// A copy of mainForm's window state, taken under its lock, so that the widgets can be set
// from it without holding the lock (setting a widget may run other code on this thread).

#include "contest/main_form.h"

#include <functional>

namespace dashwin {

struct WindowState {
    contest::EntryField textBoxCall, textBox2, textBox3;
    contest::Focus focus = contest::Focus::None;
    contest::Label lblNum1, lblNum2, lbl_R, lbl_File, lbl_Lev, lblRnd, lblHelp, lblCall;
    QString columnHeader4, columnHeader5, columnHeader6, columnHeader7;
    contest::LogList listView;
    bool radioFix = false;
    contest::Selector comboBoxRx, comboBoxNoise, comboBoxTone;
    contest::CheckBox checkBoxCall, checkBoxQTH, checkBoxLoc, checkBoxRDA;
    QString toolStripTextBox1, toolStripTextBox2, toolStripTextBox3, toolStripTextBox4;

    static WindowState read(const mainForm& form);
};

// Runs an operation of the trainer on behalf of a widget event, then lets the widgets
// follow whatever it changed.
using Forward = std::function<void(const std::function<void(mainForm&)>&)>;

} // namespace dashwin
