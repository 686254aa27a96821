// The window's own events: activation, closing and "Выход", the F12 hint and the key strip.

#include "input_rig.h"

#include <gtest/gtest.h>

using namespace input_rig_tests;

namespace {

TEST(WindowEvents, F12ShowsTheCallingStationOrNothing) {
    InputRig r;
    r.f.f12ToolStripMenuItem_Click(); // no station yet
    EXPECT_FALSE(r.f.lblHelp.text.isNull());
    EXPECT_EQ(r.f.lblHelp.text, "");

    const char* stations[] = {"RA3AAA", "UA9BBB/P", ""};
    for (const char* call : stations) {
        r.f.textBoxCall_Focus(); // back to "F12"
        r.f.worked.call = call;
        const int viewBefore = r.rig.view.count;
        r.f.f12ToolStripMenuItem_Click();
        EXPECT_EQ(r.f.lblHelp.text, call);
        EXPECT_GT(r.rig.view.count, viewBefore);
    }

    r.f.modes(1); // a mode change leaves no station
    r.f.f12ToolStripMenuItem_Click();
    EXPECT_EQ(r.f.lblHelp.text, "");
}

TEST(WindowEvents, ActivationPutsTheOperatorIntoTheCallsignFieldWithoutTheHighlight) {
    InputRig r;
    r.f.textBox3_Focus();
    r.f.lblHelp.text = "RA3AAA";
    r.f.mainForm_Activated();
    EXPECT_EQ(r.focus(), Focus::Call);
    EXPECT_EQ(r.backs(), highlightOf(Focus::Box3));
    EXPECT_EQ(r.f.lblHelp.text, "RA3AAA");
}

TEST(WindowEvents, ExitStopsTheNoiseAndClosingEndsTheEngine) {
    InputRig r;
    r.f.cbNoise_SelectedIndexChanged(1); // the noise plays
    r.rig.noise.clear();

    r.f.выходToolStripMenuItem_Click();
    EXPECT_EQ(r.rig.noise.calls(), QStringList{"stop"});
    EXPECT_FALSE(r.f.closing()); // the window closes itself next

    r.rig.noise.clear();
    r.f.mainForm_FormClosed();
    ASSERT_FALSE(r.rig.noise.calls().isEmpty());
    EXPECT_EQ(r.rig.noise.calls().front(), "stop");
    EXPECT_TRUE(r.f.closing());
}

TEST(WindowEvents, KeyStripRunsTheDialogue) {
    InputRig r;
    r.f.f1_Click();
    QString station;
    {
        const auto lock = r.f.lockForTests();
        station = r.f.worked.call;
    }
    ASSERT_FALSE(station.isNull());
    EXPECT_EQ(r.windowThreadTexts(), QStringList{"WSEM"});

    // With the callsign field empty both F5 and F10 ask "?"; with a call in it F10 asks "CALL?".
    r.player.clear();
    r.f.F5_Click();
    EXPECT_EQ(r.windowThreadTexts(), QStringList{"?"});

    {
        const auto lock = r.f.lockForTests();
        r.f.textBoxCall.text = "RA";
    }
    r.player.clear();
    r.f.F10_Click();
    EXPECT_EQ(r.windowThreadTexts(), QStringList{"CALL?"});
}

} // namespace
