#include "console/qt/window_state.h"

namespace dashwin {

WindowState WindowState::read(const mainForm& f) {
    std::lock_guard lock(f.mtx);
    WindowState s;
    s.textBoxCall = f.textBoxCall;
    s.textBox2 = f.textBox2;
    s.textBox3 = f.textBox3;
    s.focus = f.focus;
    s.lblNum1 = f.lblNum1;
    s.lblNum2 = f.lblNum2;
    s.lbl_R = f.lbl_R;
    s.lbl_File = f.lbl_File;
    s.lbl_Lev = f.lbl_Lev;
    s.lblRnd = f.lblRnd;
    s.lblHelp = f.lblHelp;
    s.lblCall = f.lblCall;
    s.columnHeader4 = f.columnHeader4;
    s.columnHeader5 = f.columnHeader5;
    s.columnHeader6 = f.columnHeader6;
    s.columnHeader7 = f.columnHeader7;
    s.listView = f.listView;
    s.radioFix = f.radioFix;
    s.comboBoxRx = f.comboBoxRx;
    s.comboBoxNoise = f.comboBoxNoise;
    s.comboBoxTone = f.comboBoxTone;
    s.checkBoxCall = f.checkBoxCall;
    s.checkBoxQTH = f.checkBoxQTH;
    s.checkBoxLoc = f.checkBoxLoc;
    s.checkBoxRDA = f.checkBoxRDA;
    s.toolStripTextBox1 = f.toolStripTextBox1;
    s.toolStripTextBox2 = f.toolStripTextBox2;
    s.toolStripTextBox3 = f.toolStripTextBox3;
    s.toolStripTextBox4 = f.toolStripTextBox4;
    return s;
}

} // namespace dashwin
