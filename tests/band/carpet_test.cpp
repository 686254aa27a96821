// The carpet of weak signals measured from its sound over the band noise: as many distinct
// signals heard in the 2 kHz around the operator's pitch as the density set (within 20 %), one
// of them zero-beat with the operator, all weak, and the same sound whatever the block size.

#include "band/band_noise.h"
#include "band/band_power.h"
#include "band/carpet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

constexpr double kRate = 8000.0;
constexpr double kNoise = 3.0e5;
constexpr double kPitch = 1200.0;

std::vector<float> carpetSound(int signals, int block, double seconds, bool noise = true) {
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> s(n, 0.0f);
    if (noise) band::BandNoise(3, kNoise, false, kRate).generate(s.data(), static_cast<int>(n));
    band::Carpet carpet(signals, kPitch, kNoise, 8, kRate);
    for (std::size_t at = 0; at < n; at += static_cast<std::size_t>(block))
        carpet.addTo(s.data() + at,
                     static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), n - at)));
    return s;
}

// Spectral peaks in the 2 kHz around the pitch: the highest within 18 Hz either side, 10 dB and
// more over the span's median (the noise), and no keying sideband (15 dB and more under a peak
// within 45 Hz).
std::vector<double> heardSignals(const std::vector<float>& s) {
    const band::Spectrum sp = band::welch(s.data(), s.size(), kRate, 4096);
    const auto lo = static_cast<std::size_t>((kPitch - 1000.0) / sp.binHz);
    const auto hi = static_cast<std::size_t>((kPitch + 1000.0) / sp.binHz);
    std::vector<double> span(sp.psd.begin() + static_cast<std::ptrdiff_t>(lo),
                             sp.psd.begin() + static_cast<std::ptrdiff_t>(hi));
    std::nth_element(span.begin(), span.begin() + static_cast<std::ptrdiff_t>(span.size() / 2), span.end());
    const double floor = span[span.size() / 2];
    const auto reach = static_cast<std::size_t>(18.0 / sp.binHz);
    const auto around = static_cast<std::size_t>(45.0 / sp.binHz);
    std::vector<double> peaks;
    for (std::size_t k = lo; k < hi; ++k) {
        if (sp.psd[k] < 10.0 * floor) continue;
        bool highest = true, sideband = false;
        for (std::size_t j = k - reach; j <= k + reach && highest; ++j)
            highest = j == k || sp.psd[j] < sp.psd[k];
        for (std::size_t j = k - around; j <= k + around; ++j)
            sideband = sideband || sp.psd[j] > 31.6 * sp.psd[k];
        if (highest && !sideband) peaks.push_back(static_cast<double>(k) * sp.binHz);
    }
    return peaks;
}

TEST(Carpet, TheSignalsHeardAreTheDensitySet) {
    for (int density : {4, 10, 16, 25, 30}) {
        const std::vector<double> heard = heardSignals(carpetSound(density, 64, 90.0));
        EXPECT_NEAR(static_cast<double>(heard.size()), density, 0.2 * density) << density << " set";
        RecordProperty("heard_of_" + std::to_string(density), static_cast<int>(heard.size()));
    }
    EXPECT_TRUE(heardSignals(carpetSound(0, 64, 10.0)).empty());
}

TEST(Carpet, OneZeroBeatWithTheOperatorTheRestApartAndWeak) {
    band::Carpet carpet(16, kPitch, kNoise, 8, kRate);
    const std::vector<double> p = carpet.pitches();
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ(std::count(p.begin(), p.end(), kPitch), 1);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_LE(std::fabs(p[i] - kPitch), 1000.0);
        for (std::size_t j = i + 1; j < p.size(); ++j)
            EXPECT_GE(std::fabs(p[i] - p[j]), 40.0);
    }
    // Weak: keyed at most 12 dB over the noise in 500 Hz (a tone's peak amplitude).
    const std::vector<float> alone = carpetSound(1, 64, 60.0, false);
    const float peak = *std::max_element(alone.begin(), alone.end());
    EXPECT_LE(peak, band::toneAmplitude(12.0, kNoise) * 1.001);
    EXPECT_GT(peak, 0.0f);
}

TEST(Carpet, SameSoundForEveryBlockSize) {
    const auto a = carpetSound(10, 64, 20.0, false);
    EXPECT_EQ(a, carpetSound(10, 1, 20.0, false));
    EXPECT_EQ(a, carpetSound(10, 1000, 20.0, false));
}

} // namespace
