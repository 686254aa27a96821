// The callback timing of the probe: the share of the period each percentile and the worst
// callback took, from callbacks of known length.

#include "audio/callback_timing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr std::int64_t kPeriodNs = 8'000'000; // 64 frames at 8000 per second

// The figure after `label` (and `sub`, when given) in a summary line.
double figure(const std::string& summary, const std::string& label, const std::string& sub) {
    std::istringstream in(summary);
    std::string word;
    while (in >> word && word != label) {
    }
    while (in >> word && word != sub) {
    }
    double value = -1;
    in >> value;
    return value;
}

// A callback that began `ns` ago, by the thread's CPU time and by the clock.
audio::CallbackTiming::Mark began(std::int64_t ns) {
    audio::CallbackTiming::Mark m = audio::CallbackTiming::now();
    m.cpuNs -= ns;
    m.wallNs -= ns;
    return m;
}

TEST(CallbackTiming, PercentilesAndTheWorstAreSharesOfThePeriod) {
    audio::CallbackTiming timing;
    // 1,000 callbacks: 990 short ones, nine of 0.4 ms and one of 2 ms. By rank, the 99th
    // percentile is the 990th (short), the 99.9th the 999th (0.4 ms = 5 % of the period).
    for (int i = 0; i < 990; ++i)
        timing.add(audio::CallbackTiming::now());
    for (int i = 0; i < 9; ++i)
        timing.add(began(400'000));
    timing.add(began(2'000'000));
    EXPECT_EQ(timing.count(), 1000u);

    const std::string s = timing.summary(kPeriodNs);
    // The worst is the 2 ms callback: a quarter of the period, and more by the time taken to note
    // it (by the clock the thread may also have waited for its core, so only its least is known).
    EXPECT_GE(figure(s, "cpu", "worst"), 25.0) << s;
    EXPECT_LT(figure(s, "cpu", "worst"), 40.0) << s;
    EXPECT_GE(figure(s, "clock", "worst"), 25.0) << s;
    // 99.9 %: a 0.4 ms one (in its 5 µs bin), not the 2 ms one; 99 %: a short one. By the
    // thread's own CPU time, which a busy machine does not lengthen.
    EXPECT_GE(figure(s, "cpu", "p99.9"), 5.0) << s;
    EXPECT_LT(figure(s, "cpu", "p99.9"), 25.0) << s;
    EXPECT_LT(figure(s, "cpu", "p99"), 5.0) << s;
    EXPECT_EQ(s.rfind("callbacks 1000 period 8000000 ", 0), 0u) << s;
}

TEST(CallbackTiming, ACallbackLongerThanTheBinsCountsInTheLastAndAsTheWorst) {
    audio::CallbackTiming timing;
    timing.add(began(50'000'000)); // 50 ms: beyond the 20 ms of bins
    const std::string s = timing.summary(kPeriodNs);
    EXPECT_GE(figure(s, "cpu", "worst"), 625.0) << s;
    EXPECT_DOUBLE_EQ(figure(s, "cpu", "p99"), 250.0) << s; // the last bin's edge, 20 ms
}

} // namespace
