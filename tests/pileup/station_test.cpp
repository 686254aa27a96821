// One station type serves the station being worked, a caller in the pile and a worker's copy:
// which differences make a copy no longer the station (a worker then sounds nothing of it), and
// the pile-up's own bookkeeping of its callers' paths and of the callers who gave up.

#include "pool_support.h"

#include "pileup/pile_up.h"
#include "pileup/station.h"

#include <gtest/gtest.h>

#include <functional>

using pileup::Station;

namespace {

Station worked() {
    Station s;
    s.call = QStringLiteral("UA3ABC");
    s.serial = 123;
    s.item1IsSerial = true;
    s.item1 = QStringLiteral("123");
    s.item1Cut = QStringLiteral("12N");
    s.item2 = QStringLiteral("MA");
    s.dotMs = 40;
    s.pitchHz = 650;
    s.volume = 20000;
    s.edgeMs = 5;
    return s;
}

struct Change {
    const char* what;
    std::function<void(Station&)> change;
    bool stillAlike;
};

} // namespace

TEST(Station, ACopySoundsAlikeUntilWhatIsSentOrHowItSoundsChanges) {
    const Change changes[] = {
        {"nothing", [](Station&) {}, true},
        {"call", [](Station& s) { s.call = QStringLiteral("UA3ABD"); }, false},
        {"no station any more", [](Station& s) { s.call = QString(); }, false},
        {"serial", [](Station& s) { s.serial = 124; }, false},
        {"item 1 a text", [](Station& s) { s.item1IsSerial = false; }, false},
        {"item 1", [](Station& s) { s.item1 = QStringLiteral("124"); }, false},
        {"item 1 cut", [](Station& s) { s.item1Cut = QStringLiteral("12T"); }, false},
        {"item 2", [](Station& s) { s.item2 = QStringLiteral("MO"); }, false},
        {"speed", [](Station& s) { s.dotMs = 41; }, false},
        {"pitch", [](Station& s) { s.pitchHz = 651; }, false},
        {"strength", [](Station& s) { s.volume = 20001; }, false},
        {"edge", [](Station& s) { s.edgeMs = 6; }, false},
        {"path",
         [](Station& s) {
             s.path = std::make_shared<band::Fading>(band::PathSetting{}, band::PathSetting{}, 1);
         },
         false},
        {"gain", [](Station& s) { s.gain = 1.5f; }, false},
        // What the operator copied and the band's draw are not what the station sends.
        {"operator's copy", [](Station& s) { s.item1Copied = s.item2Copied = QStringLiteral("NIL"); }, true},
        {"band's draw", [](Station& s) { s.onBand.snrDb = 12.0; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Station copy = worked();
        c.change(copy);
        EXPECT_EQ(pileup::soundsAlike(worked(), copy), c.stillAlike);
        EXPECT_EQ(pileup::soundsAlike(copy, worked()), c.stillAlike);
    }
}

TEST(PileUp, PathsAreKeptWhileTheirCallersArePiledAndTheGaveUpCountOutlivesAClear) {
    band::Random random(11);
    pileup::PileUp pile([&random] { return random.uniform(); });
    pileup::PoolSettings settings;
    settings.activity = 4;
    pile.pool.setSettings(settings);
    pileup_test::StationDraw stations(3, 500, 900);
    auto faded = [&stations] {
        Station s = stations();
        s.onBand.qsb.spreadHz = 0.5;
        s.onBand.pathSeed = 9;
        return s;
    };
    std::int64_t t = 0;
    // Callers call until some have given up.
    while (pile.pool.gaveUp() == 0 && t < 8000 * 600) {
        t += 8000 * 5;
        if (pile.pool.waiting().size() < 3) pile.pool.cq(t, faded);
        pile.pool.again(t); // who is out of patience leaves, path and all
        for (const pileup::Caller& c : pile.pool.waiting())
            EXPECT_NE(pile.pathOf(c), nullptr);
        pile.forgetGone();
        EXPECT_EQ(pile.callerPaths.size(), pile.pool.waiting().size()) << "a path for each caller, none else";
    }
    ASSERT_GT(pile.pool.gaveUp(), 0);
    const int gaveUp = pile.gaveUp;
    EXPECT_EQ(gaveUp, pile.pool.gaveUp());
    pile.clear();
    EXPECT_TRUE(pile.pool.waiting().empty());
    EXPECT_TRUE(pile.callerPaths.empty());
    EXPECT_EQ(pile.gaveUp, gaveUp) << "the session's count stays when the pile is emptied";
    // A new pile's callers who give up add to it.
    while (pile.pool.gaveUp() == 0 && t < 8000 * 1200) {
        t += 8000 * 5;
        if (pile.pool.waiting().size() < 3) pile.pool.cq(t, faded);
        pile.pool.again(t);
        pile.forgetGone();
    }
    ASSERT_GT(pile.pool.gaveUp(), 0);
    EXPECT_EQ(pile.gaveUp, gaveUp + pile.pool.gaveUp());
}
