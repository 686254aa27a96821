#include "audio/stream_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Clock = audio::StreamClock::Clock;

struct DeviceCase {
    double speed;    // the device's real rate against its nominal one
    double jitterMs; // how late each callback may wake
};

class StreamClockFollowsTheDevice : public ::testing::TestWithParam<DeviceCase> {};

// A device of 64-frame buffers at 8000 per second, running a little slow or fast, whose
// callbacks wake up late by a random amount: after a few seconds the clock's position tracks
// the device's own count, and keeps tracking it for a long session.
TEST_P(StreamClockFollowsTheDevice, ThePositionKeepsToTheDevicesCount) {
    const DeviceCase c = GetParam();
    const auto origin = Clock::now();
    audio::StreamClock clock(8000, 64, origin);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> late(0.0, c.jitterMs / 1000.0);
    const double period = 64 / (8000 * c.speed); // seconds per buffer, as the device runs
    const auto at = [&](double seconds) {
        return origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    double worstSamples = 0;
    const int callbacks = 20 * 60 * 125; // twenty minutes
    for (int k = 0; k < callbacks; ++k) {
        const double due = k * period;
        clock.observe(64LL * k, 64, at(due + late(random)));
        if (k > 5 * 125 && k % 97 == 0) {
            // Half way to the next buffer, the device has played half a buffer more.
            const double truth = 64.0 * k + 32.0;
            worstSamples = std::max(worstSamples, std::abs(clock.positionAt(at(due + period / 2)) - truth));
        }
    }
    EXPECT_NEAR(clock.rate(), 8000 * c.speed, 4.0); // 0.05 %
    // Within the jitter and a sample or two, after twenty minutes (a nominal clock would
    // stand 1.2 % of 20 minutes, 14.4 s, off the slow device).
    EXPECT_LT(worstSamples, c.jitterMs * 8 + 4) << "samples";
}

INSTANTIATE_TEST_SUITE_P(Devices, StreamClockFollowsTheDevice,
                         ::testing::Values(DeviceCase{1.0, 0.5}, DeviceCase{1 / 1.012, 1.0},
                                           DeviceCase{1 / 1.014, 2.0}, DeviceCase{1.001, 0.5}));

TEST(StreamClock, TimeOfIsTheInverseOfPositionAtAndARestartTakesTheNewPosition) {
    const auto origin = Clock::now();
    audio::StreamClock clock(8000, 64, origin);
    for (int k = 0; k < 500; ++k)
        clock.observe(64LL * k, 64, origin + std::chrono::milliseconds(8 * k));
    const double p = clock.positionAt(origin + std::chrono::milliseconds(8 * 499 + 3));
    const double ms = std::chrono::duration<double, std::milli>(clock.timeOf(p) - origin).count();
    EXPECT_NEAR(ms, 8 * 499 + 3, 0.01);
    // The device was closed and opened again: the stream goes on from a later count.
    clock.observe(1'000'000, 64, origin + std::chrono::seconds(60));
    EXPECT_NEAR(clock.positionAt(origin + std::chrono::milliseconds(60'004)), 1'000'032, 0.5);
}

// A device that takes its time to start (a sound server connecting): the clock waits for it
// instead of running ahead, so the first sound is not placed seconds beyond the device's start.
TEST(StreamClock, StandsStillUntilTheDeviceStartsOrItIsToldToRunAlone) {
    const auto origin = Clock::now();
    audio::StreamClock clock(8000, 64, origin);
    EXPECT_EQ(clock.positionAt(origin + std::chrono::seconds(2)), 0.0);
    clock.observe(0, 64, origin + std::chrono::seconds(2));
    EXPECT_NEAR(clock.positionAt(origin + std::chrono::milliseconds(2004)), 32.0, 0.5);

    audio::StreamClock alone(8000, 64, origin);
    alone.freeRun(origin + std::chrono::seconds(1));
    EXPECT_NEAR(alone.positionAt(origin + std::chrono::milliseconds(1100)), 800.0, 0.5);
}

} // namespace
