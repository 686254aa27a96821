// The noise blanker measured from what comes out of the receive chain: the static's energy
// through the CW filter down by 20 dB and more, and its cost, the start of each element of a
// station 30 dB over the noise, within a tenth of the element.

#include "band/band_noise.h"
#include "band/band_power.h"
#include "band/qrn.h"
#include "band/receive_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

constexpr double kRate = 8000.0;
constexpr double kNoise = 3.0e5; // the band noise's power in 500 Hz
constexpr double kPitch = 600.0;

band::Conditions receiver(bool blanker) {
    band::Conditions c;
    c.filterOn = true;
    c.filterWidthHz = 500;
    c.noiseBlanker = blanker;
    return c;
}

std::vector<float> through(std::vector<float> x, bool blanker) {
    band::ReceiveChain chain(receiver(blanker), kPitch, 16384.0f, kRate);
    for (std::size_t at = 0; at < x.size(); at += 64)
        chain.process(x.data() + at, static_cast<int>(std::min<std::size_t>(64, x.size() - at)));
    return x;
}

double energy(const std::vector<float>& x, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    double e = 0.0;
    const std::size_t end = std::min(to, x.size());
    for (std::size_t i = from; i < end; ++i)
        e += static_cast<double>(x[i]) * x[i];
    return e;
}

std::vector<float> noise(std::size_t n) {
    std::vector<float> x(n);
    band::BandNoise(11, kNoise, false, kRate).generate(x.data(), static_cast<int>(n));
    return x;
}

// Static at the storm's level and over it (under it, more of its weaker impulses stay under the
// blanker's threshold: at 10 dB it takes them down by some 14 dB).
TEST(NoiseBlanker, TakesTheStaticDownByTwentyDecibels) {
    for (double levelDb : {20.0, 30.0}) {
        const std::size_t n = static_cast<std::size_t>(120 * kRate);
        const std::vector<float> band = noise(n);
        std::vector<float> stormy = band;
        band::Qrn(30.0, levelDb, kNoise, 4, kRate).addTo(stormy.data(), static_cast<int>(n));
        // What the static changes in the sound, sample by sample (blanked, the band noise lost in
        // its gaps counts too).
        auto change = [&](bool blanker) {
            const std::vector<float> a = through(stormy, blanker), b = through(band, blanker);
            double e = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                e += static_cast<double>(a[i] - b[i]) * (a[i] - b[i]);
            return e;
        };
        const double off = change(false), on = change(true);
        ASSERT_GT(on, 0.0);
        const double downDb = 10.0 * std::log10(off / on);
        EXPECT_GE(downDb, 20.0) << "static " << levelDb << " dB over the noise";
        RecordProperty("static_down_db_at_" + std::to_string(static_cast<int>(levelDb)),
                       std::to_string(downDb));
    }
}

// A call at 30 WPM (a 40 ms dot), 30 dB over the noise, with 4 ms raised-cosine edges.
TEST(NoiseBlanker, ChopsAStrongStationsElementsByATenthAtMost) {
    const int dot = static_cast<int>(0.040 * kRate), edge = static_cast<int>(0.004 * kRate);
    const int pattern[] = {3, 1, 3, 1, 1, 3, 1, 3, 3, 1, 1, 1, 3}; // marks in dots
    std::vector<std::pair<std::size_t, std::size_t>> marks;
    std::size_t at = static_cast<std::size_t>(0.2 * kRate);
    for (int m : pattern) {
        marks.emplace_back(at, at + static_cast<std::size_t>(m * dot));
        at += static_cast<std::size_t>((m + 1) * dot);
    }
    const std::size_t n = at + static_cast<std::size_t>(0.2 * kRate);
    std::vector<float> x = noise(n);
    const double a = band::toneAmplitude(30.0, kNoise);
    for (const auto& [from, to] : marks)
        for (std::size_t i = from; i < to; ++i) {
            const auto k = static_cast<int>(std::min(i - from, to - 1 - i));
            const double shape = k >= edge ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * k / edge);
            x[i] += static_cast<float>(a * shape * std::sin(2.0 * std::numbers::pi * kPitch * i / kRate));
        }
    const std::vector<float> plain = through(x, false), blanked = through(x, true);
    double worst = 0.0;
    for (const auto& [from, to] : marks) {
        const std::size_t lo = from - static_cast<std::size_t>(0.01 * kRate);
        const std::size_t hi = to + static_cast<std::size_t>(0.01 * kRate);
        const double chopped = 1.0 - energy(blanked, lo, hi) / energy(plain, lo, hi);
        worst = std::max(worst, chopped);
    }
    EXPECT_LE(worst, 0.10);
    RecordProperty("worst_element_chopped", std::to_string(worst));
}

// Band noise alone, with neither static nor signals, passes the blanker all but untouched.
TEST(NoiseBlanker, LeavesTheBandNoiseAlone) {
    const std::vector<float> band = noise(static_cast<std::size_t>(30 * kRate));
    const double lossDb = 10.0 * std::log10(energy(through(band, false)) / energy(through(band, true)));
    EXPECT_LT(lossDb, 0.1);
}

} // namespace
