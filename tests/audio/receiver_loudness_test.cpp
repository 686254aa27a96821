// Loudness between presets: what the operator hears while listening, a station in the middle of
// the preset's strength range over the band noise (and the preset's static), comes out within
// 3 dB of every other preset's and of the clean band's (a station keyed at amplitude 10000 over
// silence), so that switching presets never jumps the volume by more.

#include "receiver_fixture.h"

#include "band/band_power.h"
#include "band/conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <ostream>

namespace {

using namespace receiver_test;

// Keyed 42 % of the time: 60 ms marks every 143 ms, with 4 ms raised-cosine edges.
std::vector<std::int16_t> keyedCall(double hz, double amplitude, std::int64_t n) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(n), 0);
    const int mark = kRate * 60 / 1000, every = kRate * 143 / 1000, edge = kRate * 4 / 1000;
    for (std::int64_t i = 0; i < n; ++i) {
        const int k = static_cast<int>(i % every);
        if (k >= mark) continue;
        const int e = std::min(k, mark - 1 - k);
        const double shape = e >= edge ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * e / edge);
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(
            amplitude * shape * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
    }
    return s;
}

double loudnessDb(const band::Conditions& c) {
    audio::Receiver receiver;
    receiver.conditions = c;
    if (!c.clean()) receiver.conditions.synthNoise = true; // "Эфир: Выкл."
    receiver.pitchHz = 600.0;
    receiver.seed = 5;
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setReceiver(receiver);
    const std::int64_t n = 20 * kRate;
    float gain = 1.0f;
    if (c.snrOn)
        gain = static_cast<float>(
            band::toneAmplitude((c.snrMinDb + c.snrMaxDb) / 2.0, *mixer.bandNoisePower500(600.0)) / 10000.0);
    mixer.schedule(keyedCall(600.0, 10000.0, n), 0, audio::Reception{nullptr, gain});
    const std::vector<std::int16_t> out = capture(mixer, n, 64);
    double p = 0.0;
    for (std::int64_t i = kRate; i < n; ++i)
        p += static_cast<double>(out[static_cast<std::size_t>(i)]) * out[static_cast<std::size_t>(i)];
    return 10.0 * std::log10(p / static_cast<double>(n - kRate) / (32768.0 * 32768.0));
}

TEST(PresetLoudness, SwitchingPresetsMovesTheVolumeByThreeDecibelsAtMost) {
    double lo = 1e9, hi = -1e9;
    for (const band::Preset& p : band::presets()) {
        const double db = loudnessDb(p.conditions);
        lo = std::min(lo, db);
        hi = std::max(hi, db);
        RecordProperty("dbfs_" + std::to_string(&p - band::presets().data()), std::to_string(db));
    }
    EXPECT_LE(hi - lo, 3.0) << "from " << lo << " to " << hi << " dBFS";
    RecordProperty("spread_db", std::to_string(hi - lo));
}

} // namespace
