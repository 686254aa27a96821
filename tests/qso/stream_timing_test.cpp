// The rhythm of a contact on the player's stream: every wait of the dialogue is heard exactly
// as long as it is, however long the workers took to start, render and hand over.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

std::chrono::microseconds heardGap(const Play& before, const Play& after) {
    return after.streamStart - before.streamEnd;
}

TEST(ContactOnTheStream, EveryWaitIsHeardExactlyItsLength) {
    ContactRig r(5);
    mainForm& f = r.f();
    std::chrono::milliseconds keyGap{0};
    {
        const auto lock = f.lockForTests();
        f.ownStation.myQTH = QStringLiteral("55N37E");
        f.ownSending.txNum_2_Fix = f.ownStation.myQTH;
        f.checkBoxQTH.checked = true;
        keyGap = std::chrono::milliseconds(2 * f.ownSending.txWPM);
    }
    const QString call = r.callStation();
    r.workCall(2, 2);
    const std::size_t closeAt = r.plays().size();
    r.setText(Focus::Box2, r.number());
    r.setText(Focus::Box3, "55N37E");
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(closeAt + 2));

    const auto p = r.plays();
    const std::size_t L = static_cast<std::size_t>(call.size());
    ASSERT_EQ(p.size(), 8 + L);
    EXPECT_EQ(heardGap(p[0], p[1]), 100ms) << "CQ, then the station's call";
    for (std::size_t k = 3; k < 2 + L; ++k)
        EXPECT_EQ(heardGap(p[k - 1], p[k]), keyGap)
            << "between keyed characters " << k - 3 << " and " << k - 2;
    EXPECT_EQ(heardGap(p[1 + L], p[2 + L]), 200ms) << "the call, then the operator's exchange";
    EXPECT_EQ(heardGap(p[2 + L], p[3 + L]), 200ms) << "between the operator's two parts";
    EXPECT_EQ(heardGap(p[3 + L], p[4 + L]), 100ms) << "the operator's exchange, then the station's";
    EXPECT_EQ(heardGap(p[4 + L], p[5 + L]), 200ms) << "between the station's two parts";
    EXPECT_EQ(heardGap(p[6 + L], p[7 + L]), 100ms) << "TU, then the next station";
}

TEST(ContactOnTheStream, TheAnswerToARepeatRequestComesExactly200msAfterIt) {
    ContactRig r(5);
    r.callStation();
    const std::size_t before = r.plays().size();
    r.f()._F10(); // empty field: "?" and the station's "DE <call>"
    ASSERT_TRUE(r.waitPlays(before + 2));
    const auto p = r.plays();
    EXPECT_EQ(heardGap(p[before], p[before + 1]), 200ms);
}

} // namespace
