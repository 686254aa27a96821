/*
 * Copies the trainer's settings into a history::Remembered and puts them back. Both directions
 * walk the same two tables, one tying a mode and callbook to a menu item and its command, the
 * other tying a remembered station setting to the form's fields. Reading is done under one hold of
 * mtx. Restoring writes plain fields under short locks and runs the form's own operations between
 * them, in an order that matters.
 */
#include "console/qt/settings_memory.h"

#include "contest/main_form.h"

#include <iterator>

namespace dashwin {

namespace {

// One contest choice in the menu. The name is what gets remembered, and the command is what
// restoring runs when that name comes back.
struct ModeItem {
    int mode;
    const char16_t* file; // the callbook shown beside the warm-up and RDA-C; nullptr: any
    const char* name;
    void (mainForm::*command)();
};

// Modes 1 and 4 have several rows, so the callbook label decides: mode 4 with "Весь Мир" gives
// "весьМирToolStripMenuItem1". The names must stay unique and unchanged, or settings remembered
// earlier no longer find their row.
const ModeItem modeItems[] = {
    {1, u"Россия", "россияToolStripMenuItem", &mainForm::россияToolStripMenuItem_Click},
    {1, u"Европа", "европаToolStripMenuItem", &mainForm::европаToolStripMenuItem_Click},
    {1, u"Весь Мир", "весьМирToolStripMenuItem", &mainForm::весьМирToolStripMenuItem_Click},
    {1, u"Пользовательский", "userToolStripMenuItem", &mainForm::userToolStripMenuItem_Click},
    {2, nullptr, "CQmToolStripMenuItem", &mainForm::CQmToolStripMenuItem_Click},
    {3, nullptr, "rDXCToolStripMenuItem", &mainForm::rDXCToolStripMenuItem_Click},
    {4, u"Россия", "россияToolStripMenuItem1", &mainForm::россияToolStripMenuItem1_Click},
    {4, u"Весь Мир", "весьМирToolStripMenuItem1", &mainForm::весьМирToolStripMenuItem1_Click},
    {5, nullptr, "rAEMToolStripMenuItem", &mainForm::rAEMToolStripMenuItem_Click},
    {6, nullptr, "rFCupToolStripMenuItem", &mainForm::rFCupToolStripMenuItem_Click},
    {7, nullptr, "eURASIAHFCHAMPToolStripMenuItem", &mainForm::eURASIAHFCHAMPToolStripMenuItem_Click},
    {8, nullptr, "cWTМиниТестToolStripMenuItem", &mainForm::cWTМиниТестToolStripMenuItem_Click},
};

// Member pointers that let one loop serve all the station settings; a further setting needs only a
// further row in the table below.
struct StationItem {
    history::Remembered::StationSetting history::Remembered::*kept;
    QString mainForm::*value;
    QString mainForm::*box;
    contest::CheckBox mainForm::*check;
};

const StationItem stationItems[] = {
    {&history::Remembered::call, &mainForm::myCall, &mainForm::toolStripTextBox1, &mainForm::checkBoxCall},
    {&history::Remembered::qth, &mainForm::myQTH, &mainForm::toolStripTextBox2, &mainForm::checkBoxQTH},
    {&history::Remembered::loc, &mainForm::myLoc, &mainForm::toolStripTextBox3, &mainForm::checkBoxLoc},
    {&history::Remembered::rda, &mainForm::myRDA, &mainForm::toolStripTextBox4, &mainForm::checkBoxRDA},
};

} // namespace

history::Remembered rememberedOf(mainForm& f) {
    history::Remembered r;
    std::lock_guard lock(f.mtx);
    for (const StationItem& s : stationItems)
        r.*s.kept = {f.*s.value, (f.*s.check).checked};
    r.fixedExchange = f.txNum_2_Fix.isNull() ? QString("") : f.txNum_2_Fix;
    for (const ModeItem& m : modeItems)
        if (m.mode == f.mode && (!m.file || f.lbl_File.text == QString::fromUtf16(m.file))) {
            r.modeItem = QString::fromUtf8(m.name);
            break;
        }
    r.level = f.lbl_Lev.text;
    r.levelCycle = f.level;
    r.fixedSpeed = f.radioFix;
    r.fixedSpeedIndex = f.comboBoxRx.index;
    r.noise = f.comboBoxNoise.index;
    r.tone = f.comboBoxTone.index;
    r.conditions = f.conditions;
    r.pileUps = f.pileUps;
    r.pileUpActivity = f.pileUpActivity;
    r.realCalls = f.realCalls;
    return r;
}

void restoreRemembered(mainForm& f, const history::Remembered& r) {
    {
        std::lock_guard lock(f.mtx);
        for (const StationItem& s : stationItems) {
            const history::Remembered::StationSetting& kept = r.*s.kept;
            // Null means nothing was remembered, so the form keeps what it started with. An empty
            // but non-null value is restored like any other.
            if (kept.value.isNull()) continue;
            f.*s.value = kept.value;
            f.*s.box = kept.value;
            f.*s.check = {kept.value, kept.ticked, true};
        }
    }
    for (const ModeItem& m : modeItems)
        if (r.modeItem == QString::fromUtf8(m.name)) (f.*m.command)();
    if (r.level == QStringLiteral("Новичок"))
        f.levEasy();
    else if (r.level == QStringLiteral("Спортсмен"))
        f.levMaster();
    else if (r.level == QStringLiteral("Любитель"))
        f.levMedium();
    {
        std::lock_guard lock(f.mtx);
        // Written after the level operations, so that they cannot replace it. A remembered number
        // outside 1 to 3 is ignored.
        if (r.levelCycle >= 1 && r.levelCycle <= 3) f.level = r.levelCycle;
    }
    f.cbTone_SelectedIndexChanged(r.tone); // after the level, which sets the tone back to 600
    f.comboBoxRx_SelectedIndexChanged(r.fixedSpeedIndex);
    if (r.fixedSpeed)
        f.radioFix_CheckedChanged();
    else
        f.radioRnd_CheckedChanged();
    f.cbNoise_SelectedIndexChanged(r.noise);
    f.setConditions(r.conditions);
    f.setPileUp(r.pileUps, r.pileUpActivity);
    // The remembered choice is passed over when the form reports no real calls to use.
    if (r.realCalls && f.realCallsFound()) f.setRealCalls(true);
    {
        std::lock_guard lock(f.mtx);
        // Put back after the mode, level and other operations, so that whatever they do to this
        // field, the remembered exchange is the one left.
        f.txNum_2_Fix = r.fixedExchange;
    }
    f.notifyView();
}

} // namespace dashwin
