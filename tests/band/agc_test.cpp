// The receiver's AGC: a loud station is brought down to the reference within a few ms, a weak
// one is left alone, and the gain comes back over about 200 ms once the loud one stops.

#include "band/agc.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(s, before);
}

TEST(Agc, LoudSignalIsHeldToTheReferenceAfterAFastAttack) {
    band::Agc agc(1000.0f);
    auto s = tone(10000.0, 1.0);
    for (std::size_t at = 0; at < s.size(); at += 64)
        agc.process(s.data() + at, 64);
    EXPECT_NEAR(peak(s, 0.02, 1.0), 1000.0, 20.0) << "within 20 ms at the reference";
    EXPECT_LT(peak(s, 0.01, 0.02), 1100.0) << "the attack is over within 10 ms";
    EXPECT_GT(peak(s, 0.0, 0.001), 5000.0) << "the first ms gets through: the attack is not instant";
}

TEST(Agc, GainRecoversOverAboutTwoHundredMilliseconds) {
    band::Agc agc(1000.0f);
    auto loud = tone(10000.0, 0.5);
    agc.process(loud.data(), static_cast<int>(loud.size()));
    auto weak = tone(500.0, 1.5);
    agc.process(weak.data(), static_cast<int>(weak.size()));
    // Right after the loud one the weak station is pushed down (the envelope is still high) ...
    EXPECT_LT(peak(weak, 0.0, 0.05), 250.0);
    EXPECT_LT(peak(weak, 0.1, 0.15), 400.0) << "still recovering at 100 ms";
    // ... and back at its own level once the envelope has fallen under the reference:
    // 0.2 s * ln(10000 / 1000) = 0.46 s.
    EXPECT_NEAR(peak(weak, 0.6, 1.5), 500.0, 10.0);
}

} // namespace
