// Static measured from its sound: the crashes and clicks counted over ten minutes come at the
// set rate, and the static is the same whatever size of block the audio is taken in.

#include "band/qrn.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 8000.0;
constexpr double kNoisePower = 1e4; // the band noise's power in 500 Hz the level refers to

std::vector<float> staticSound(double perMinute, int block, double seconds) {
    band::Qrn qrn(perMinute, 20.0, kNoisePower, 2024, kRate);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
    for (std::size_t at = 0; at < out.size(); at += block)
        qrn.addTo(out.data() + at, static_cast<int>(std::min<std::size_t>(block, out.size() - at)));
    return out;
}

// Onsets: a 2 ms window far louder than the 8 ms before it, and above the band noise's level;
// the rising edge of one crash counts once (nothing new within 20 ms).
int countOnsets(const std::vector<float>& s) {
    const int w = 16;
    std::vector<double> rms;
    for (std::size_t at = 0; at + w <= s.size(); at += w) {
        double p = 0.0;
        for (int i = 0; i < w; ++i)
            p += static_cast<double>(s[at + i]) * s[at + i];
        rms.push_back(std::sqrt(p / w));
    }
    const double floor = std::sqrt(kNoisePower * (kRate / 2.0) / 500.0); // the noise's deviation
    int onsets = 0;
    for (std::size_t k = 4; k < rms.size(); ++k) {
        double before = 0.0;
        for (std::size_t j = k - 4; j < k; ++j)
            before = std::max(before, rms[j]);
        if (rms[k] > floor && rms[k] > 4.0 * before) {
            ++onsets;
            k += 10;
        }
    }
    return onsets;
}

struct RateCase {
    double perMinute;
    int block;
    friend std::ostream& operator<<(std::ostream& o, const RateCase& c) {
        return o << c.perMinute << " per minute, " << c.block << " frames";
    }
};

class QrnRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(QrnRate, TenMinutesHoldTheSetRate) {
    const auto [perMinute, block] = GetParam();
    const auto sound = staticSound(perMinute, block, 600.0);
    const int onsets = countOnsets(sound);
    EXPECT_NEAR(onsets / 10.0, perMinute, 0.2 * perMinute);
    RecordProperty("onsets", onsets);
}

INSTANTIATE_TEST_SUITE_P(Rates, QrnRate,
                         ::testing::Values(RateCase{10, 64}, RateCase{10, 128}, RateCase{30, 64},
                                           RateCase{30, 128}, RateCase{60, 64}, RateCase{60, 128}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.perMinute)) + "_per_minute_" +
                                    std::to_string(info.param.block) + "_frames";
                         });

TEST(Qrn, SameStaticForEveryBlockSize) {
    const auto a = staticSound(30, 64, 60.0);
    EXPECT_EQ(a, staticSound(30, 128, 60.0));
    EXPECT_EQ(a, staticSound(30, 1, 60.0));
    EXPECT_EQ(a, staticSound(30, 1000, 60.0));
}

// Crashes rise sharply and die away within 50-300 ms: the sound of a crash is loud for a short
// while only, and between events there is silence.
TEST(Qrn, CrashesAreShortAndDecay) {
    const auto s = staticSound(10, 64, 120.0);
    const double floor = std::sqrt(kNoisePower * (kRate / 2.0) / 500.0);
    std::size_t loud = 0;
    double peak = 0.0;
    for (float v : s) {
        loud += std::fabs(v) > floor ? 1 : 0;
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    }
    // 20 crashes at most 0.3 s long, most of each far under its peak.
    EXPECT_LT(static_cast<double>(loud) / kRate, 20 * 0.3);
    EXPECT_GT(loud, 0u);
    // Peaks about 20 dB (±6) over the noise, with a Gaussian's crest.
    EXPECT_GT(peak, 5.0 * floor);
    EXPECT_LT(peak, 5.0 * 20.0 * floor);
}

TEST(Qrn, NoneAtRateZero) {
    const auto s = staticSound(0, 64, 30.0);
    for (float v : s)
        ASSERT_EQ(v, 0.0f);
}

} // namespace
