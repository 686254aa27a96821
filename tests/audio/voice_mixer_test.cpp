#include "audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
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

// The operator's own sound stopped in the middle: it falls to silence within the fade from the
// next buffer on, with no step a click would make, and its play returns then, not at its end.
TEST(VoiceMixer, ACutSidetoneFallsSilentWithinItsFadeAndItsPlayReturns) {
    audio::VoiceMixer mixer(8000, 64);
    std::vector<std::int16_t> tone(16000); // two seconds
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(std::lround(10000 * std::sin(2 * M_PI * 600 * double(i) / 8000)));
    std::atomic<bool> returned{false};
    std::thread player([&] {
        mixer.play(tone);
        returned = true;
    });
    std::vector<std::int16_t> stream;
    std::size_t cutAt = 0;
    int buffersAfterCut = -1;
    for (int k = 0; k < 120 && !(returned && buffersAfterCut > 4); ++k) {
        if (k == 20) {
            mixer.cutSidetone();
            cutAt = stream.size();
            buffersAfterCut = 0;
        }
        std::int16_t buffer[64];
        mixer.render(buffer, 64, Clock::now());
        stream.insert(stream.end(), buffer, buffer + 64);
        if (buffersAfterCut >= 0) ++buffersAfterCut;
        std::this_thread::sleep_for(8ms);
    }
    EXPECT_TRUE(returned.load()) << "the play waited for the sound's end";
    player.join();
    ASSERT_GT(cutAt, 0u);
    EXPECT_NE(stream[cutAt - 10], 0) << "the tone sounded before the cut";
    // Silent from one buffer and the fade after the cut on.
    for (std::size_t i = cutAt + 64 + audio::VoiceMixer::kCutFade; i < stream.size(); ++i)
        ASSERT_EQ(stream[i], 0) << i - cutAt;
    const double slope = 10000 * 2 * M_PI * 600 / 8000; // the steepest the tone itself moves
    for (std::size_t i = 1; i < stream.size(); ++i)
        ASSERT_LE(std::abs(stream[i] - stream[i - 1]), slope + 300) << i;
    EXPECT_LT(buffersAfterCut, 40) << "returned long after the cut";
}

} // namespace
