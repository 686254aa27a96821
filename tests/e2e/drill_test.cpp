// The speed drill by ear on the real program: chosen in "Режим › Тренировка…", twelve contacts
// worked as the operator hears them, some copied right and some wrong at the first try. The
// next station's speed, measured in the sound itself, goes up after two right copies and down
// after a wrong one, and the result window opens when the twelfth contact is logged.

#include "trainer_rig.h"

#include "drills/drill.h"
#include "drills/staircase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

double heardWpm(const Transmission& t) {
    return 1200.0 / Capture::ms(static_cast<double>(dotSamples(t.marks)));
}

// The station's call in what was heard last (its transmission after the operator's).
std::string stationCall(const std::vector<Transmission>& heard) {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
        if (it->party == Party::Station) return it->text;
    return {};
}

const Transmission* station(const std::vector<Transmission>& heard) {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
        if (it->party == Party::Station) return &*it;
    return nullptr;
}

TEST(DrillByEar, TheSpeedDrillRaisesAfterRightCopiesLowersAfterWrongOnesAndShowsItsResult) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    // "Режим" › "Тренировка…".
    ASSERT_TRUE(rig.chooseMenuItem("тренировкаToolStripMenuItem"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The dialog: the speed drill (first), a length of 12 contacts, a start at 28 WPM.
    rig.program().key("Tab ctrl+a");
    rig.program().type("12");
    rig.program().key("Tab ctrl+a");
    rig.program().type("28");
    rig.program().key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    const bool copies[] = {true, true, true, true, false, true, true, false, true, true, false, true};
    drills::Staircase expected(drills::speedRule(), 28);
    std::vector<Transmission> heard = rig.press("F1");
    double heardBefore = 0;
    for (std::size_t i = 0; i < std::size(copies); ++i) {
        SCOPED_TRACE("contact " + std::to_string(i + 1));
        const Transmission* s = station(heard);
        ASSERT_NE(s, nullptr) << describe(heard);
        const std::string call = s->text;
        const double wpm = heardWpm(*s);
        EXPECT_NEAR(wpm, expected.level(), 1.0) << "heard " << call;
        // Against the speed heard before: up after two right copies, down after a wrong one (by a
        // step of 2 WPM, then of 1), the same otherwise.
        if (i > 0) {
            const double before = expected.trials().back().level;
            if (expected.level() > before) {
                EXPECT_GT(wpm, heardBefore + 0.5) << "raised after two right copies";
            } else if (expected.level() < before) {
                EXPECT_LT(wpm, heardBefore - 0.5) << "lowered after a wrong copy";
            } else {
                EXPECT_NEAR(wpm, heardBefore, 0.5) << "kept";
            }
        }
        heardBefore = wpm;
        ASSERT_GE(call.size(), 3u) << describe(heard);
        if (copies[i]) {
            heard = rig.typeAndPress(call, "Return"); // the call and 5NN; "R 5NN"
        } else {
            // Wrong at the first try, a part of the call: the station sends "DE" and its call, and
            // the rest goes in.
            const std::size_t keep = call.size() - 1;
            heard = rig.typeAndPress(call.substr(0, keep), "Return");
            ASSERT_EQ(stationCall(heard), "DE " + call) << describe(heard);
            heard = rig.typeAndPress(call.substr(keep), "Return");
        }
        ASSERT_EQ(stationCall(heard), "R 5NN") << describe(heard);
        expected.record(copies[i]);
        heard = rig.press("Return"); // " TU" and the next station at once
    }
    EXPECT_EQ(rig.logRows().size(), std::size(copies));
    // The twelfth contact ended the drill: its result window is on the screen.
    int status = -1;
    const std::string found = runTool({"xdotool", "search", "--onlyvisible", "--name", "Итог тренировки"},
                                      rig.program().display(), &status);
    EXPECT_EQ(status, 0) << "no result window";
    EXPECT_FALSE(found.empty());
    // The README's picture of a result, when asked for.
    if (const char* shot = std::getenv("DASHWELL_DRILL_SCREENSHOT")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        runTool({"import", "-window", "root", shot}, rig.program().display(), &status);
        EXPECT_EQ(status, 0);
    }
}

} // namespace
} // namespace e2e
