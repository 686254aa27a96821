// Difficulty levels and the receive speed. Speeds are kept as dot lengths in milliseconds:
// W words per minute is a dot of 60000 / (W * 50) ms.

#include "contest/main_form.h"
#include "contests/contests.h"

using namespace contest;

namespace {

struct Level {
    const char16_t* name;
    Rgb color;
    bool hintShown;
    bool speed;
    std::int32_t rxWPM_Max, rxWPM_Min, txWPM;
    const char16_t* range; // lblRnd, in words per minute
};

const Level easy{DASHWELL_TEXT("mainForm", "Новичок"), colors::green, true, true, 60, 90, 70, u"14 - 20"};
const Level medium{DASHWELL_TEXT("mainForm", "Любитель"), colors::blue, false, false, 35, 48, 40, u"25 - 35"};
const Level master{
    DASHWELL_TEXT("mainForm", "Спортсмен"), colors::purple, false, false, 25, 40, 35, u"30 - 45"};

constexpr int fixedSpeedItems = 46; // "15" .. "60"

void applyLevel(mainForm& f, const Level& l) {
    bool moved = false;
    {
        const contest::TrainerLock lock(f);
        f.lbl_Lev.text = QString::fromUtf16(l.name);
        f.lbl_Lev.color = l.color;
        f.lblHelp.visible = l.hintShown;
        f.ownSending.speed = l.speed;
        f.ranges.rxWPM_Max = l.rxWPM_Max;
        f.ranges.rxWPM_Min = l.rxWPM_Min;
        f.ownSending.txWPM = l.txWPM;
        f.ranges.rxFreq_Max = 900;
        f.ranges.rxFreq_Min = 500;
        f.ownSending.txFreq = 600;
        f.comboBoxTone.index = 4; // the tone selector shows the pitch the operator now sends: "600"
        f.ranges.rxVol_Max = 32767;
        f.ranges.rxVol_Min = 10922;
        f.lblRnd.text = QString::fromUtf16(l.range);
        f.lblRnd.color = l.color;
        moved = !f.bandState.conditions.clean();
    }
    if (moved) f.tellReceiver(); // the pitch is back at 600 Hz: so is the CW filter
    f.notifyView();
}

} // namespace

void mainForm::levEasy() {
    applyLevel(*this, easy);
}
void mainForm::levMedium() {
    applyLevel(*this, medium);
}
void mainForm::levMaster() {
    applyLevel(*this, master);
}

// The menu applies a level without moving the Ctrl+Up cycle.
void mainForm::нвичокToolStripMenuItem_Click() {
    levEasy();
}
void mainForm::любительToolStripMenuItem_Click() {
    levMedium();
}
void mainForm::СпортсменToolStripMenuItem_Click() {
    levMaster();
}

void mainForm::upToolStripMenuItem_Click() {
    int next = 0;
    {
        std::lock_guard lock(mtx);
        next = contestChoice.level == 1 ? 2 : contestChoice.level == 2 ? 3 : 1;
        contestChoice.level = next;
    }
    if (next == 1)
        levEasy();
    else if (next == 2)
        levMedium();
    else
        levMaster();
}

void mainForm::comboBoxRx_SelectedIndexChanged(int index) {
    if (index < 0 || index >= fixedSpeedItems)
        return; // only a chosen item counts, not text typed into the list
    {
        std::lock_guard lock(mtx);
        comboBoxRx.index = index;
        ranges.rxFix = 60000 / ((15 + index) * 50);
    }
    giveFocus(Focus::Call);
}

void mainForm::radioRnd_CheckedChanged() {
    {
        std::lock_guard lock(mtx);
        radioFix = false;
        lblRnd.visible = true;
        comboBoxRx.visible = false;
    }
    giveFocus(Focus::Call);
}

void mainForm::radioFix_CheckedChanged() {
    {
        std::lock_guard lock(mtx);
        radioFix = true;
        lblRnd.visible = false;
        comboBoxRx.visible = true;
    }
    giveFocus(Focus::Call);
}
