// The receiver's AGC: a loud station is brought down to the reference before its first sample
// leaves the look-ahead, a weak one is left alone (only delayed), and the gain comes back over
// about 200 ms once the loud one stops, after the hang time when one is set.

#include "band/agc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 8000.0;

std::vector<float> tone(double amplitude, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 700.0 * i / kRate));
    return s;
}

double peak(const std::vector<float>& s, double from, double to) {
    double p = 0.0;
    for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i)
        p = std::max(p, static_cast<double>(std::fabs(s[i])));
    return p;
}

TEST(Agc, WeakSignalPassesUnchanged) {
    band::Agc agc(1000.0f);
    auto s = tone(500.0, 1.0);
    const auto before = s;
    agc.process(s.data(), static_cast<int>(s.size()));
    const auto d = static_cast<std::size_t>(agc.delay());
    EXPECT_EQ(d, 24u) << "3 ms late";
    EXPECT_TRUE(std::equal(s.begin() + static_cast<std::ptrdiff_t>(d), s.end(), before.begin()));
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(d),
                            [](float v) { return v == 0.0f; }));
}

TEST(Agc, LoudSignalIsHeldToTheReferenceAfterAFastAttack) {
    band::Agc agc(1000.0f);
    auto s = tone(10000.0, 1.0);
    for (std::size_t at = 0; at < s.size(); at += 64)
        agc.process(s.data() + at, 64);
    EXPECT_NEAR(peak(s, 0.02, 1.0), 1000.0, 20.0) << "within 20 ms at the reference";
    // The look-ahead: even the first cycle out is held (within 1 dB, 12 %).
    EXPECT_LT(peak(s, 0.0, 0.02), 1000.0 * std::pow(10.0, 1.0 / 20.0));
    EXPECT_GT(peak(s, 0.003, 0.005), 900.0);
}

TEST(Agc, GainRecoversOverAboutTwoHundredMilliseconds) {
    band::Agc agc(1000.0f);
    auto loud = tone(10000.0, 0.5);
    agc.process(loud.data(), static_cast<int>(loud.size()));
    auto weak = tone(500.0, 1.5);
    agc.process(weak.data(), static_cast<int>(weak.size()));
    // Right after the loud one the weak station is pushed down (the envelope is still high) ...
    EXPECT_LT(peak(weak, 0.004, 0.05), 250.0); // after the loud one's last 3 ms
    EXPECT_LT(peak(weak, 0.1, 0.15), 400.0) << "still recovering at 100 ms";
    // ... and back at its own level once the envelope has fallen under the reference:
    // 0.2 s * ln(10000 / 1000) = 0.46 s.
    EXPECT_NEAR(peak(weak, 0.6, 1.5), 500.0, 10.0);
}

// With a hang time the gain stays down that long after a loud signal, then recovers as before.
TEST(Agc, AHangTimeHoldsTheGainDownFirst) {
    for (double hang : {0.0, 0.3}) {
        band::Agc agc(1000.0f, kRate, hang);
        auto loud = tone(10000.0, 0.5);
        agc.process(loud.data(), static_cast<int>(loud.size()));
        auto weak = tone(500.0, 2.0);
        agc.process(weak.data(), static_cast<int>(weak.size()));
        // Held at a tenth for the hang time; back at its own level by 0.46 s after it.
        if (hang > 0.0) {
            EXPECT_LT(peak(weak, 0.25, 0.29), 60.0) << "held";
        } else {
            EXPECT_GT(peak(weak, 0.25, 0.29), 150.0) << "recovering";
        }
        EXPECT_NEAR(peak(weak, hang + 0.6, 2.0), 500.0, 10.0) << hang;
    }
}

} // namespace
