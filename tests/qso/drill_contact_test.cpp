// A drill through the trainer's own dialogue: each contact logged moves the next station's speed
// (or strength) along the staircase, pile-ups are off while it runs, and its end gives the
// trainer back as it was.

#include "contact_rig.h"

#include <gtest/gtest.h>

#include <cmath>

using contest::Focus;
using namespace qso_test;

namespace {

// Works the station that calls now in CQ-M (mode 2) with its number copied right or wrong, and
// closes the contact: the next station calls.
void workOne(ContactRig& r, bool right) {
    r.callStation();
    r.workCall(1, 1);
    r.settle();
    const std::size_t n = r.plays().size();
    const QString number = r.number();
    r.setText(Focus::Box3, right ? number : number + QStringLiteral("1"));
    r.f()._Enter(3);
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();
}

std::int32_t dotOf(int wpm) {
    return static_cast<std::int32_t>(std::lround(1200.0 / wpm));
}

} // namespace

TEST(DrillContact, TheSpeedDrillMovesTheNextStationAlongTheStaircase) {
    ContactRig r(2);
    drills::Settings s;
    s.kind = drills::Kind::Speed;
    s.startWpm = 24;
    s.length = 6;
    r.f().startDrill(s, {});
    // The copies and the speed the station after each is drawn with (2 WPM steps).
    const struct {
        bool right;
        int next;
    } steps[] = {{true, 24}, {true, 26}, {false, 24}, {true, 24}, {true, 26}};
    int heard = 0;
    for (const auto& step : steps) {
        workOne(r, step.right);
        const auto lock = r.f().lockForTests();
        ASSERT_TRUE(r.f().drill.running);
        EXPECT_EQ(r.f().worked.dotMs, dotOf(step.next));
        ASSERT_FALSE(r.f().logRecord.contacts.empty());
        if (heard) {
            EXPECT_EQ(r.f().logRecord.contacts.back().wpm, heard) << "logged at the speed it was sent";
        }
        heard = step.next;
    }
    {
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().drill.running->staircase().reversals(), 2);
        EXPECT_FALSE(r.f().drill.running->over());
    }
    workOne(r, true);
    {
        const auto lock = r.f().lockForTests();
        EXPECT_TRUE(r.f().drill.running->over());
    }
    const std::optional<drills::Result> result = r.f().stopDrill();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->trials.size(), 6u);
    EXPECT_FALSE(r.f().stopDrill()) << "no drill runs any more";
}

TEST(DrillContact, TheSnrDrillSetsTheStrengthWithPileUpsOffAndItsEndGivesTheTrainerBack) {
    ContactRig r(2);
    band::Conditions before;
    before.agcOn = true;
    r.f().setConditions(before);
    r.f().setPileUp(true, 4);
    drills::Settings s;
    s.kind = drills::Kind::Snr;
    s.startSnrDb = 12;
    s.fixedWpm = 30;
    r.f().startDrill(s, {});
    EXPECT_FALSE(r.f().pileUpOn());
    const band::Conditions during = r.f().currentConditions();
    EXPECT_TRUE(during.snrOn);
    EXPECT_TRUE(during.filterOn);
    EXPECT_EQ(during.filterWidthHz, 500);
    EXPECT_TRUE(during.agcOn) << "the operator's other conditions stay";
    workOne(r, true);
    workOne(r, true);
    {
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().worked.onBand.snrDb, 10.0);
        EXPECT_EQ(r.f().worked.dotMs, dotOf(30));
        EXPECT_EQ(r.f().logRecord.contacts.back().snrDb, 12.0);
    }
    ASSERT_TRUE(r.f().stopDrill());
    EXPECT_TRUE(r.f().pileUpOn());
    EXPECT_EQ(r.f().currentConditions(), before);
    const auto lock = r.f().lockForTests();
    EXPECT_EQ(r.f().pile.activity, 4);
}

TEST(DrillContact, PileUpsChosenDuringADrillWaitForItsEnd) {
    ContactRig r(2);
    drills::Settings s;
    s.kind = drills::Kind::Snr;
    s.startSnrDb = 12;
    s.fixedWpm = 30;
    r.f().startDrill(s, {});
    r.f().setPileUp(true, 5);
    EXPECT_FALSE(r.f().pileUpOn()) << "a drill works one station a CQ";
    workOne(r, true);
    {
        const auto lock = r.f().lockForTests();
        EXPECT_TRUE(r.f().pile.pool.waiting().empty()) << "nobody piled up behind the drill's station";
    }
    ASSERT_TRUE(r.f().stopDrill());
    EXPECT_TRUE(r.f().pileUpOn()) << "the choice made during the drill holds after it";
    const auto lock = r.f().lockForTests();
    EXPECT_EQ(r.f().pile.activity, 5);
}
