#include "audio/timeline.h"
#include "audio/wave.h"

#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using audio::StreamTime;

void sound(std::size_t samples) {
    const std::vector<std::int16_t> tone(samples, 1000);
    WaveBld::Wave().SaveWave(tone.data(), static_cast<std::int32_t>(samples), 8000);
}

// A wait as the dialogue makes it: on the timeline, then really waited for.
void wait(int ms) {
    std::this_thread::sleep_until(audio::waitOnTimeline(std::chrono::milliseconds(ms)));
}

StreamTime gap(const support::RecordedPlay& before, const support::RecordedPlay& after) {
    return after.streamStart - before.streamEnd;
}

class Timeline : public ::testing::TestWithParam<double> {
  protected:
    support::RecordingPlayer player{GetParam()};
    support::ScopedPlayer installed{player};
};

// Each wait is heard exactly as long as it was asked for, however the sounds are scaled in
// time and whatever the thread spends between them.
TEST_P(Timeline, WaitsBetweenOneThreadsSoundsAreExactOnTheStream) {
    sound(1200);
    wait(100);
    std::this_thread::sleep_for(2ms); // rendering the next sound, say (within the lead)
    sound(800);
    wait(200);
    sound(0); // a sound without samples takes its place too
    wait(100);
    sound(400);
    const auto p = player.plays();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].streamEnd - p[0].streamStart, 150ms);
    EXPECT_EQ(gap(p[0], p[1]), 100ms);
    EXPECT_EQ(gap(p[1], p[2]), 200ms);
    EXPECT_EQ(gap(p[2], p[3]), 100ms);
}

TEST_P(Timeline, AWorkerCarriesOnTheTimelineOfTheThreadThatStartedIt) {
    sound(1600);
    std::thread worker([timeline = audio::thisThreadTimeline()] {
        audio::adoptTimeline(timeline);
        wait(100);
        sound(800);
    });
    worker.join();
    const auto p = player.plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].thread, p[1].thread);
    EXPECT_EQ(gap(p[0], p[1]), 100ms);
}

// A thread that comes to its wait late (a busy window thread before a worker starts) still
// has its next sound placed the wait after the end of its last one.
TEST_P(Timeline, AWaitBegunLateStillCountsFromTheEndOfTheLastSound) {
    sound(80);
    std::this_thread::sleep_for(40ms);
    wait(100);
    sound(80);
    const auto p = player.plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(gap(p[0], p[1]), 100ms);
}

TEST_P(Timeline, AWaitLongAfterTheLastSoundCountsFromThePresent) {
    sound(80);
    std::this_thread::sleep_for(150ms);
    const auto before = std::chrono::steady_clock::now();
    wait(100);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 100ms - support::RecordingPlayer::kLead);
    sound(80);
    const auto p = player.plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_GE(gap(p[0], p[1]), 240ms);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Timeline, ::testing::Values(1.0, 0.05, 0.0));

TEST(TimelineAcrossPlayers, APlaceOnOnePlayersStreamMeansNothingOnTheNext) {
    support::RecordingPlayer first(0.0), second(1.0);
    {
        support::ScopedPlayer installed(first);
        sound(8000 * 60); // a minute of stream, at once
    }
    support::ScopedPlayer installed(second);
    const auto before = std::chrono::steady_clock::now();
    wait(100);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    sound(80);
    ASSERT_EQ(second.plays().size(), 1u);
}

} // namespace
