// Signal strength: a station drawn at an SNR comes out at that SNR, measured the way the
// program states it (tone power over the noise power in a 500 Hz band around the pitch).

#include "audio/sdl_decode.h"
#include "band/band_noise.h"
#include "band/band_power.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// Shared by the generator, the tone formula and the power measurement. If one of them used another
// rate, the tone would no longer lie in the 500 Hz band measured around the pitch.
constexpr double kRate = 8000.0;

struct StrengthCase {
    double snrDb;
    bool shaped;
    double pitchHz;
    // gtest prints a failing case's parameter through this operator; without it the struct would
    // show as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const StrengthCase& c) {
        return o << c.snrDb << " dB, " << (c.shaped ? "receiver" : "white") << " noise, " << c.pitchHz
                 << " Hz";
    }
};

class SignalStrength : public ::testing::TestWithParam<StrengthCase> {};

// The noise is measured alone, a sine is added to those same samples, and the sum is measured
// again; the difference of the two powers is the tone. At 6 dB the tone has 3.98 times the noise
// power, so the total is about 4.98 times the noise and (4.98 - 1) / 1 gives back 6 dB.
TEST_P(SignalStrength, MeasuredSnrIsTheDrawnOne) {
    const auto [snr, shaped, pitch] = GetParam();
    const double noisePower = 3000.0 * 3000.0 / 16.0; // about a recording's level
    // 30 s is 240000 samples, enough averaging to hold the noise estimate within the 0.3 dB
    // allowed below.
    const int n = static_cast<int>(kRate * 30);
    std::vector<float> noise(n);
    band::BandNoise(11, noisePower, shaped, kRate).generate(noise.data(), n);

    // This measured power, not the nominal one, sets the tone's amplitude and is subtracted later,
    // so a small level error of the generator does not leak into the SNR result.
    const double measuredNoise = band::noisePower500(noise.data(), noise.size(), pitch, kRate);
    EXPECT_NEAR(10.0 * std::log10(measuredNoise / noisePower), 0.0, 0.3)
        << "the noise is at its stated level";

    const double a = band::toneAmplitude(snr, measuredNoise);
    std::vector<float> sum(n);
    for (int i = 0; i < n; ++i)
        sum[i] =
            noise[i] + static_cast<float>(a * std::sin(2.0 * std::numbers::pi * pitch * i / kRate + 0.3));
    // The subtraction assumes that tone and noise powers simply add, which holds only on average.
    // It matters most for weak tones: at -10 dB the tone is a tenth of the noise, so a total read
    // 1% high already shifts the result by about 0.45 dB.
    const double total = band::noisePower500(sum.data(), sum.size(), pitch, kRate);
    const double measured = 10.0 * std::log10((total - measuredNoise) / measuredNoise);
    // A total at or below the noise power makes the logarithm NaN or minus infinity, and the
    // comparison then fails as it should.
    EXPECT_NEAR(measured, snr, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Snrs, SignalStrength,
                         ::testing::Values(StrengthCase{-10, false, 700}, StrengthCase{0, false, 500},
                                           StrengthCase{6, true, 600}, StrengthCase{15, true, 800},
                                           StrengthCase{25, true, 700}, StrengthCase{40, false, 900},
                                           StrengthCase{-5, true, 550}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so the sign is spelled out: {-10, false, 700} becomes
                             // "minus10dB_white_700". The casts drop fractions, so two cases that
                             // differ only after the decimal point would collide.
                             const auto& p = info.param;
                             return std::string(p.snrDb < 0 ? "minus" : "plus") +
                                    std::to_string(static_cast<int>(std::fabs(p.snrDb))) + "dB_" +
                                    (p.shaped ? "receiver" : "white") + "_" +
                                    std::to_string(static_cast<int>(p.pitchHz));
                         });

// The receiver-shaped noise is flat inside its 2.4 kHz pass band and falls off outside it.
TEST(BandNoise, ReceiverShapeIsATwoPointFourKilohertzPassBand) {
    // A full minute, because the bands read below are as narrow as 30 Hz and a short run would
    // scatter too much for the tolerances.
    const int n = static_cast<int>(kRate * 60);
    std::vector<float> noise(n);
    band::BandNoise(5, 1.0, true, kRate).generate(noise.data(), n);
    const band::Spectrum s = band::welch(noise.data(), noise.size(), kRate);
    // Band power relative to what flat noise of power 1.0 per 500 Hz would put there. From 350 to
    // 450 Hz that is 100 / 500 = 0.2, so a measured 0.2 reads as 0 dB.
    auto bandDb = [&](double lo, double hi) {
        return 10.0 * std::log10(s.bandPower(lo, hi) / ((hi - lo) / 500.0));
    };
    for (double f = 400.0; f <= 2000.0; f += 100.0)
        EXPECT_NEAR(bandDb(f - 50, f + 50), 0.0, 0.5) << f << " Hz";
    // The edges are read in 30 Hz slices centred on 250 and 2650 Hz, 2400 Hz apart, where the
    // power density should have fallen to half.
    EXPECT_NEAR(bandDb(235, 265), -3.0, 1.0) << "the lower edge";
    EXPECT_NEAR(bandDb(2635, 2665), -3.0, 1.0) << "the upper edge";
    // Below -15 dB means under about 3% of the pass band's power density.
    EXPECT_LT(bandDb(3300, 3500), -15.0);
    EXPECT_LT(bandDb(20, 80), -15.0);
}

// The same seed gives the same noise: a session can be reproduced.
TEST(BandNoise, SeedReproducesTheNoise) {
    std::vector<float> a(4000), b(4000), c(4000);
    band::BandNoise(42, 1.0, true).generate(a.data(), 4000);
    band::BandNoise(42, 1.0, true).generate(b.data(), 4000);
    band::BandNoise(43, 1.0, true).generate(c.data(), 4000);
    // Exact float equality is intended: a repeated seed has to give the same samples bit for bit,
    // not merely similar noise.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace

namespace {

// The two noise recordings, calibrated once by their band power around the pitch: a station
// drawn at an SNR over either stands at that SNR over the recording.
struct RecordingCase {
    const char* file;
    double snrDb;
    double pitchHz;
    friend std::ostream& operator<<(std::ostream& o, const RecordingCase& c) {
        return o << c.file << ", " << c.snrDb << " dB at " << c.pitchHz << " Hz";
    }
};

class RecordingStrength : public ::testing::TestWithParam<RecordingCase> {};

// A recording has no stated level, so its own power around the pitch is the reference both for the
// amplitude and for the check. The same recording can therefore have a different reference at 500
// and at 900 Hz.
TEST_P(RecordingStrength, MeasuredSnrOverTheRecordingIsTheDrawnOne) {
    const auto [file, snr, pitch] = GetParam();
    // Decoding to kRate is what lets sample i stand for the time i / kRate in the tone below.
    const auto pcm = audio::sdl::decodeWaveFile(QString::fromLatin1(file), static_cast<int>(kRate));
    ASSERT_TRUE(pcm.has_value()) << file;
    std::vector<float> noise(pcm->begin(), pcm->end());
    const double noisePower = band::noisePower500(noise.data(), noise.size(), pitch, kRate);
    // The result divides by this power, so a recording silent around the pitch has to stop the
    // test here.
    ASSERT_GT(noisePower, 0.0);

    const double a = band::toneAmplitude(snr, noisePower);
    std::vector<float> sum(noise.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] = noise[i] + static_cast<float>(a * std::sin(2.0 * std::numbers::pi * pitch * i / kRate));
    const double total = band::noisePower500(sum.data(), sum.size(), pitch, kRate);
    EXPECT_NEAR(10.0 * std::log10((total - noisePower) / noisePower), snr, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingStrength,
    ::testing::Values(RecordingCase{"Data/low.wav", 0, 500}, RecordingCase{"Data/low.wav", 10, 700},
                      RecordingCase{"Data/low.wav", 25, 900}, RecordingCase{"Data/hig.wav", -6, 600},
                      RecordingCase{"Data/hig.wav", 10, 800}, RecordingCase{"Data/hig.wav", 30, 500}),
    [](const auto& info) {
        const auto& p = info.param;
        // A path without "low" in it is labelled "hig", so a third recording would need its own
        // label here. {"Data/hig.wav", -6, 600} becomes "hig_minus6dB_600".
        return std::string(std::strstr(p.file, "low") ? "low" : "hig") + "_" +
               (p.snrDb < 0 ? "minus" : "plus") + std::to_string(static_cast<int>(std::fabs(p.snrDb))) +
               "dB_" + std::to_string(static_cast<int>(p.pitchHz));
    });

} // namespace
