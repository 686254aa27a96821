// Six callers of a pile-up sounding at once through the mixer: each caller's call rendered by the
// trainer's tone generator, placed on the stream 100 to 800 ms after the operator's CQ (never two
// within 60 ms, 30 Hz or more apart), round after round, as the trainer hands them over. The
// callback is timed as the device calls it, on a clean band (the start-up receiver) and with the
// receiver on at two presets (each caller over its own path); and the cost of one round
// on the thread that plans it: six calls rendered and handed over.
//
// Figures: the callback's share of one core, its worst call as a share of its period; a round's
// cost per second of the pile-up's sound (goal: the whole at most 3 % of one core).
//
//     ./build/bench/bench_pileup_callers

#include "audio/sound.h"
#include "audio/timeline.h"
#include "audio/voice_mixer.h"
#include "audio/wave_player.h"
#include "band/conditions.h"
#include "band/fading.h"
#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kCallers = 6;
const char* const kCalls[kCallers] = {"UA3ABC", "DL1XYZ", "RA9QQ", "OH2BH", "K1ABC", "SP5MNO"};

// The six calls as the trainer renders them (speeds of 26 to 36 WPM, pitches 500 to 650 Hz).
std::vector<std::vector<std::int16_t>> renderCalls() {
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    for (int c = 0; c < kCallers; ++c) {
        SoundBld::Sound sound;
        const QString call = QString::fromLatin1(kCalls[c]);
        sound.SoundGen(call, static_cast<std::int32_t>(call.size()), 46 - 2 * c, 500 + 30 * c, 20000, 4);
    }
    std::vector<std::vector<std::int16_t>> out;
    for (const auto& p : capture.plays())
        out.push_back(p.samples);
    return out;
}

void PileUpCallback(benchmark::State& state) {
    const auto& presets = band::presets();
    const bool clean = state.range(0) < 0;
    audio::Receiver receiver;
    if (!clean) receiver.conditions = presets[static_cast<std::size_t>(state.range(0))].conditions;
    receiver.pitchHz = 600.0;
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setReceiver(receiver);
    const std::vector<std::vector<std::int16_t>> calls = renderCalls();
    std::vector<std::shared_ptr<band::Fading>> paths;
    const band::Conditions& c = receiver.conditions;
    for (int k = 0; k < kCallers; ++k)
        paths.push_back(clean || c.qsbShare <= 0.0
                            ? nullptr
                            : std::make_shared<band::Fading>(band::PathSetting{c.qsbSpreadMaxHz, c.qsbRicianK},
                                                             band::PathSetting{c.flutterSpreadMaxHz, 0.0}, 20 + k));
    // A round every three seconds: the callers 100 ms apart and more after the CQ's end.
    const std::int64_t roundLength = 3 * kRate;
    std::int64_t nextRound = 0;
    std::vector<std::int16_t> out(64);
    const auto t0 = std::chrono::steady_clock::now();
    std::int64_t position = 0;
    double worst = 0.0, total = 0.0;
    for (auto _ : state) {
        while (nextRound < position + kRate / 2) {
            for (int k = 0; k < kCallers; ++k)
                mixer.schedule(calls[static_cast<std::size_t>(k)], nextRound + (100 + 110 * k) * kRate / 1000,
                               audio::Reception{paths[static_cast<std::size_t>(k)], 1.0f});
            nextRound += roundLength;
        }
        const auto now = t0 + std::chrono::microseconds(position * 1'000'000 / kRate);
        const auto w0 = std::chrono::steady_clock::now();
        mixer.render(out.data(), 64, now);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        benchmark::DoNotOptimize(out.data());
        worst = std::max(worst, t);
        total += t;
        position += 64;
    }
    const double periodS = 64.0 / kRate;
    state.SetLabel(clean ? std::string("clean band") : presets[static_cast<std::size_t>(state.range(0))].name);
    state.counters["core_share_pct"] = 100.0 * total / static_cast<double>(state.iterations()) / periodS;
    state.counters["worst_period_pct"] = 100.0 * worst / periodS;
}
BENCHMARK(PileUpCallback)
    ->Arg(-1)
    ->Arg(4) // "Аврора": every caller over its own path with QSB and flutter
    ->Arg(6) // "Тесно на диапазоне (QRM)"
    ->Iterations(5 * 60 * kRate / 64)
    ->Unit(benchmark::kMicrosecond);

// One round on the planning thread: six calls rendered by the tone generator and handed over
// without waiting (to a player that keeps them, as the mixer would).
void PileUpRoundRender(benchmark::State& state) {
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    double total = 0.0;
    for (auto _ : state) {
        const auto w0 = std::chrono::steady_clock::now();
        for (int c = 0; c < kCallers; ++c) {
            audio::PlacedScope placed(audio::StreamTime((100 + 110 * c) * 1000));
            SoundBld::Sound sound;
            const QString call = QString::fromLatin1(kCalls[c]);
            sound.SoundGen(call, static_cast<std::int32_t>(call.size()), 46 - 2 * c, 500 + 30 * c, 20000, 4);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        state.PauseTiming();
        capture.clear();
        state.ResumeTiming();
    }
    // A round every three seconds of sound at the most.
    state.counters["core_share_pct_at_3s_rounds"] = 100.0 * total / static_cast<double>(state.iterations()) / 3.0;
}
BENCHMARK(PileUpRoundRender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
