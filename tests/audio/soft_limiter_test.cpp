#include "audio/soft_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Runs a whole signal through the limiter in device-sized buffers, with the look-ahead the
// mixer gives it.
std::vector<std::int16_t> limited(const std::vector<std::int32_t>& sum, int period = 64) {
    audio::SoftLimiter limiter;
    std::vector<std::int32_t> padded(sum);
    padded.resize(sum.size() + audio::SoftLimiter::kLookAhead, 0);
    std::vector<std::int16_t> out(sum.size());
    for (std::size_t at = 0; at < sum.size(); at += static_cast<std::size_t>(period)) {
        const int frames = static_cast<int>(std::min<std::size_t>(period, sum.size() - at));
        limiter.process(padded.data() + at, frames, audio::SoftLimiter::kLookAhead, out.data() + at);
    }
    return out;
}

std::vector<std::int32_t> tone(std::size_t n, double hz, double amplitude, std::size_t from = 0) {
    std::vector<std::int32_t> s(from + n, 0);
    for (std::size_t i = 0; i < n; ++i)
        s[from + i] =
            static_cast<std::int32_t>(std::sin(2 * kPi * hz * static_cast<double>(i) / 8000) * amplitude);
    return s;
}

// The longest run of consecutive samples standing at the same extreme value.
int longestFlatPeak(const std::vector<std::int16_t>& s, int atLeast) {
    int longest = 0, run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool flat = std::abs(s[i]) >= atLeast && i > 0 && s[i] == s[i - 1];
        run = flat ? run + 1 : 0;
        longest = std::max(longest, run + (flat ? 1 : 0));
    }
    return longest;
}

TEST(SoftLimiter, ALoneSoundPassesSampleForSampleEvenAtFullScale) {
    std::vector<std::int32_t> sum = tone(4000, 600, 32767.0);
    sum.insert(sum.end(), {32767, 32767, 32767, -32768, -32768, 0, 1, -1});
    const std::vector<std::int16_t> out = limited(sum);
    ASSERT_EQ(out.size(), sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        ASSERT_EQ(out[i], sum[i]) << "sample " << i;
}

TEST(SoftLimiter, AnOverlapBeyondFullScaleIsEasedInsteadOfClippedFlat) {
    // Two full-scale tones of different pitch, the second coming in half way: the old
    // saturation stood at +-32767 for runs of samples at every crest.
    std::vector<std::int32_t> sum = tone(8000, 600, 32760.0);
    const std::vector<std::int32_t> second = tone(3000, 700, 32760.0, 2000);
    for (std::size_t i = 0; i < second.size(); ++i)
        sum[i] += second[i];
    const std::vector<std::int16_t> out = limited(sum);

    EXPECT_LE(longestFlatPeak(out, 32000), 1);
    int loudest = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        loudest = std::max(loudest, std::abs(static_cast<int>(out[i])));
        // The shape stays: never a sign against the sum, never louder than it.
        ASSERT_LE(std::abs(static_cast<int>(out[i])), std::abs(sum[i])) << "sample " << i;
        if (out[i] != 0) {
            ASSERT_EQ(out[i] > 0, sum[i] > 0) << "sample " << i;
        }
    }
    EXPECT_GT(loudest, 30000); // limited, not silenced
    // Before the overlap (and its look-ahead) and once the gain has come back, the first tone
    // is untouched.
    for (std::size_t i = 0; i < 2000 - audio::SoftLimiter::kLookAhead; ++i)
        ASSERT_EQ(out[i], sum[i]) << "sample " << i;
    for (std::size_t i = 5000 + 4 * audio::SoftLimiter::kReleaseFromHalf; i < out.size(); ++i)
        ASSERT_EQ(out[i], sum[i]) << "sample " << i;
}

TEST(SoftLimiter, APeakRightAtTheStartOfABufferIsStillKeptInside16Bits) {
    // No look-ahead at all: the gain drops at once instead of easing, but never wraps.
    audio::SoftLimiter limiter;
    const std::vector<std::int32_t> sum = {60000, -70000, 40000, 100};
    std::vector<std::int16_t> out(sum.size());
    limiter.process(sum.data(), 4, 0, out.data());
    EXPECT_GT(out[0], 20000);
    EXPECT_LT(out[1], -30000); // the loudest of them sets the gain
    EXPECT_GT(out[2], 0);
    EXPECT_LT(limiter.gain(), 1.0);
}

} // namespace
