// The CW filter measured from white noise through the receive chain: the ratio of the output's
// spectrum to the input's gives the response; its -3 dB points must lie the set width apart
// (within 5 %) around the pitch, and a width away from the pitch it must be 30 dB down.

#include "band/band_noise.h"
#include "band/band_power.h"
#include "band/cw_filter.h"
#include "band/receive_chain.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 8000.0;

struct FilterCase {
    int widthHz;
    double pitchHz;
    friend std::ostream& operator<<(std::ostream& o, const FilterCase& c) {
        return o << c.widthHz << " Hz at " << c.pitchHz << " Hz";
    }
};

class CwFilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CwFilterResponse, MeasuredEdgesAndStopBandMatchTheSetting) {
    const auto [width, pitch] = GetParam();
    band::Conditions c;
    c.filterOn = true;
    c.filterWidthHz = width;
    band::ReceiveChain chain(c, pitch, 1e9f, kRate);
    ASSERT_TRUE(chain.active());

    const int n = static_cast<int>(kRate * 40);
    std::vector<float> in(n);
    band::BandNoise(7, 1.0, false, kRate).generate(in.data(), n);
    std::vector<float> out = in;
    for (int at = 0; at < n; at += 64)
        chain.process(out.data() + at, std::min(64, n - at));

    const int segment = 8192; // 1 Hz bins: fine enough for a 150 Hz filter's skirts
    const band::Spectrum x = band::welch(in.data(), in.size(), kRate, segment);
    const band::Spectrum y = band::welch(out.data(), out.size(), kRate, segment);
    std::vector<double> db(x.psd.size());
    for (std::size_t k = 0; k < db.size(); ++k)
        db[k] = 10.0 * std::log10(y.psd[k] / x.psd[k]);
    auto at = [&](double hz) { return db[static_cast<std::size_t>(std::lround(hz / x.binHz))]; };
    // Where the response crosses a level, by linear interpolation between bins.
    auto crossing = [&](double level, int dir) {
        auto k = static_cast<std::size_t>(std::lround(pitch / x.binHz));
        while (k > 0 && k + 1 < db.size() && db[k] > level)
            k += dir;
        const std::size_t inner = k - dir;
        const double t = (db[inner] - level) / (db[inner] - db[k]);
        return (static_cast<double>(inner) + dir * t) * x.binHz;
    };

    double top = -1e9;
    for (double f = pitch - width / 2.0; f <= pitch + width / 2.0; f += x.binHz)
        top = std::max(top, at(f));
    EXPECT_NEAR(top, 0.0, 0.5) << "the pass band keeps a station's strength";
    const double lo = crossing(top - 3.0, -1);
    const double hi = crossing(top - 3.0, +1);
    EXPECT_NEAR(hi - lo, width, 0.05 * width) << "-3 dB points at " << lo << " and " << hi << " Hz";
    EXPECT_NEAR(0.5 * (lo + hi), pitch, 0.05 * width) << "centred on the pitch";

    // A width away from the pitch (the band twice as wide), where that frequency exists.
    for (double f : {pitch - width, pitch + width, pitch - 2.0 * width, pitch + 2.0 * width}) {
        if (f > 50.0) {
            EXPECT_LE(at(f), top - 30.0) << "at " << f << " Hz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, CwFilterResponse,
                         ::testing::Values(FilterCase{150, 600}, FilterCase{250, 500}, FilterCase{400, 800},
                                           FilterCase{500, 600}, FilterCase{700, 700}, FilterCase{1000, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.widthHz) + "Hz_at_" +
                                    std::to_string(static_cast<int>(info.param.pitchHz));
                         });

// A real filter rings: a tone switched off hard goes on sounding for a while through it, the
// longer the narrower the filter.
TEST(CwFilter, RingsAfterATone) {
    auto tail = [](int width) {
        band::CwFilter f(600.0, width, kRate);
        std::vector<float> s(8000, 0.0f);
        for (int i = 0; i < 800; ++i)
            s[i] = static_cast<float>(std::sin(2.0 * M_PI * 600.0 * i / kRate));
        f.process(s.data(), static_cast<int>(s.size()));
        // Samples after the tone's end still above -40 dB of its level.
        int last = 800;
        for (int i = 800; i < 8000; ++i)
            if (std::fabs(s[i]) > 0.01f) last = i;
        return last - 800;
    };
    const int narrow = tail(150);
    const int wide = tail(1000);
    EXPECT_GT(narrow, 0.02 * kRate) << "a 150 Hz filter rings for more than 20 ms";
    EXPECT_GT(narrow, 3 * wide);
}

// A tone at hz of amplitude a, through a filter of that width at that pitch; the last second.
std::vector<float> toneThrough(double hz, double pitchHz, int widthHz, double seconds = 2.0) {
    band::CwFilter filter(pitchHz, widthHz, kRate);
    std::vector<float> x(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(10000.0 *
                                  std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    filter.process(x.data(), static_cast<int>(x.size()));
    return {x.end() - static_cast<std::ptrdiff_t>(kRate), x.end()};
}

// The power at hz (a whole number of cycles in the second), Hann-windowed.
double powerAt(const std::vector<float>& x, double hz) {
    std::complex<double> sum = 0.0;
    const auto n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
        sum += w * static_cast<double>(x[i]) *
               std::polar(1.0, -2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate);
    }
    return std::norm(sum);
}

// The oscillator leaves no image of a tone mirrored about the pitch (at twice the pitch less the
// tone): 90 dB under the tone at least.
TEST(CwFilter, NoImageMirroredAboutThePitch) {
    for (const auto& [pitch, hz] : {std::pair{800.0, 700.0}, {600.0, 450.0}, {950.0, 1100.0}}) {
        const std::vector<float> y = toneThrough(hz, pitch, 1000);
        const double dbc = 10.0 * std::log10(powerAt(y, 2.0 * pitch - hz) / powerAt(y, hz));
        EXPECT_LE(dbc, -90.0) << hz << " Hz at a pitch of " << pitch;
        RecordProperty("image_dbc_" + std::to_string(static_cast<int>(pitch)) + "_" +
                           std::to_string(static_cast<int>(hz)),
                       std::to_string(dbc));
    }
}

// A 1000 Hz filter at a 400 Hz pitch reaches below 0 Hz: nothing down there folds back up. A
// tone at 50 Hz is 20 dB down and more, one at 200 Hz passes within a dB, as designed.
TEST(CwFilter, AWideFilterAtALowPitchFoldsNothingBackFromBelowZero) {
    const double pass = powerAt(toneThrough(400.0, 400.0, 1000), 400.0);
    const double low = powerAt(toneThrough(50.0, 400.0, 1000), 50.0);
    const double inBand = powerAt(toneThrough(200.0, 400.0, 1000), 200.0);
    EXPECT_LE(10.0 * std::log10(low / pass), -20.0);
    EXPECT_NEAR(10.0 * std::log10(inBand / pass),
                band::CwFilter(400.0, 1000, kRate).responseDb(200.0) -
                    band::CwFilter(400.0, 1000, kRate).responseDb(400.0),
                1.0);
    EXPECT_NEAR(10.0 * std::log10(inBand / pass), 0.0, 1.0);
    RecordProperty("fifty_hz_db", std::to_string(10.0 * std::log10(low / pass)));
}

} // namespace
