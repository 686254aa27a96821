// A station drawn at an SNR is heard at that SNR, over each band noise: measured from what the
// mixer renders, the tone's power over the noise power in a 500 Hz band around its pitch.
// And the receiver's filter measured from white noise through it.

#include "receiver_fixture.h"

#include "audio/sdl_decode.h"
#include "band/band_power.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace receiver_test;

constexpr double kPitch = 650.0;

struct StrengthCase {
    const char* noise; // a recording, or "synth"
    double snrDb;
    friend std::ostream& operator<<(std::ostream& o, const StrengthCase& c) {
        return o << c.noise << " at " << c.snrDb << " dB";
    }
};

class HeardStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(HeardStrength, MeasuredSnrIsTheDrawnOne) {
    const auto [noiseName, snr] = GetParam();
    const bool synth = std::string(noiseName) == "synth";
    audio::Receiver receiver;
    receiver.conditions.snrOn = true;
    receiver.conditions.synthNoise = synth;
    receiver.pitchHz = kPitch;
    receiver.seed = 21;
    std::shared_ptr<const std::vector<std::int16_t>> recording;
    if (!synth) {
        auto decoded = audio::sdl::decodeWaveFile(QString(noiseName), kRate);
        ASSERT_TRUE(decoded) << noiseName;
        recording = std::make_shared<const std::vector<std::int16_t>>(std::move(*decoded));
    }
    // The whole loop of a recording (15 s), measured with the station and without.
    const std::int64_t n = recording ? static_cast<std::int64_t>(recording->size()) : 15 * kRate;
    auto render = [&](bool station) {
        audio::VoiceMixer mixer(kRate, 64);
        mixer.setReceiver(receiver);
        mixer.setNoise(recording); // none: the synthetic noise alone
        const std::optional<double> noise = mixer.bandNoisePower500(kPitch);
        EXPECT_TRUE(noise);
        const double rendered = 10000.0;
        const auto gain = static_cast<float>(band::toneAmplitude(snr, noise.value_or(1.0)) / rendered);
        if (station) mixer.schedule(tone(kPitch, rendered, n), 0, audio::Reception{nullptr, gain});
        return std::make_pair(toFloat(capture(mixer, n, 64)), noise.value_or(0.0));
    };
    const auto [quiet, stated] = render(false);
    const auto [heard, stated2] = render(true);
    const double noisePower = band::noisePower500(quiet.data(), quiet.size(), kPitch);
    EXPECT_NEAR(10.0 * std::log10(noisePower / stated), 0.0, 0.3) << "the stated band noise is what is heard";
    const double total = band::noisePower500(heard.data(), heard.size(), kPitch);
    const double measured = 10.0 * std::log10((total - noisePower) / noisePower);
    EXPECT_NEAR(measured, snr, 1.0);
    RecordProperty("measured_centi_dB", static_cast<int>(std::lround(measured * 100.0)));
}

INSTANTIATE_TEST_SUITE_P(Noises, HeardStrength,
                         ::testing::Values(StrengthCase{"synth", -5.0}, StrengthCase{"synth", 10.0},
                                           StrengthCase{"synth", 25.0}, StrengthCase{"Data/low.wav", 0.0},
                                           StrengthCase{"Data/low.wav", 12.0},
                                           StrengthCase{"Data/hig.wav", 6.0},
                                           StrengthCase{"Data/hig.wav", 25.0}),
                         [](const auto& info) {
                             std::string name = info.param.noise;
                             name = name == "synth" ? name : name.substr(5, 3);
                             return name + (info.param.snrDb < 0 ? "_minus" : "_plus") +
                                    std::to_string(static_cast<int>(std::fabs(info.param.snrDb))) + "dB";
                         });

struct FilterCase {
    double pitchHz;
    int widthHz;
    friend std::ostream& operator<<(std::ostream& o, const FilterCase& c) {
        return o << c.widthHz << " Hz wide at " << c.pitchHz << " Hz";
    }
};

class HeardFilter : public ::testing::TestWithParam<FilterCase> {};

// The synthetic noise is white before the filter; what comes out is the filter's response.
TEST_P(HeardFilter, WhiteNoiseThroughTheChainShowsTheFiltersEdges) {
    const auto [pitch, width] = GetParam();
    audio::Receiver receiver;
    receiver.conditions.synthNoise = true;
    receiver.conditions.filterOn = true;
    receiver.conditions.filterWidthHz = width;
    receiver.pitchHz = pitch;
    receiver.seed = 4;
    audio::VoiceMixer mixer(kRate, 128);
    mixer.setReceiver(receiver);
    mixer.setNoise(nullptr); // the noise plays: the synthetic noise in place of a recording
    const std::vector<float> out = toFloat(capture(mixer, 90 * kRate, 128), 4096);
    const band::Spectrum s = band::welch(out.data(), out.size(), kRate, 4096);
    const double input = audio::kSynthNoisePower500 / band::kSnrBandHz; // per hertz, white
    // The response in dB, smoothed over +-8 Hz.
    auto responseDb = [&](double hz) {
        return 10.0 * std::log10(s.bandPower(hz - 8.0, hz + 8.0) / 16.0 / input);
    };
    // Out from the pitch to the first frequency 3 dB down, to a tenth of a hertz.
    auto edge = [&](double direction) {
        double f = pitch;
        while (responseDb(f) > -3.0 && std::fabs(f - pitch) < width)
            f += direction * 0.1;
        return f;
    };
    const double low = edge(-1.0), high = edge(+1.0);
    EXPECT_NEAR(high - low, width, 0.05 * width) << "-3 dB at " << low << " and " << high << " Hz";
    EXPECT_NEAR((high + low) / 2.0, pitch, 0.05 * width) << "centred on the pitch";
    EXPECT_NEAR(responseDb(pitch), 0.0, 1.0) << "the pass band passes the noise as it is";
    if (pitch - width > 50.0) {
        EXPECT_LE(responseDb(pitch - width), -30.0) << "a width below the pitch";
    }
    EXPECT_LE(responseDb(pitch + width), -30.0) << "a width above the pitch";
    RecordProperty("measured_width_dHz", static_cast<int>(std::lround((high - low) * 10.0)));
}

INSTANTIATE_TEST_SUITE_P(Widths, HeardFilter,
                         ::testing::Values(FilterCase{600.0, 500}, FilterCase{700.0, 150},
                                           FilterCase{800.0, 300}, FilterCase{900.0, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.widthHz) + "Hz_at_" +
                                    std::to_string(static_cast<int>(info.param.pitchHz));
                         });

} // namespace
