// "Реальные позывные" in the trainer: in the warm-up the stations, and a pile-up's callers, call
// with calls from the super-check-partial file of the callbook's area; off, or in a contest, they
// come from the callbook; without the files the option is not there.

#include "contact_rig.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace qso_test;

namespace {

struct RealCallsRig : ContactRig {
    RealCallsRig() : ContactRig(1, "ZZ9ZZ\n") {
        rig.workdir.write(QStringLiteral("Data/Europe"), "ZY9ZY\n");
        const auto lock = f().lockForTests();
        f().realCalls.callsFile = scp;
        f().realCalls.countryFile = cty;
    }
    // The fixtures, found from the test's folder before the rig moves into its own.
    static inline const QString scp = QDir::current().absoluteFilePath("tests/pileup/master_fixture.scp");
    static inline const QString cty = QDir::current().absoluteFilePath("tests/score/cty_fixture.dat");

    bool built() {
        return rig.windowThread.pumpUntil(
            [&] {
                const auto lock = f().lockForTests();
                return f().realCalls.lists != nullptr;
            },
            10s);
    }
};

TEST(RealCallsOption, WarmUpStationsCallWithTheAreasRealCallsAndTheCallbookOtherwise) {
    RealCallsRig r;
    EXPECT_TRUE(r.f().realCallsFound());
    r.f().setRealCalls(true);
    ASSERT_TRUE(r.built());
    const QStringList russia{"UA3ABC", "R9XAB", "UA9AAA", "UA2FM", "R0POL"};
    for (int i = 0; i < 8; ++i) {
        const QString call = r.callStation();
        EXPECT_TRUE(russia.contains(call)) << call.toStdString();
    }
    r.f().европаToolStripMenuItem_Click();
    const QStringList europe{"DL1ABC", "UA3ABC", "R9XAB", "UA2FM"};
    for (int i = 0; i < 8; ++i) {
        const QString call = r.callStation();
        EXPECT_TRUE(europe.contains(call)) << call.toStdString();
    }
    // A contest draws from its callbook, and so does the warm-up with the option off.
    r.f().setRealCalls(false);
    EXPECT_EQ(r.callStation(), "ZY9ZY");
}

TEST(RealCallsOption, ThePileUpsCallersCallWithRealCallsToo) {
    RealCallsRig r;
    r.f().setRealCalls(true);
    ASSERT_TRUE(r.built());
    r.f().setPileUp(true, 4);
    r.f().CQ();
    r.settle();
    const QStringList russia{"UA3ABC", "R9XAB", "UA9AAA", "UA2FM", "R0POL"};
    const auto lock = r.f().lockForTests();
    ASSERT_FALSE(r.f().pile.pool.waiting().empty());
    for (const pileup::Caller& c : r.f().pile.pool.waiting())
        EXPECT_TRUE(russia.contains(c.station.call)) << c.station.call.toStdString();
}

TEST(RealCallsOption, IsNotFoundWithoutTheFiles) {
    RealCallsRig r;
    {
        const auto lock = r.f().lockForTests();
        r.f().realCalls.callsFile = QStringLiteral("/nonexistent/MASTER.SCP");
    }
    EXPECT_FALSE(r.f().realCallsFound());
}

} // namespace
