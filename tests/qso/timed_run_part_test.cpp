// The timed run's own bookkeeping: when it begins, when it is over on the stream (or on the
// steady clock when the stream it began on is gone), and where its end falls in stream samples.

#include "contest/timed_run.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using contest::RunMoment;
using contest::TimedRun;

namespace {

RunMoment onStream(std::uint64_t player, microseconds at, steady_clock::time_point steady = {}) {
    RunMoment m;
    m.stream = at;
    m.player = player;
    m.steady = steady;
    return m;
}

} // namespace

TEST(TimedRunPart, BeginsWithTheFirstCqAloneAndIsOverWhenItsLengthHasBeenHeard) {
    TimedRun run;
    EXPECT_FALSE(run.begun());
    EXPECT_FALSE(run.overAt(onStream(1, seconds(1000))));
    run.restart(60000);
    EXPECT_EQ(run.number, 1u);
    EXPECT_FALSE(run.begun()) << "the run waits for its first CQ";
    const steady_clock::time_point t0 = steady_clock::now();
    run.beginAt(onStream(1, seconds(10), t0));
    ASSERT_TRUE(run.begun());
    run.beginAt(onStream(1, seconds(20), t0 + seconds(10))); // the next CQ moves nothing
    EXPECT_EQ(run.startStream, microseconds(seconds(10)));

    struct Case {
        const char* what;
        RunMoment at;
        bool over;
    };
    const Case cases[] = {
        {"a microsecond before its end", onStream(1, seconds(70) - microseconds(1)), false},
        {"at its end", onStream(1, seconds(70)), true},
        // Another player's stream says nothing of this run: the steady clock times it.
        {"another stream, steady clock short of the end", onStream(2, seconds(500), t0 + seconds(59)), false},
        {"another stream, steady clock past the end", onStream(2, seconds(1), t0 + seconds(61)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run.overAt(c.at), c.over);
    }
    // The end in samples of 125 us, on the stream it began on only.
    EXPECT_EQ(run.endSample(1, 125), (std::int64_t(70) * 1000000) / 125);
    EXPECT_FALSE(run.endSample(2, 125));

    run.over = true;
    EXPECT_TRUE(run.overAt(onStream(1, seconds(11)))) << "once over, it stays over";
    run.restart(0);
    EXPECT_EQ(run.lengthMs, 1) << "a run lasts at least a millisecond";
    EXPECT_FALSE(run.over);
    EXPECT_FALSE(run.begun());
    EXPECT_EQ(run.number, 2u);
}
