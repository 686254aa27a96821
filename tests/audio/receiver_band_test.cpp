// The band as the mixer renders it: a station's path fading its sounds where they lie and running
// on between them, static at its rate whatever the period, the sidetone outside the receiver,
// and a receiver changed while the callback runs.

#include "receiver_fixture.h"

#include "band/band_power.h"
#include "band/conditions.h"
#include "band/fading.h"

#include <gtest/gtest.h>
#include <liquid/liquid.h>

#include <atomic>
#include <complex>
#include <numbers>
#include <ostream>
#include <thread>

namespace {

using namespace receiver_test;

// Fading on and nothing else: the received stream is summed as floats, with no chain at all.
audio::Receiver fadingOnly() {
    audio::Receiver r;
    r.conditions.qsbShare = 1.0;
    return r;
}

// The station's sounds come out of its path exactly where they were placed, and the path runs on
// through the silence between them: the same as a path that heard the gap as zeros. So too when
// each sound is handed over only after the last one is done with, and the path is advanced over
// the silence by the thread handing it over.
TEST(ReceivedPath, FadesTheSoundsInPlaceAndRunsOnBetweenThem) {
    for (const auto& [period, oneByOne] : {std::pair{64, false}, {128, false}, {64, true}, {128, true}}) {
        const band::PathSetting qsb{0.8, 0.0}, flutter{15.0, 1.0};
        audio::VoiceMixer mixer(kRate, period);
        mixer.setReceiver(fadingOnly());
        auto path = std::make_shared<band::Fading>(qsb, flutter, 5);
        const std::int64_t starts[] = {1000, 9000, 9000 + 3 * kRate};
        const std::vector<std::int16_t> sound = tone(620.0, 9000.0, 4000);
        const std::int64_t n = 9000 + 4 * kRate;
        std::vector<std::int16_t> out;
        for (std::size_t k = 0; k < std::size(starts); ++k) {
            mixer.schedule(sound, starts[k], audio::Reception{path, 0.5f});
            if (!oneByOne) continue;
            // On to a quarter of a second before the next one (the last: to the end).
            const std::int64_t until = k + 1 == std::size(starts) ? n : starts[k + 1] - kRate / 4;
            const std::vector<std::int16_t> part =
                capture(mixer, (until - static_cast<std::int64_t>(out.size())) / period * period, period);
            out.insert(out.end(), part.begin(), part.end());
        }
        if (!oneByOne) out = capture(mixer, n, period);
        ASSERT_GE(static_cast<std::int64_t>(out.size()), n - period);

        // The same path by hand: the sounds at their places, zeros between them, read one
        // Hilbert delay ahead so that what comes out is aligned with what went in.
        band::Fading reference(qsb, flutter, 5);
        const int delay = band::Fading::delay();
        std::vector<float> in(static_cast<std::size_t>(n + delay), 0.0f);
        for (std::int64_t at : starts)
            for (std::size_t i = 0; i < sound.size(); ++i)
                in[static_cast<std::size_t>(at) + i] += 0.5f * static_cast<float>(sound[i]);
        std::vector<float> expected(in.begin() + delay, in.end());
        reference.process(expected.data(), static_cast<int>(n));
        int mismatches = 0;
        for (std::int64_t i = 0; i < std::min<std::int64_t>(n, static_cast<std::int64_t>(out.size())); ++i)
            mismatches += out[static_cast<std::size_t>(i)] !=
                          static_cast<std::int16_t>(std::lrint(expected[static_cast<std::size_t>(i)]));
        EXPECT_EQ(mismatches, 0) << "period " << period << (oneByOne ? ", handed over one by one" : "");
        // Nothing before the first sound but the transformer's reach, a delay ahead of it.
        EXPECT_TRUE(
            std::all_of(out.begin(), out.begin() + 1000 - delay, [](std::int16_t v) { return v == 0; }));
        EXPECT_NE(out[1000 + 2000], 0);
    }
}

// A new station's path made where an old one's was starts where the stream first feeds it, not
// where the old one had got to: a path is known by its owner, not by its address.
TEST(ReceivedPath, ANewPathWhereAnOldOneWasStartsWhereItIsFed) {
    const band::PathSetting qsb{0.8, 0.0}, flutter{15.0, 1.0};
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setReceiver(fadingOnly());
    const std::vector<std::int16_t> sound = tone(620.0, 9000.0, 4000);
    // Both paths in one block of memory, as the allocator often gives a freed one out again.
    alignas(band::Fading) static unsigned char block[sizeof(band::Fading)];
    auto inBlock = [&](std::uint64_t seed) {
        return std::shared_ptr<band::Fading>(new (block) band::Fading(qsb, flutter, seed),
                                             [](band::Fading* f) { f->~Fading(); });
    };
    auto old = inBlock(5);
    const band::Fading* address = old.get();
    std::weak_ptr<band::Fading> watch = old;
    mixer.schedule(sound, 1000, audio::Reception{std::move(old), 0.5f});
    capture(mixer, 8000, 64);
    mixer.schedule(tone(900.0, 100.0, 1), 7000); // lets go of the sound the callback is done with
    ASSERT_TRUE(watch.expired());

    auto path = inBlock(6);
    ASSERT_EQ(path.get(), address);
    const std::int64_t at = 8000 + 2 * kRate;
    mixer.schedule(sound, at, audio::Reception{path, 0.5f});
    const std::vector<std::int16_t> out = capture(mixer, 3 * kRate, 64);

    // The path is fed from the first region its sound is in the mixer for: the one after the
    // look-ahead kept from the last render, one Hilbert delay ahead.
    const std::int64_t fedFrom = 8000 + audio::SoftLimiter::kLookAhead;
    const int delay = band::Fading::delay();
    band::Fading reference(qsb, flutter, 6);
    std::vector<float> in(static_cast<std::size_t>(3 * kRate), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i)
        in[static_cast<std::size_t>(at - fedFrom - delay) + i] = 0.5f * static_cast<float>(sound[i]);
    reference.process(in.data(), static_cast<int>(in.size()));
    int mismatches = 0;
    for (std::int64_t p = at; p < at + static_cast<std::int64_t>(sound.size()); ++p)
        mismatches += out[static_cast<std::size_t>(p - 8000)] !=
                      static_cast<std::int16_t>(std::lrint(in[static_cast<std::size_t>(p - fedFrom)]));
    EXPECT_EQ(mismatches, 0);
}

// A received sound handed over after the callback has rendered ahead over its place starts just
// after what was rendered, whole, instead of losing its beginning; over a path, a path's delay
// later still.
TEST(ReceivedPath, ALateSoundIsMovedWholeBehindWhatWasRenderedAhead) {
    for (bool faded : {false, true}) {
        audio::VoiceMixer mixer(kRate, 64);
        mixer.setReceiver(fadingOnly());
        std::vector<std::int16_t> out = capture(mixer, 64, 64); // rendered up to 64 + look-ahead
        std::shared_ptr<band::Fading> path;
        if (faded) path = std::make_shared<band::Fading>(band::PathSetting{}, band::PathSetting{}, 1);
        const std::vector<std::int16_t> sound = tone(600.0, 8000.0, 800);
        mixer.schedule(sound, 64, audio::Reception{path, 1.0f});
        const std::vector<std::int16_t> rest = capture(mixer, 2000, 64);
        out.insert(out.end(), rest.begin(), rest.end());
        const std::size_t start = 64 + audio::SoftLimiter::kLookAhead + (faded ? band::Fading::delay() : 0);
        if (!faded) {
            EXPECT_TRUE(
                std::equal(sound.begin(), sound.end(), out.begin() + static_cast<std::ptrdiff_t>(start)));
            EXPECT_TRUE(std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(start),
                                    [](std::int16_t v) { return v == 0; }));
        } else {
            // A steady path (no spread) gives the sound back as it is, but for float rounding.
            int worst = 0;
            for (std::size_t i = 0; i < sound.size(); ++i)
                worst = std::max(worst, std::abs(out[start + i] - sound[i]));
            EXPECT_LE(worst, 1) << "the whole sound, from its first sample";
        }
    }
}

// The whole receiver, with every part on, renders the same stream in periods of 64 and of 128
// frames: what is rendered ahead is heard once, not rendered twice.
TEST(ReceivedStream, IsTheSameWhateverThePeriod) {
    audio::Receiver receiver;
    receiver.conditions = band::presets()[4].conditions; // "Аврора"
    receiver.conditions.qrnPerMinute = 30.0;
    receiver.pitchHz = 620.0;
    receiver.seed = 3;
    std::vector<std::int16_t> heard[2];
    for (int i = 0; i < 2; ++i) {
        const int period = 64 << i;
        audio::VoiceMixer mixer(kRate, period);
        mixer.setReceiver(receiver);
        mixer.setNoise(std::make_shared<const std::vector<std::int16_t>>(tone(450.0, 3000.0, 3001)));
        auto path =
            std::make_shared<band::Fading>(band::PathSetting{0.4, 1.0}, band::PathSetting{20.0, 0.0}, 6);
        for (int k = 0; k < 6; ++k) {
            mixer.schedule(tone(640.0, 6000.0, 3000), 1000 + 7000 * k, audio::Reception{path, 0.7f});
            mixer.schedule(tone(600.0, 4000.0, 1500), 4500 + 7000 * k);
        }
        heard[i] = capture(mixer, 48000, period);
    }
    EXPECT_TRUE(heard[0] == heard[1]);
}

// The chance that a Rician envelope's power is below x times its mean (power 1).
double ricianBelow(double k, double x) {
    const int steps = 20000;
    const double top = std::sqrt(x);
    double sum = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double r = (i + 0.5) * top / steps;
        sum += 2.0 * (k + 1.0) * r * std::exp(-k - (k + 1.0) * r * r) *
               std::cyl_bessel_i(0.0, 2.0 * r * std::sqrt(k * (k + 1.0))) * top / steps;
    }
    return sum;
}

struct FadeCase {
    double spreadHz;
    double k;
    int minutes;
    friend std::ostream& operator<<(std::ostream& o, const FadeCase& c) {
        return o << c.spreadHz << " Hz, K " << c.k << ", " << c.minutes << " min";
    }
};

class HeardFading : public ::testing::TestWithParam<FadeCase> {};

// A steady tone received over a faded path for many minutes: its gain recovered from the sound,
// the spread from the gain's correlation at a lag (R(t) / R(0) = exp(-2 pi^2 s^2 t^2) for a
// Gaussian Doppler spectrum of two-sigma width 2 s), and the time in deep fades against theory.
TEST_P(HeardFading, SpreadAndDepthAreTheSetOnes) {
    const auto [spread, k, minutes] = GetParam();
    const double pitch = 700.0, amplitude = 8000.0;
    const std::int64_t n = static_cast<std::int64_t>(minutes) * 60 * kRate;
    audio::VoiceMixer mixer(kRate, 128);
    mixer.setReceiver(fadingOnly());
    auto path = std::make_shared<band::Fading>(band::PathSetting{spread, k}, band::PathSetting{}, 17);
    mixer.schedule(tone(pitch, amplitude, n), 0, audio::Reception{path, 1.0f});
    const std::vector<std::int16_t> out = capture(mixer, n, 128);

    // The gain at 100 per second: the analytic signal mixed down by the pitch, averaged over 10 ms.
    firhilbf hilbert = firhilbf_create(12, 60.0f);
    const int block = kRate / 100;
    const double w = 2.0 * std::numbers::pi * pitch / kRate;
    std::vector<std::complex<double>> g;
    std::complex<double> acc = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        std::complex<float> a;
        firhilbf_r2c_execute(hilbert, static_cast<float>(out[static_cast<std::size_t>(i)]) / amplitude, &a);
        acc += std::complex<double>(a) * std::polar(1.0, -w * static_cast<double>(i));
        if ((i + 1) % block == 0) {
            g.push_back(acc / static_cast<double>(block));
            acc = 0.0;
        }
    }
    firhilbf_destroy(hilbert);
    g.erase(g.begin(), g.begin() + 10);

    std::complex<double> mean = 0.0;
    double power = 0.0;
    for (auto v : g) {
        mean += v;
        power += std::norm(v);
    }
    mean /= static_cast<double>(g.size());
    power /= static_cast<double>(g.size());
    EXPECT_NEAR(power, 1.0, 0.15) << "the path keeps the station's strength on average";

    const double sigma = spread / 2.0;
    const auto lag =
        static_cast<std::size_t>(std::max(1.0, std::round(100.0 / (2.0 * std::numbers::pi * sigma))));
    double r0 = 0.0, d = 0.0;
    for (std::size_t i = 0; i + lag < g.size(); ++i) {
        const auto a = g[i] - mean, b = g[i + lag] - mean;
        r0 += std::norm(a);
        d += std::norm(b - a);
    }
    const double rho = 1.0 - d / (2.0 * r0);
    const double t = static_cast<double>(lag) / 100.0;
    const double measured =
        2.0 * std::sqrt(-std::log(rho) / (2.0 * std::numbers::pi * std::numbers::pi * t * t));
    EXPECT_NEAR(measured, spread, 0.2 * spread) << "the fading spread";

    std::size_t deep = 0;
    for (auto v : g)
        deep += std::norm(v) <= 0.1 * power ? 1 : 0;
    const double fraction = static_cast<double>(deep) / static_cast<double>(g.size());
    EXPECT_NEAR(fraction, ricianBelow(k, 0.1), 0.025) << "time at least 10 dB below the mean";
    RecordProperty("measured_spread_mHz", static_cast<int>(std::lround(measured * 1000.0)));
    RecordProperty("deep_fade_permille", static_cast<int>(std::lround(fraction * 1000.0)));
    RecordProperty("theory_permille", static_cast<int>(std::lround(ricianBelow(k, 0.1) * 1000.0)));
}

INSTANTIATE_TEST_SUITE_P(Paths, HeardFading,
                         ::testing::Values(FadeCase{1.0, 0.0, 20}, FadeCase{2.0, 2.0, 10},
                                           FadeCase{0.3, 0.0, 40}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.spreadHz * 100)) + "cHz_K" +
                                    std::to_string(static_cast<int>(info.param.k));
                         });

// Static alone (no band noise): its crashes and clicks counted from the sound, one for each
// start after a quiet spell.
int countEvents(const std::vector<std::int16_t>& s) {
    int events = 0, quiet = 1 << 30;
    for (std::int16_t v : s) {
        if (v != 0) {
            if (quiet >= kRate / 20) ++events;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return events;
}

// Ten minutes of static at two rates, rendered in periods of 64 and of 128 frames: the same
// sound either way, and the crashes at the set rate.
TEST(HeardStatic, EventsComeAtTheSetRateWhateverThePeriod) {
    for (double perMinute : {6.0, 20.0}) {
        audio::Receiver receiver;
        receiver.conditions.qrnPerMinute = perMinute;
        receiver.conditions.qrnLevelDb = 0.0;
        receiver.seed = 99;
        std::vector<std::int16_t> heard[2];
        for (int i = 0; i < 2; ++i) {
            const int period = i == 0 ? 64 : 128;
            audio::VoiceMixer mixer(kRate, period);
            mixer.setReceiver(receiver);
            heard[i] = capture(mixer, 10 * 60 * kRate, period);
            const int events = countEvents(heard[i]);
            // Crashes come in flurries: ten minutes hold the rate within 40 % (an hour, within a
            // quarter: see the static's own tests).
            EXPECT_NEAR(events, 10.0 * perMinute, 0.4 * 10.0 * perMinute)
                << perMinute << " a minute, period " << period;
            RecordProperty("events_" + std::to_string(static_cast<int>(perMinute)) + "_per_min_period_" +
                               std::to_string(period),
                           events);
        }
        EXPECT_TRUE(heard[0] == heard[1]) << "the static does not depend on the period";
    }
}

// The operator's own sound goes round the receiver: with a filter, AGC, synthetic noise and
// static on, it adds itself to what is heard, unchanged, sample for sample.
TEST(Sidetone, PassesTheReceiverUntouched) {
    audio::Receiver receiver;
    receiver.conditions.filterOn = true;
    receiver.conditions.filterWidthHz = 250;
    receiver.conditions.agcOn = true;
    receiver.conditions.synthNoise = true;
    receiver.conditions.qrnPerMinute = 30.0;
    receiver.pitchHz = 600.0;
    const std::vector<std::int16_t> sidetone = tone(900.0, 9000.0, 6000);
    std::vector<std::int16_t> heard[2];
    for (int withSidetone = 0; withSidetone < 2; ++withSidetone) {
        audio::VoiceMixer mixer(kRate, 64);
        mixer.setReceiver(receiver);
        mixer.setNoise(nullptr);
        mixer.schedule(tone(600.0, 3000.0, 20000), 500, audio::Reception{nullptr, 1.0f});
        if (withSidetone) mixer.schedule(sidetone, 4000);
        heard[withSidetone] = capture(mixer, 24000, 64);
    }
    int mismatches = 0;
    for (std::size_t i = 0; i < heard[0].size(); ++i) {
        const int own = i >= 4000 && i < 4000 + sidetone.size() ? sidetone[i - 4000] : 0;
        mismatches += heard[1][i] - heard[0][i] != own;
    }
    EXPECT_EQ(mismatches, 0);
}

// A station at +40 dB, the top of the strength range: with the AGC it is held to the AGC's
// reference (the band noise's sharpest peaks ride on it by a few per cent), half of full scale;
// without, the receiver's headroom keeps it under full scale. Either way the soft limiter has
// nothing to do.
TEST(ReceiverAgc, HoldsALoudStationWellWithinFullScale) {
    for (bool agc : {true, false}) {
        audio::Receiver receiver;
        receiver.conditions.synthNoise = true;
        receiver.conditions.snrOn = true;
        receiver.conditions.snrMinDb = receiver.conditions.snrMaxDb = 40.0;
        receiver.conditions.agcOn = agc;
        audio::VoiceMixer mixer(kRate, 64);
        mixer.setReceiver(receiver);
        mixer.setNoise(nullptr);
        const double a = band::toneAmplitude(40.0, *mixer.bandNoisePower500(700.0));
        mixer.schedule(tone(700.0, 10000.0, 2 * kRate), 800,
                       audio::Reception{nullptr, static_cast<float>(a / 10000.0)});
        const std::vector<std::int16_t> out = capture(mixer, 3 * kRate, 64);
        int peak = 0;
        for (std::size_t i = 800 + kRate / 20; i < 800 + 2 * kRate; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(out[i])));
        if (agc) {
            EXPECT_LE(peak, 1.1 * audio::VoiceMixer::kAgcReference)
                << "the noise's peaks ride on it by a few per cent";
            EXPECT_GE(peak, 0.9 * audio::VoiceMixer::kAgcReference);
        } else {
            EXPECT_LT(peak, 31000) << "under full scale: the limiter stays out";
            EXPECT_GT(peak, 20000) << "and loud";
        }
        RecordProperty(agc ? "peak_agc" : "peak_no_agc", peak);
    }
}

// The AGC looks ahead: the first cycles of every element of a +40 dB station come out no louder
// than the rest of it (within 1 dB), through the CW filter and the band noise.
TEST(ReceiverAgc, NoOvershootAtTheStartOfAnElement) {
    audio::Receiver receiver;
    receiver.conditions.synthNoise = true;
    receiver.conditions.filterOn = true;
    receiver.conditions.snrOn = true;
    receiver.conditions.agcOn = true;
    receiver.pitchHz = 700.0;
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setReceiver(receiver);
    mixer.setNoise(nullptr);
    const double a = band::toneAmplitude(40.0, *mixer.bandNoisePower500(700.0));
    // Dashes of 120 ms with 4 ms raised-cosine edges, 200 ms apart (time for the gain to recover).
    const int mark = kRate * 120 / 1000, edge = kRate * 4 / 1000, gap = kRate / 5;
    std::vector<std::int16_t> call;
    for (int e = 0; e < 6; ++e) {
        for (int i = 0; i < mark; ++i) {
            const int k = std::min(i, mark - 1 - i);
            const double shape = k >= edge ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * k / edge);
            call.push_back(static_cast<std::int16_t>(
                std::lround(10000.0 * shape * std::sin(2.0 * std::numbers::pi * 700.0 * i / kRate))));
        }
        call.insert(call.end(), static_cast<std::size_t>(gap), 0);
    }
    mixer.schedule(call, 800, audio::Reception{nullptr, static_cast<float>(a / 10000.0)});
    const std::vector<std::int16_t> out =
        capture(mixer, 800 + static_cast<std::int64_t>(call.size()) + kRate, 64);
    double worst = -100.0;
    for (int e = 0; e < 6; ++e) {
        const std::size_t from = 800 + static_cast<std::size_t>(e * (mark + gap));
        auto peakIn = [&](std::size_t lo, std::size_t hi) {
            int p = 0;
            for (std::size_t i = lo; i < hi; ++i)
                p = std::max(p, std::abs(static_cast<int>(out[i])));
            return static_cast<double>(p);
        };
        // The start (the edge, the filter's and the AGC's delays) against the steady middle.
        const double start = peakIn(from, from + kRate * 25 / 1000);
        const double steady = peakIn(from + kRate * 40 / 1000, from + static_cast<std::size_t>(mark));
        worst = std::max(worst, 20.0 * std::log10(start / steady));
    }
    EXPECT_LE(worst, 1.0);
    RecordProperty("overshoot_db", std::to_string(worst));
}

// A sound the callback is done with, with its station's last hold on the path, is freed by the
// next play, not by the callback.
TEST(ReceivedPath, EndedSoundsAreFreedOutsideTheCallback) {
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setReceiver(fadingOnly());
    auto path = std::make_shared<band::Fading>(band::PathSetting{0.5, 0.0}, band::PathSetting{}, 2);
    const std::weak_ptr<band::Fading> watch = path;
    mixer.schedule(tone(600.0, 5000.0, 500), 100, audio::Reception{std::move(path), 1.0f});
    capture(mixer, 2000, 64);
    EXPECT_FALSE(watch.expired()) << "the callback has not freed it";
    mixer.schedule(tone(600.0, 5000.0, 10), 3000);
    EXPECT_TRUE(watch.expired()) << "the next play has";
}

// The receiver changed over and over on other threads while the callback runs, and the noise
// with it: the callback always has a whole receiver (ThreadSanitizer and ASan watch this).
TEST(ReceiverChange, WhileTheCallbackRuns) {
    audio::VoiceMixer mixer(kRate, 64);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        int i = 0;
        while (!done.load()) {
            audio::Receiver r;
            r.conditions = band::presets()[static_cast<std::size_t>(i % band::presets().size())].conditions;
            r.pitchHz = 500.0 + 10.0 * (i % 20);
            mixer.setReceiver(r);
            (void)mixer.bandNoisePower500(r.pitchHz);
            ++i;
        }
    });
    std::thread noise([&] {
        auto recording = std::make_shared<const std::vector<std::int16_t>>(tone(300.0, 2000.0, 8000));
        while (!done.load()) {
            mixer.setNoise(recording);
            mixer.setNoise(std::make_shared<const std::vector<std::int16_t>>(tone(310.0, 2000.0, 4000)));
        }
    });
    auto path = std::make_shared<band::Fading>(band::PathSetting{0.5, 1.0}, band::PathSetting{20.0, 0.0}, 8);
    std::int64_t at = 0;
    std::int16_t buffer[64];
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 3000; ++k) {
        if (k % 20 == 0)
            at = mixer.schedule(tone(600.0, 5000.0, 700), at + 300, audio::Reception{path, 0.8f});
        mixer.render(buffer, 64, t0 + std::chrono::milliseconds(8 * k));
    }
    done = true;
    changer.join();
    noise.join();
    EXPECT_GT(at, 3000);
}

} // namespace
