// Path fading measured from the faded sound of a steady tone: the path gain is recovered from
// the output's analytic signal, and its spread and the depth of its fades compared with the
// setting.

#include "band/fading.h"

#include <complex>
#include <liquid/liquid.h>

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 8000.0;
constexpr double kPitch = 700.0;

// The path gain over `seconds` of a unit tone through the path, one value per sample.
std::vector<std::complex<float>> recoveredGain(band::PathSetting qsb, band::PathSetting flutter,
                                               double seconds, std::uint64_t seed) {
    band::Fading path(qsb, flutter, seed, kRate);
    firhilbf hilbert = firhilbf_create(12, 60.0f);
    const auto n = static_cast<std::int64_t>(seconds * kRate);
    std::vector<std::complex<float>> gain;
    gain.reserve(static_cast<std::size_t>(n));
    std::vector<float> block(256);
    const double w = 2.0 * std::numbers::pi * kPitch / kRate;
    for (std::int64_t at = 0; at < n; at += 256) {
        for (int i = 0; i < 256; ++i)
            block[i] = static_cast<float>(std::cos(w * static_cast<double>(at + i)));
        path.process(block.data(), 256);
        for (int i = 0; i < 256; ++i) {
            std::complex<float> a;
            firhilbf_r2c_execute(hilbert, block[i], &a);
            const double phase = -w * static_cast<double>(at + i);
            gain.push_back(a * std::complex<float>(static_cast<float>(std::cos(phase)),
                                                   static_cast<float>(std::sin(phase))));
        }
    }
    firhilbf_destroy(hilbert);
    gain.erase(gain.begin(), gain.begin() + 200); // the transformers' start
    return gain;
}

// The spread (two-sigma width of the Doppler spectrum) from the scattered part's correlation at
// a lag: for a Gaussian spectrum, R(t) / R(0) = exp(-2 pi^2 s^2 t^2).
double measuredSpread(const std::vector<std::complex<float>>& g, double expectedSpread) {
    std::complex<double> mean = 0.0;
    for (auto v : g)
        mean += std::complex<double>(v);
    mean /= static_cast<double>(g.size());
    const double sigma = expectedSpread / 2.0;
    const auto lag =
        static_cast<std::size_t>(std::max(1.0, std::round(kRate / (2.0 * std::numbers::pi * sigma))));
    double r0 = 0.0, d = 0.0;
    for (std::size_t i = 0; i + lag < g.size(); ++i) {
        const std::complex<double> a = std::complex<double>(g[i]) - mean;
        const std::complex<double> b = std::complex<double>(g[i + lag]) - mean;
        r0 += std::norm(a);
        d += std::norm(b - a);
    }
    const double rho = 1.0 - d / (2.0 * r0);
    const double t = static_cast<double>(lag) / kRate;
    return 2.0 * std::sqrt(-std::log(rho) / (2.0 * std::numbers::pi * std::numbers::pi * t * t));
}

struct SpreadCase {
    double spreadHz;
    bool flutter;
    double seconds;
    friend std::ostream& operator<<(std::ostream& o, const SpreadCase& c) {
        return o << c.spreadHz << " Hz " << (c.flutter ? "flutter" : "QSB") << " over " << c.seconds << " s";
    }
};

class FadingSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(FadingSpread, MeasuredSpreadIsTheSetOne) {
    const auto [spread, flutter, seconds] = GetParam();
    const band::PathSetting path{spread, 0.0};
    const auto g = flutter ? recoveredGain({}, path, seconds, 3) : recoveredGain(path, {}, seconds, 3);
    const double measured = measuredSpread(g, spread);
    EXPECT_NEAR(measured, spread, 0.2 * spread);
    RecordProperty("measured_spread_mHz", static_cast<int>(std::lround(measured * 1000.0)));
}

INSTANTIATE_TEST_SUITE_P(Spreads, FadingSpread,
                         ::testing::Values(SpreadCase{0.1, false, 1800}, SpreadCase{0.5, false, 600},
                                           SpreadCase{2.0, false, 300}, SpreadCase{10.0, true, 60},
                                           SpreadCase{40.0, true, 30}),
                         [](const auto& info) {
                             return std::string(info.param.flutter ? "flutter_" : "qsb_") +
                                    std::to_string(static_cast<int>(info.param.spreadHz * 100)) + "cHz";
                         });

// The chance that a Rician envelope's power is below x times its mean (power 1):
// the integral of the Rice density up to sqrt(x).
double ricianBelow(double k, double x) {
    const int steps = 20000;
    const double top = std::sqrt(x);
    double sum = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double r = (i + 0.5) * top / steps;
        const double pdf = 2.0 * (k + 1.0) * r * std::exp(-k - (k + 1.0) * r * r) *
                           std::cyl_bessel_i(0.0, 2.0 * r * std::sqrt(k * (k + 1.0)));
        sum += pdf * top / steps;
    }
    return sum;
}

class FadingDepth : public ::testing::TestWithParam<double> {};

TEST_P(FadingDepth, TimeInDeepFadesMatchesTheRicianK) {
    const double k = GetParam();
    const auto g = recoveredGain({1.0, k}, {}, 1200, 9);
    double mean = 0.0;
    for (auto v : g)
        mean += std::norm(v);
    mean /= static_cast<double>(g.size());
    EXPECT_NEAR(mean, 1.0, 0.1) << "the path keeps the station's mean strength";
    std::size_t deep = 0;
    for (auto v : g)
        deep += std::norm(v) <= 0.1 * mean ? 1 : 0;
    const double fraction = static_cast<double>(deep) / static_cast<double>(g.size());
    EXPECT_NEAR(fraction, ricianBelow(k, 0.1), 0.02) << "time at least 10 dB under the mean";
    RecordProperty("deep_fade_permille", static_cast<int>(std::lround(fraction * 1000.0)));
    RecordProperty("theory_permille", static_cast<int>(std::lround(ricianBelow(k, 0.1) * 1000.0)));
}

INSTANTIATE_TEST_SUITE_P(RicianK, FadingDepth, ::testing::Values(0.0, 1.0, 3.0),
                         [](const auto& info) {
                             // Appended, not "K" + …: GCC 12 at -O3 warns (-Wrestrict) on the latter.
                             std::string name = "K";
                             name += std::to_string(static_cast<int>(info.param));
                             return name;
                         });

// The path is the station's, not a sound's: it runs on through the gaps between transmissions
// and does not depend on how the sound is cut into blocks.
TEST(Fading, PathRunsOnAcrossTransmissionsAndBlocks) {
    const band::PathSetting qsb{0.5, 0.0}, flutter{20.0, 1.0};
    const int n = 8000;
    std::vector<float> tone(n);
    for (int i = 0; i < n; ++i)
        tone[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 600.0 * i / kRate));

    // One path hearing silence sounded as zeros, one skipping it, one in odd blocks.
    band::Fading a(qsb, flutter, 77), b(qsb, flutter, 77), c(qsb, flutter, 77);
    std::vector<float> x = tone, y = tone, z = tone, silence(12345, 0.0f);
    a.process(silence.data(), static_cast<int>(silence.size()));
    a.process(x.data(), n);
    b.skip(static_cast<std::int64_t>(silence.size()));
    b.process(y.data(), n);
    for (int s = 0; s < 12345;) {
        const int len = std::min(100, 12345 - s);
        c.skip(len);
        s += len;
    }
    for (int at = 0; at < n; at += 64)
        c.process(z.data() + at, std::min(64, n - at));
    EXPECT_EQ(x, y);
    EXPECT_EQ(x, z);

    // And a path that did not wait is somewhere else in its fading.
    band::Fading d(qsb, flutter, 77);
    std::vector<float> w = tone;
    d.process(w.data(), n);
    EXPECT_NE(w, x);
}

// A steady path gives the sound back as it is, delay() samples late: what the mixer relies on to
// put a faded sound exactly where it was placed.
TEST(Fading, ASteadyPathGivesTheSoundBackItsDelayLate) {
    band::Fading steady({}, {}, 1);
    const int n = 2000, d = band::Fading::delay();
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i)
        x[i] = y[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 640.0 * i / kRate));
    steady.process(y.data(), n);
    float worst = 0.0f;
    for (int i = 100; i + d < n; ++i)
        worst = std::max(worst, std::fabs(y[i + d] - x[i]));
    EXPECT_LT(worst, 1e-3f);
}

// A station heard in short pieces minutes apart: the path, advanced over each long silence at a
// bounded cost, still fades with its own statistics (its mean strength, its time in deep fades).
TEST(Fading, LongSilencesLeaveThePathInItsStatistics) {
    const double k = 0.0;
    band::Fading path({2.0, k}, {}, 12); // 24,000 Doppler steps in each silence
    firhilbf hilbert = firhilbf_create(12, 60.0f);
    const int piece = 4000;
    const double w = 2.0 * std::numbers::pi * kPitch / kRate;
    double power = 0.0;
    std::size_t deep = 0, count = 0;
    std::vector<float> block(piece);
    std::vector<std::complex<float>> gains;
    for (int p = 0; p < 600; ++p) {
        for (int i = 0; i < piece; ++i)
            block[i] = static_cast<float>(std::cos(w * i));
        path.process(block.data(), piece);
        path.skip(5 * 60 * static_cast<std::int64_t>(kRate)); // five minutes of silence
        gains.clear();
        for (int i = 0; i < piece; ++i) {
            std::complex<float> a;
            firhilbf_r2c_execute(hilbert, block[i], &a);
            if (i >= 200) gains.push_back(a);
        }
        for (auto g : gains) {
            power += std::norm(g);
            ++count;
        }
        for (auto g : gains)
            deep += std::norm(g) <= 0.1 ? 1 : 0;
    }
    firhilbf_destroy(hilbert);
    power /= static_cast<double>(count);
    EXPECT_NEAR(power, 1.0, 0.1);
    EXPECT_NEAR(static_cast<double>(deep) / static_cast<double>(count), ricianBelow(k, 0.1), 0.03);
}

} // namespace
