// Difficulty levels, the Ctrl+Up cycle, the receive-speed controls and the tone selector.

#include "support/form_rig.h"

#include <gtest/gtest.h>

using namespace contest;
using testing_support::FormRig;

namespace {

// Drives the form through its levels, speed controls and tone selector, and compares the fields
// they set with expected values. One table row describes a level, and the same check is applied
// whether the level was set directly, from the menu or by the cycle. Receive speeds are held as
// dot lengths in milliseconds, so a longer dot is a slower station and the "Max" speed is the
// smaller number of its pair. Random draws take their dot from that pair, while fixed speed takes
// it from the list.
struct LevelCase {
    void (mainForm::*apply)();
    const char* name;
    Rgb color;
    bool hint;
    bool speed;
    int rxWPM_Max, rxWPM_Min, txWPM;
    const char* range;
};

// A dot lasts 1200 / wpm milliseconds. In the first row 60 ms gives 20 wpm and 90 ms about 13.3,
// shown to the operator as "14 - 20".
const LevelCase levelCases[] = {
    {&mainForm::levEasy, "Новичок", colors::green, true, true, 60, 90, 70, "14 - 20"},
    {&mainForm::levMedium, "Любитель", colors::blue, false, false, 35, 48, 40, "25 - 35"},
    {&mainForm::levMaster, "Спортсмен", colors::purple, false, false, 25, 40, 35, "30 - 45"},
};

// The checks are non-fatal, so one call reports every field that differs from the row.
void expectLevel(const mainForm& f, const LevelCase& c) {
    EXPECT_EQ(f.lbl_Lev.text, c.name);
    EXPECT_EQ(f.lbl_Lev.color, c.color) << c.name;
    EXPECT_EQ(f.lblHelp.visible, c.hint) << c.name;
    EXPECT_EQ(f.ownSending.speed, c.speed) << c.name;
    EXPECT_EQ(f.ranges.rxWPM_Max, c.rxWPM_Max) << c.name;
    EXPECT_EQ(f.ranges.rxWPM_Min, c.rxWPM_Min) << c.name;
    EXPECT_EQ(f.ownSending.txWPM, c.txWPM) << c.name;
    EXPECT_EQ(f.lblRnd.text, c.range) << c.name;
    EXPECT_EQ(f.lblRnd.color, c.color) << c.name;
}

} // namespace

TEST(Levels, EachLevelSetsItsColumnAndNothingElse) {
    FormRig rig;
    mainForm& f = rig.build();
    // Draws a station first, so that there is a dot length and a pitch which the levels must leave
    // alone.
    f.rndCall();
    const int dot = f.worked.dotMs, pitch = f.worked.pitchHz;
    for (const LevelCase& c : levelCases) {
        // Values no level uses are put in before each pass; a level that failed to write one of
        // these fields could not pass on what the previous level left there.
        f.ranges.rxFreq_Min = 1, f.ranges.rxFreq_Max = 2, f.ranges.rxVol_Min = 3, f.ranges.rxVol_Max = 4;
        f.cbTone_SelectedIndexChanged(8); // "800"
        // The fixed speed and its switch belong to the operator's own choice and have to survive
        // the level change.
        f.ranges.rxFix = 33;
        f.radioFix = true;
        (f.*c.apply)();
        expectLevel(f, c);
        EXPECT_EQ(f.ranges.rxFreq_Min, 500);
        EXPECT_EQ(f.ranges.rxFreq_Max, 900);
        EXPECT_EQ(f.ranges.rxVol_Min, 10922);
        EXPECT_EQ(f.ranges.rxVol_Max, 32767);
        EXPECT_EQ(f.ownSending.txFreq, 600);
        EXPECT_EQ(f.comboBoxTone.index, 4); // shows "600", the pitch now sent
        EXPECT_EQ(f.ranges.rxFix, 33);
        EXPECT_TRUE(f.radioFix);
        EXPECT_EQ(f.contestChoice.level, 2); // the level operations leave the cycle alone
        EXPECT_EQ(f.worked.dotMs, dot);      // the station already drawn keeps its speed
        EXPECT_EQ(f.worked.pitchHz, pitch);
    }
}

TEST(Levels, CtrlUpCyclesAndTheMenuLeavesTheCycleWhereItWas) {
    FormRig rig;
    mainForm& f = rig.build();
    const LevelCase &easy = levelCases[0], &medium = levelCases[1], &master = levelCases[2];
    struct Step {
        void (mainForm::*command)();
        const LevelCase* shown;
        int level;
    };
    // The order matters, since each step starts from the level number the one before it left. The
    // cycle runs 2, 3, 1, 2, wrapping after 3. The last column is that number and not the level on
    // show, so the two differ after a menu command.
    const Step steps[] = {
        {&mainForm::upToolStripMenuItem_Click, &master, 3},
        {&mainForm::upToolStripMenuItem_Click, &easy, 1},
        {&mainForm::upToolStripMenuItem_Click, &medium, 2},
        {&mainForm::нвичокToolStripMenuItem_Click, &easy, 2}, // the menu: level stays 2
        {&mainForm::upToolStripMenuItem_Click, &master, 3},   // so Ctrl+Up goes on from 2
        {&mainForm::любительToolStripMenuItem_Click, &medium, 3},
        {&mainForm::СпортсменToolStripMenuItem_Click, &master, 3},
        {&mainForm::upToolStripMenuItem_Click, &easy, 1},
        {&mainForm::СпортсменToolStripMenuItem_Click, &master, 1},
        {&mainForm::upToolStripMenuItem_Click, &medium, 2},
    };
    int stepNo = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(stepNo++);
        (f.*step.command)();
        expectLevel(f, *step.shown);
        EXPECT_EQ(f.contestChoice.level, step.level);
    }
}

TEST(Levels, FixedSpeedListGivesTheDotOfTheChosenSpeed) {
    FormRig rig;
    mainForm& f = rig.build();
    // The division drops the fraction: 1200 / 39 is 30.77 and gives 30, and 43 and 44 wpm both
    // give 27.
    const std::pair<int, int> speeds[] = {{15, 80}, {20, 60}, {25, 48}, {30, 40}, {39, 30},
                                          {40, 30}, {43, 27}, {44, 27}, {50, 24}, {55, 21},
                                          {57, 21}, {58, 20}, {60, 20}};
    for (const auto& [wpm, dot] : speeds) {
        // The list starts at 15 wpm and rises by one per item, so 60 wpm is item 45, the last.
        f.comboBoxRx_SelectedIndexChanged(wpm - 15);
        EXPECT_EQ(f.ranges.rxFix, dot) << wpm;
        EXPECT_EQ(f.comboBoxRx.index, wpm - 15);
    }
    // Not one of the 46 items: nothing changes.
    f.comboBoxRx_SelectedIndexChanged(-1);
    f.comboBoxRx_SelectedIndexChanged(46);
    // 20 is the dot left by 60 wpm, the last pair of the loop.
    EXPECT_EQ(f.ranges.rxFix, 20);
}

TEST(Levels, SelectorsMoveTheFocusWithoutTheHighlight) {
    FormRig rig;
    mainForm& f = rig.build();
    // Lambdas without captures convert to plain function pointers, which lets commands with
    // different arguments share one array.
    void (*const commands[])(mainForm&) = {
        [](mainForm& m) { m.comboBoxRx_SelectedIndexChanged(3); },
        [](mainForm& m) { m.radioFix_CheckedChanged(); },
        [](mainForm& m) { m.radioRnd_CheckedChanged(); },
        [](mainForm& m) { m.cbTone_SelectedIndexChanged(0); },
        [](mainForm& m) { m.cbNoise_SelectedIndexChanged(0); },
        [](mainForm& m) { m.cbNoise_SelectedIndexChanged(2); },
    };
    for (auto command : commands) {
        // Box 3 gets focus and highlight anew each time, so every command has something to move
        // and a highlight it must not touch.
        f.textBox3_Focus();
        f.lblHelp.text = "UA9BBB";
        command(f);
        EXPECT_EQ(f.focus, Focus::Call);
        EXPECT_EQ(f.textBox3.back, (Rgb{240, 240, 240}));
        EXPECT_EQ(f.textBoxCall.back, (Rgb{200, 210, 255}));
        EXPECT_EQ(f.lblHelp.text, "UA9BBB");
    }
}

TEST(Levels, RadioButtonsChooseBetweenRandomAndFixedSpeed) {
    FormRig rig;
    mainForm& f = rig.build();
    f.radioFix_CheckedChanged();
    EXPECT_TRUE(f.radioFix);
    EXPECT_FALSE(f.lblRnd.visible);
    EXPECT_TRUE(f.comboBoxRx.visible);
    f.rndCall();
    EXPECT_EQ(f.worked.dotMs, 40); // the "30" the list shows at start
    f.levEasy();                   // the level changes the operator, not the fixed station speed
    f.rndCall();
    EXPECT_EQ(f.worked.dotMs, 40);
    EXPECT_EQ(f.ownSending.txWPM, 70);
    EXPECT_TRUE(f.ownSending.speed);
    f.radioRnd_CheckedChanged();
    EXPECT_FALSE(f.radioFix);
    EXPECT_TRUE(f.lblRnd.visible);
    EXPECT_FALSE(f.comboBoxRx.visible);
    // The easy level set above still applies, so draws run from 60 up to but not including 90 ms.
    // The fixed 40 lies outside that range, so a draw that still used it would fail.
    for (int i = 0; i < 200; ++i) {
        f.rndCall();
        EXPECT_GE(f.worked.dotMs, 60);
        EXPECT_LT(f.worked.dotMs, 90);
    }
}

TEST(Tone, TwelvePitchesFromTheSelector) {
    FormRig rig;
    mainForm& f = rig.build();
    for (int i = 0; i < 12; ++i) {
        f.cbTone_SelectedIndexChanged(i);
        // Items are 50 Hz apart from 400 Hz: item 4 is 600 and item 11, the last, is 950.
        EXPECT_EQ(f.ownSending.txFreq, 400 + 50 * i);
        EXPECT_EQ(f.comboBoxTone.index, i);
    }
    f.cbTone_SelectedIndexChanged(12); // typed text, not an item
    // Still the pitch of item 11, because an index past the end is ignored.
    EXPECT_EQ(f.ownSending.txFreq, 950);
}
