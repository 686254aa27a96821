// Esc in the middle of the operator's own sending, on the stream the mixer renders: the keyed tone
// ends within one element of the sending speed, the fastest the operator can choose included, and
// it falls over a shaped edge (no step a click would make) rather than stopping dead.

#include "audio/sound.h"
#include "audio/voice_mixer.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 8000;
constexpr int kPeriod = 64;
constexpr std::int16_t kAmplitude = 10000;

// The operator's keyed "T" (one dash), as the tone generator makes it for a key of the trainer.
std::vector<std::int16_t> keyedDash(int wpm) {
    support::RecordingPlayer recorder(0.0);
    support::ScopedPlayer installed{recorder};
    SoundBld::Sound sound;
    sound.oneSymbGen(QChar('T'), 1200.0 / wpm, 600, kAmplitude, 3, false);
    const auto plays = recorder.plays();
    return plays.empty() ? std::vector<std::int16_t>{} : plays.front().samples;
}

// The loudest sample of each millisecond (8 samples) from `from` on.
std::vector<int> peaksPerMs(const std::vector<std::int16_t>& stream, std::size_t from, std::size_t to) {
    std::vector<int> peaks;
    for (std::size_t i = from; i + 8 <= to; i += 8) {
        int peak = 0;
        for (std::size_t j = i; j < i + 8; ++j)
            peak = std::max(peak, std::abs(static_cast<int>(stream[j])));
        peaks.push_back(peak);
    }
    return peaks;
}

TEST(OwnSendingCut, EndsWithinOneElementOverAShapedEdge) {
    for (const int wpm : {60, 30, 18}) {
        const std::vector<std::int16_t> dash = keyedDash(wpm);
        ASSERT_FALSE(dash.empty());
        const std::size_t dot = static_cast<std::size_t>(kRate * 1.2 / wpm); // samples

        audio::VoiceMixer mixer(kRate, kPeriod);
        std::atomic<bool> returned{false};
        std::thread player([&] {
            mixer.play(dash);
            returned = true;
        });
        std::vector<std::int16_t> stream;
        std::size_t cutAt = 0, heardFrom = 0;
        bool started = false;
        // Rendered buffer by buffer as the device asks for them; Esc once the dash has sounded
        // for half its length (1.5 dots), between two buffers.
        for (int k = 0; k < 400 && !(returned && cutAt > 0 && stream.size() > cutAt + 8 * kPeriod); ++k) {
            if (!started) {
                const auto first =
                    std::find_if(stream.begin(), stream.end(), [](std::int16_t v) { return v != 0; });
                if (first != stream.end()) {
                    started = true;
                    heardFrom = static_cast<std::size_t>(first - stream.begin());
                }
            }
            if (started && cutAt == 0 && stream.size() >= heardFrom + dot * 3 / 2) {
                mixer.cutSidetone();
                cutAt = stream.size();
            }
            std::int16_t buffer[kPeriod];
            mixer.render(buffer, kPeriod, Clock::now());
            stream.insert(stream.end(), buffer, buffer + kPeriod);
            std::this_thread::sleep_for(8ms);
        }
        player.join();
        ASSERT_TRUE(started) << wpm << " WPM: the dash never sounded";
        ASSERT_GT(cutAt, heardFrom) << wpm << " WPM";
        ASSERT_LT(cutAt + audio::VoiceMixer::kCutFade + 8, heardFrom + 3 * dot)
            << wpm << " WPM: cut too late";
        // Sounding at full strength up to the cut.
        const std::vector<int> before = peaksPerMs(stream, cutAt - 16, cutAt);
        for (int peak : before)
            EXPECT_GT(peak, kAmplitude * 9 / 10) << wpm << " WPM";
        // Silent within one element (a dot) of the cut, where the dash had 1.5 dots to go.
        const auto last = static_cast<std::size_t>(
            std::find_if(stream.rbegin(), stream.rend(), [](std::int16_t v) { return v != 0; }).base() -
            stream.begin());
        EXPECT_LE(last, cutAt + dot) << wpm << " WPM: the tone went on " << last - cutAt << " samples";
        EXPECT_LE(last, cutAt + audio::VoiceMixer::kCutFade) << wpm << " WPM";
        // The fall is shaped: the tone's strength comes down over milliseconds, never more than
        // a third of it from one millisecond to the next, and its last millisecond is quiet.
        const std::vector<int> fall = peaksPerMs(stream, cutAt - 8, last + 8);
        ASSERT_GE(fall.size(), 4u) << wpm << " WPM: a fall of " << last - cutAt << " samples";
        for (std::size_t i = 1; i < fall.size(); ++i)
            EXPECT_LE(fall[i - 1] - fall[i], kAmplitude / 3) << wpm << " WPM, ms " << i;
        EXPECT_LT(fall[fall.size() - 2], kAmplitude / 3) << wpm << " WPM";
    }
}

} // namespace
