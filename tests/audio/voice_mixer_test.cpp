#include "audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Without any device the sounds are still timed: each play takes about its length.
TEST(VoiceMixer, WithoutADeviceSoundsAreTimedByTheClockAlone) {
    audio::VoiceMixer mixer(8000, 64);
    mixer.runWithoutDevice();
    const auto start = Clock::now();
    const std::int64_t end = mixer.play(std::vector<std::int16_t>(1600, 100));
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 200ms - std::chrono::milliseconds(mixer.handOverLead() / 8));
    EXPECT_LT(took, 2s);
    EXPECT_GE(end, 1600);
}

// The callbacks of a device that starts late take a sound asked for before they came from its
// first sample on, right at the start of the stream.
TEST(VoiceMixer, ASoundAskedForBeforeTheDeviceStartsIsHeardFromItsStart) {
    audio::VoiceMixer mixer(8000, 64);
    std::vector<std::int16_t> sound(200);
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<std::int16_t>(i + 1);
    std::thread player([&] { mixer.play(sound); });
    std::this_thread::sleep_for(300ms); // the device is not there yet
    std::vector<std::int16_t> stream;
    for (int k = 0; k < 40; ++k) {
        std::int16_t buffer[64];
        mixer.render(buffer, 64, Clock::now());
        stream.insert(stream.end(), buffer, buffer + 64);
        std::this_thread::sleep_for(8ms);
    }
    player.join();
    const auto first = std::find_if(stream.begin(), stream.end(), [](std::int16_t v) { return v != 0; });
    ASSERT_NE(first, stream.end());
    EXPECT_LE(first - stream.begin(), 64) << "placed ahead of the device's start";
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), first));
}

} // namespace
