// The window's own events: becoming active, closing, "Выход", the F12 hint and the key strip.

#include "audio/noise_player.h"
#include "contest/main_form.h"

using namespace contest;

// Whenever the window becomes active the operator lands in the callsign field, ready to type;
// the highlight stays where the contact has put it.
void mainForm::mainForm_Activated() {
    giveFocus(Focus::Call);
}

// However the window closes: the noise stops, and the contact engine ends its sounds, waits and
// workers, so that nothing touches the closed window or keeps the program alive.
void mainForm::mainForm_FormClosed() {
    if (ports.noise) ports.noise->stop();
    shutdown();
}

// "Выход": the noise stops first; the window then closes itself, which runs mainForm_FormClosed.
void mainForm::выходToolStripMenuItem_Click() {
    if (ports.noise) ports.noise->stop();
}

// F12 shows the calling station's callsign (seen at the easy level only); nothing while no
// station is calling.
void mainForm::f12ToolStripMenuItem_Click() {
    {
        std::lock_guard lock(mtx);
        lblHelp.text = worked.call.isNull() ? QString("") : worked.call;
    }
    notifyView();
}

void mainForm::f1_Click() {
    if (noteCQ()) CQ();
}

void mainForm::F5_Click() {
    _F5();
}

void mainForm::F10_Click() {
    _F10();
}
