// Static measured from its sound: the crashes and clicks counted over ten minutes come at the
// set rate, and the static is the same whatever size of block the audio is taken in.

#include "band/band_noise.h"
#include "band/band_power.h"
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

// The crashes heard in static alone: each begins after at least 50 ms of silence (a crash's
// strokes and impulses lie closer than that); its start and its peak.
struct Crash {
    std::size_t at;
    double peak;
};

std::vector<Crash> crashesOf(const std::vector<float>& s) {
    std::vector<Crash> crashes;
    std::size_t quiet = 1u << 30;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double v = std::fabs(static_cast<double>(s[i]));
        if (v == 0.0) {
            ++quiet;
            continue;
        }
        if (quiet >= static_cast<std::size_t>(kRate / 20)) crashes.push_back({i, 0.0});
        quiet = 0;
        crashes.back().peak = std::max(crashes.back().peak, v);
    }
    return crashes;
}

struct RateCase {
    double perMinute;
    int block;
    friend std::ostream& operator<<(std::ostream& o, const RateCase& c) {
        return o << c.perMinute << " per minute, " << c.block << " frames";
    }
};

class QrnRate : public ::testing::TestWithParam<RateCase> {};

// Crashes come in flurries, so ten minutes may hold half as many again or half as few: an hour
// holds the rate within a quarter. The counter hears a crash from its first stroke on (a 2 ms
// window far louder than before it) to silence; at 60 a minute a flurry's crashes run into each
// other and are heard as fewer, longer ones.
TEST_P(QrnRate, AnHourHoldsTheSetRate) {
    const auto [perMinute, block] = GetParam();
    const auto sound = staticSound(perMinute, block, 3600.0);
    const auto heard = static_cast<double>(crashesOf(sound).size());
    EXPECT_NEAR(heard / 60.0, perMinute, 0.25 * perMinute);
    EXPECT_GT(countOnsets(sound), 0);
    RecordProperty("crashes", std::to_string(heard));
}

INSTANTIATE_TEST_SUITE_P(Rates, QrnRate,
                         ::testing::Values(RateCase{5, 64}, RateCase{5, 128}, RateCase{10, 64},
                                           RateCase{10, 128}, RateCase{30, 64}, RateCase{30, 128}),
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
    // Peaks well over the noise, and under the loudest a crash may be: 20 dB over its level, with
    // an impulse's crest (its power packed into a few samples, 15 dB) and a Gaussian's (14 dB).
    EXPECT_GT(peak, 5.0 * floor);
    EXPECT_LT(peak, floor * std::pow(10.0, (20.0 + 20.0 + 15.0 + 6.0 + 14.0) / 20.0));
}

TEST(Qrn, NoneAtRateZero) {
    const auto s = staticSound(0, 64, 30.0);
    for (float v : s)
        ASSERT_EQ(v, 0.0f);
}

// A storm's crashes come in flurries: the gaps between them vary more than a Poisson process's
// (coefficient of variation 1), while an hour of them keeps the set rate; and their loudness is
// heavy-tailed, the weakest and the loudest crash of an hour 40 dB apart and more.
TEST(Qrn, CrashesComeInClustersWithHeavyTailedAmplitudes) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        band::Qrn qrn(10.0, 20.0, kNoisePower, seed, kRate);
        std::vector<float> s(static_cast<std::size_t>(3600 * kRate), 0.0f);
        qrn.addTo(s.data(), static_cast<int>(s.size()));
        const std::vector<Crash> crashes = crashesOf(s);
        ASSERT_GT(crashes.size(), 100u);
        double sum = 0.0, squares = 0.0, lo = 1e300, hi = 0.0;
        for (std::size_t k = 1; k < crashes.size(); ++k) {
            const double gap = static_cast<double>(crashes[k].at - crashes[k - 1].at) / kRate;
            sum += gap;
            squares += gap * gap;
        }
        for (const Crash& c : crashes) {
            lo = std::min(lo, c.peak);
            hi = std::max(hi, c.peak);
        }
        const double n = static_cast<double>(crashes.size() - 1);
        const double mean = sum / n;
        const double cv = std::sqrt(squares / n - mean * mean) / mean;
        const double spanDb = 20.0 * std::log10(hi / lo);
        EXPECT_GE(cv, 1.2) << "seed " << seed;
        EXPECT_GE(spanDb, 40.0) << "seed " << seed;
        EXPECT_NEAR(static_cast<double>(crashes.size()) / 60.0, 10.0, 2.0) << "seed " << seed;
        RecordProperty("cv_seed_" + std::to_string(seed), std::to_string(cv));
        RecordProperty("span_db_seed_" + std::to_string(seed), std::to_string(spanDb));
        RecordProperty("per_minute_seed_" + std::to_string(seed),
                       std::to_string(static_cast<double>(crashes.size()) / 60.0));
    }
}

// With the CW filter off the static goes through the receiver's 2.4 kHz pass band as the band
// noise does: above it, it falls off at least as far under its own level in the pass band.
TEST(Qrn, ThroughTheReceiversPassBandNoBrighterThanTheNoise) {
    const std::size_t n = static_cast<std::size_t>(600 * kRate);
    std::vector<float> staticSound(n, 0.0f), noise(n, 0.0f);
    band::Qrn qrn(30.0, 20.0, kNoisePower, 5, kRate, true);
    qrn.addTo(staticSound.data(), static_cast<int>(n));
    band::BandNoise(6, kNoisePower, true, kRate).generate(noise.data(), static_cast<int>(n));
    auto aboveOverIn = [](const std::vector<float>& x) {
        const band::Spectrum sp = band::welch(x.data(), x.size(), kRate);
        return 10.0 * std::log10(sp.bandPower(3000.0, 3900.0) / sp.bandPower(500.0, 2400.0));
    };
    const double staticDb = aboveOverIn(staticSound);
    const double noiseDb = aboveOverIn(noise);
    EXPECT_LE(staticDb, noiseDb + 1.0);
    EXPECT_LT(staticDb, -20.0);
    RecordProperty("static_above_pass_band_db", std::to_string(staticDb));
    RecordProperty("noise_above_pass_band_db", std::to_string(noiseDb));
}

} // namespace
