// With a clean receiver (the start-up state) the mixer sounds exactly as it always did: the
// same samples, whether sounds are marked received or not. The expectations were rendered by
// the mixer as it was before the receiver existed, from this same fixture. A pile-up's callers
// together stay under full scale; one caller alone and the sidetone come out as rendered.

#include "receiver_fixture.h"

#include "audio/sound.h"
#include "band/fading.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <memory>

namespace {

using namespace receiver_test;

// A sound the fixture plays: a keyed-looking tone (integer ramps), at a place, received or not.
struct Placed {
    std::int64_t at;
    double hz;
    int amplitude;
    int length;
    bool received;
};

std::vector<std::int16_t> keyed(double hz, int amplitude, int length) {
    std::vector<std::int16_t> s = tone(hz, amplitude, length);
    const int ramp = 40;
    for (int i = 0; i < ramp && i < length; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(s[static_cast<std::size_t>(i)] * i / ramp);
        s[static_cast<std::size_t>(length - 1 - i)] =
            static_cast<std::int16_t>(s[static_cast<std::size_t>(length - 1 - i)] * i / ramp);
    }
    return s;
}

// A recording of noise that does not fill whole periods (it loops mid-period).
std::shared_ptr<const std::vector<std::int16_t>> noiseRecording() {
    auto r = std::make_shared<std::vector<std::int16_t>>(3001);
    std::uint32_t x = 12345;
    for (auto& v : *r) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::int16_t>(static_cast<std::int32_t>(x >> 16) - 32768);
    }
    return r;
}

std::uint64_t fnv1a(const std::vector<std::int16_t>& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t v : s) {
        const auto u = static_cast<std::uint16_t>(v);
        for (int b = 0; b < 2; ++b) {
            h ^= (u >> (8 * b)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Voices alone, overlapping (the limiter at work where two loud ones meet), noise looping,
// paused, resumed, replaced and played to its end without looping.
std::vector<std::int16_t> renderFixture(int period) {
    audio::VoiceMixer mixer(kRate, period);
    audio::Receiver clean;
    clean.pitchHz = 700.0;
    mixer.setReceiver(clean);
    const auto path = std::make_shared<band::Fading>(band::PathSetting{0.5, 0.0}, band::PathSetting{}, 3);
    const Placed sounds[] = {
        {100, 600, 12000, 4000, true},   {2500, 750, 30000, 3000, false}, {3000, 520, 30000, 2500, true},
        {9000, 880, 8000, 700, false},   {9350, 640, 20000, 5000, true},  {20000, 700, 32767, 6000, false},
        {21000, 710, 32767, 3000, true}, {31999, 900, 5000, 97, false},
    };
    std::vector<std::int16_t> out;
    auto run = [&](std::int64_t samples) {
        const std::vector<std::int16_t> part = capture(mixer, samples, period);
        out.insert(out.end(), part.begin(), part.end());
    };
    mixer.setNoise(noiseRecording());
    for (const Placed& p : sounds) {
        std::optional<audio::Reception> reception;
        if (p.received) reception = audio::Reception{path, 0.37f};
        mixer.schedule(keyed(p.hz, p.amplitude, p.length), p.at, reception);
    }
    run(8000);
    mixer.stopNoise();
    run(1000);
    mixer.playNoise();
    run(15000);
    mixer.setNoiseLoop(false);
    mixer.setNoise(noiseRecording());
    run(9000);
    return out;
}

struct CleanCase {
    int period;
    std::uint64_t hash;
};

class CleanReceiver : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanReceiver, SoundsSampleForSampleAsBefore) {
    const auto [period, hash] = GetParam();
    const std::vector<std::int16_t> out = renderFixture(period);
    ASSERT_EQ(out.size(), 33000u);
    EXPECT_EQ(fnv1a(out), hash) << "period " << period;
}

INSTANTIATE_TEST_SUITE_P(Periods, CleanReceiver,
                         ::testing::Values(CleanCase{64, 0x91fa6c9434797ccfull},
                                           CleanCase{128, 0x91fa6c9434797ccfull}),
                         [](const auto& info) { return "period" + std::to_string(info.param.period); });

} // namespace

namespace {

// A call as the trainer's tone generator renders it.
std::vector<std::int16_t> rendered(const char* text, int wpm, int pitch, int volume) {
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    SoundBld::Sound sound;
    const QString t = QString::fromLatin1(text);
    sound.SoundGen(t, static_cast<std::int32_t>(t.size()), 1200.0 / wpm, pitch,
                   static_cast<std::int16_t>(volume), 4);
    return capture.plays().at(0).samples;
}

int atFullScale(const std::vector<std::int16_t>& s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](std::int16_t v) { return v >= 32767 || v <= -32768; }));
}

// One CQ to a pile-up of six on a clean band: the callers (each twice, at the trainer's loudest
// and quieter, 100 to 800 ms after the CQ) stay under full scale together, still loud.
TEST(CleanPileUp, SixCallersStayUnderFullScale) {
    audio::VoiceMixer mixer(kRate, 64);
    const char* const calls[] = {"UA3ABC UA3ABC", "DL1XYZ DL1XYZ", "RA9QQ RA9QQ",
                                 "OH2BH OH2BH",   "K1ABC K1ABC",   "SP5MNO SP5MNO"};
    const int volumes[] = {32767, 32767, 27000, 21845, 16000, 10922};
    const std::vector<std::int16_t> cq = rendered("CQ TEST UA1AAA", 30, 600, 20000);
    mixer.schedule(cq, 400);
    const std::int64_t cqEnd = 400 + static_cast<std::int64_t>(cq.size());
    for (int k = 0; k < 6; ++k) {
        std::vector<std::int16_t> call = rendered(calls[k], 26 + 2 * k, 500 + 30 * k, volumes[k]);
        mixer.schedule(std::move(call), cqEnd + (100 + 130 * k) * kRate / 1000,
                       audio::Reception{nullptr, 1.0f, true});
    }
    const std::vector<std::int16_t> out = capture(mixer, 7 * kRate + kRate / 2, 64);
    EXPECT_EQ(atFullScale(out), 0);
    int loudest = 0;
    for (std::int16_t v : out)
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    EXPECT_GT(loudest, 30000) << "held down to one station's loudest, not further";
}

// A caller alone, at the trainer's loudest, and the sidetone over nothing received: both come out
// exactly as rendered.
TEST(CleanPileUp, ALoneCallerAndTheSidetoneAreUnchanged) {
    const std::vector<std::int16_t> call = rendered("UA3ABC UA3ABC", 30, 600, 32767);
    const std::vector<std::int16_t> own = rendered("5NN 001", 30, 700, 32767);
    audio::VoiceMixer mixer(kRate, 64);
    mixer.schedule(call, 300, audio::Reception{nullptr, 1.0f, true});
    const std::int64_t ownAt = 300 + static_cast<std::int64_t>(call.size()) + 500;
    mixer.schedule(own, ownAt);
    const std::vector<std::int16_t> out =
        capture(mixer, ownAt + static_cast<std::int64_t>(own.size()) + 1000, 64);
    EXPECT_TRUE(std::equal(call.begin(), call.end(), out.begin() + 300));
    EXPECT_TRUE(std::equal(own.begin(), own.end(), out.begin() + ownAt));
}

} // namespace
