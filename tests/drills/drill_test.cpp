// A threshold drill fed contact by contact: what counts as a right copy, and the station's level
// the next contact gets.

#include "drills/drill.h"

#include <gtest/gtest.h>

namespace {

// Mode 2 takes a serial number after the call.
score::Contact serialContact(const char* call, const char* callCopy, const char* serial,
                             const char* serialCopy) {
    score::Contact c;
    c.callSent = QString::fromLatin1(call);
    c.callCopied = QString::fromLatin1(callCopy);
    c.item1Sent = QString::fromLatin1(serial);
    c.item1Copied = QString::fromLatin1(serialCopy);
    // Marks the first item as a serial number; the second item stays at its default.
    c.item1IsNumber = true;
    return c;
}

struct CopyCase {
    const char* name;
    score::Contact contact;
    // Whether the whole contact counts as a right copy.
    bool right;
};

TEST(Drill, ARightCopyIsTheCallAtTheFirstTryAndTheWholeExchange) {
    // Each case after the first spoils one thing only. callCopied stands for the first try, so
    // "DL1AB" is a miss even if the call was put right later.
    const CopyCase cases[] = {
        {"all right", serialContact("DL1AA", "DL1AA", "042", "042"), true},
        {"call put right only after a miss", serialContact("DL1AA", "DL1AB", "042", "042"), false},
        {"serial wrong", serialContact("DL1AA", "DL1AA", "042", "043"), false},
        {"serial not copied", serialContact("DL1AA", "DL1AA", "042", ""), false},
    };
    for (const CopyCase& c : cases)
        EXPECT_EQ(drills::copiedRight(2, c.contact), c.right) << c.name;
}

TEST(Drill, TheSpeedDrillRaisesTheStationAfterTwoRightAndLowersItAfterOneWrong) {
    drills::Settings s;
    s.kind = drills::Kind::Speed;
    s.startWpm = 24;
    // The drill is over after four contacts, wherever the level stands.
    s.length = 4;
    drills::Drill d(s, 2, {}, QDateTime());
    EXPECT_EQ(d.stationWpm(), 24);
    // A speed drill sets no signal level, so this optional stays empty.
    EXPECT_FALSE(d.stationSnrDb());
    const score::Contact right = serialContact("DL1AA", "DL1AA", "042", "042");
    const score::Contact wrong = serialContact("DL1AA", "DL1AA", "042", "043");
    d.logged(2, right);
    EXPECT_EQ(d.stationWpm(), 24);
    d.logged(2, right);
    EXPECT_EQ(d.stationWpm(), 26);
    EXPECT_FALSE(d.over());
    d.logged(2, wrong);
    EXPECT_EQ(d.stationWpm(), 24);
    // The level had gone up to 26 and now turns down, which makes one reversal, at 26.
    EXPECT_EQ(d.staircase().reversals(), 1);
    // A second miss goes on in the same direction, so it adds no reversal.
    d.logged(2, wrong);
    EXPECT_TRUE(d.over());
    const drills::Result r = d.result();
    ASSERT_EQ(r.trials.size(), 4u);
    ASSERT_TRUE(r.estimate);
    // The mean of the only reversal, which is why the spread below is 0.
    EXPECT_EQ(r.estimate->level, 26);
    // Each row has the level its contact was sent at, not the one it led to: the miss in row 3
    // stands at 26.
    EXPECT_EQ(drills::resultCsv(r), QStringLiteral("contact,wpm,right,reversal\n"
                                                   "1,24.0,1,0\n2,24.0,1,0\n3,26.0,0,1\n4,24.0,0,0\n"
                                                   "threshold,26.00,spread,0.00\n"));
}

TEST(Drill, TheSnrDrillKeepsTheSpeedAndLowersTheSignalWhenRight) {
    drills::Settings s;
    s.kind = drills::Kind::Snr;
    s.startSnrDb = 10;
    s.fixedWpm = 30;
    drills::Drill d(s, 2, {}, QDateTime());
    const score::Contact right = serialContact("DL1AA", "DL1AA", "042", "042");
    d.logged(2, right);
    d.logged(2, right);
    // Two right copies lower the signal by one step of 2 dB, from 10 to 8.
    EXPECT_EQ(d.stationSnrDb(), 8.0);
    EXPECT_EQ(d.stationWpm(), 30);
}

} // namespace
