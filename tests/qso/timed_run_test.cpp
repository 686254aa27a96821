// A timed run ends where its length has been heard on the player's stream, not on the wall
// clock: the recording player's stream runs ahead of the clock by the time its shortened sounds
// saved, so a decision taken on the clock would come too late. Nobody new calls once the run is
// over, and a contact under way at the end is finished and counts.

#include "contact_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace qso_test {
namespace {

using contest::Focus;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// The station answers a CQ only when its call, 100 ms after the CQ, would begin before the end.
// The run's length is set around that moment, from the CQ's own length on the stream.
TEST(TimedRunOnTheStream, AStationAnswersACqOnlyWhenItsCallBeginsBeforeTheEnd) {
    ContactRig r(1);
    mainForm& f = r.f();
    r.callStation(); // the CQ's length, heard once without a run
    const Play cq = r.plays().at(r.plays().size() - 2);
    const auto cqLength = std::chrono::duration_cast<milliseconds>(cq.streamEnd - cq.streamStart);

    for (const int beyond : {40, 160}) { // the end this far after the CQ's end
        SCOPED_TRACE(beyond);
        r.settle();
        f.startRun(cqLength.count() + beyond);
        const std::size_t from = r.plays().size();
        ASSERT_TRUE(f.noteCQ());
        f.CQ();
        r.settle();
        const auto plays = r.plays();
        ASSERT_GT(plays.size(), from);
        const Play& sent = plays[from];
        microseconds start{};
        std::int64_t length = 0;
        {
            const auto lock = f.lockForTests();
            ASSERT_TRUE(f.run.startStream);
            start = *f.run.startStream;
            length = f.run.lengthMs;
        }
        // The call's place: 100 ms after the CQ; the end: the run's start and its length.
        const bool beforeTheEnd = sent.streamEnd + milliseconds(100) < start + milliseconds(length);
        const bool called = plays.size() > from + 1;
        EXPECT_EQ(called, beforeTheEnd);
        EXPECT_EQ(r.workedCall().isNull(), !beforeTheEnd);
        EXPECT_EQ(beforeTheEnd, beyond == 160) << "the CQ went out where the run began";
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.run.over, !beforeTheEnd);
    }
}

// A run whose end falls within the " TU" that closes a contact: the contact counts, and no next
// station is drawn after it.
TEST(TimedRunOnTheStream, AContactClosedAcrossTheEndCountsAndNobodyNewCalls) {
    ContactRig r(2);
    mainForm& f = r.f();
    f.startRun(30 * 60000);
    ASSERT_TRUE(f.noteCQ());
    const QString call = r.callStation();
    r.workCall(1, 1);
    r.settle();
    r.setText(Focus::Box3, r.number());
    // The end 200 ms on from the present place on the stream: the TU goes out across it.
    const std::optional<audio::StreamTime> now = r.player.streamNow();
    ASSERT_TRUE(now);
    {
        const auto lock = f.lockForTests();
        ASSERT_TRUE(f.run.startStream);
        f.run.lengthMs = std::chrono::duration_cast<milliseconds>(*now - *f.run.startStream).count() + 200;
    }
    const std::size_t from = r.plays().size();
    f._Enter(3);
    r.settle();
    r.expectSent(Side::Operator, from, {said({" TU"}, r.operatorVoice())});
    EXPECT_TRUE(r.texts(Side::Station, from).isEmpty()) << "a station called after the end";
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.run.over);
    EXPECT_TRUE(f.worked.call.isNull());
    ASSERT_EQ(f.logRecord.contacts.size(), 1u) << "the contact under way at the end counts";
    EXPECT_EQ(f.logRecord.contacts[0].callSent, call);
}

} // namespace
} // namespace qso_test
