// The mixer's callback with the receiver on, at each preset, as the device calls it: the
// band noise ("Синтез", or the "ВЧ" recording where the preset keeps a recording), static at the
// preset's rate, five stations (four callers and one interfering station) keying on and off,
// each over its own path with QSB and flutter (the heaviest case), one of them coming back after
// a minute of silence every few minutes (its path advanced over the gap where its next sound is
// handed over), the operator's own sidetone over it, then the CW filter, the AGC and the soft
// limiter. Ten minutes of sound per run; the sounds are handed over outside the timed callbacks,
// and the hand-overs are timed on their own.
//
// Figures: the callback's average cost as a share of one core, and its worst single call by the
// clock and by the thread's own CPU time, as a share of its period (goals: at most 3 % and at
// most 5 %, the latter by CPU time, printed beside it); the worst hand-over.
//
//     ./build/bench/bench_receiver_callback

#include "audio/sdl_decode.h"
#include "audio/voice_mixer.h"
#include "band/conditions.h"
#include "band/fading.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kStations = 5;
constexpr double kWorstGoalPct = 5.0;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// A keyed sound: dits and dahs of a tone with 5 ms edges, about two seconds.
std::vector<std::int16_t> keyed(double hz, int wpm) {
    const int dot = static_cast<int>(1.2 / wpm * kRate);
    const char* pattern = "-.-. --.- -.. . ";
    std::vector<std::int16_t> s;
    for (const char* c = pattern; *c; ++c) {
        const int on = *c == '-' ? 3 * dot : *c == '.' ? dot : 0;
        for (int i = 0; i < on; ++i) {
            const double edge = std::min({1.0, i / 40.0, (on - i) / 40.0});
            s.push_back(static_cast<std::int16_t>(
                10000.0 * edge *
                std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(s.size()) / kRate)));
        }
        s.insert(s.end(), static_cast<std::size_t>(*c == ' ' ? 3 * dot : dot), 0);
    }
    return s;
}

void ReceiverCallback(benchmark::State& state) {
    const auto& preset = band::presets()[static_cast<std::size_t>(state.range(0))];
    const int period = static_cast<int>(state.range(1));
    audio::Receiver receiver;
    receiver.conditions = preset.conditions;
    receiver.pitchHz = 600.0;
    receiver.seed = 7;
    audio::VoiceMixer mixer(kRate, period);
    mixer.setReceiver(receiver);
    if (auto low = audio::sdl::decodeWaveFile(QStringLiteral("Data/low.wav"), kRate))
        mixer.setNoise(std::make_shared<const std::vector<std::int16_t>>(std::move(*low)));
    else
        mixer.setNoise(nullptr);

    const band::Conditions& c = preset.conditions;
    struct Station {
        std::shared_ptr<band::Fading> path;
        std::vector<std::int16_t> sound;
        std::int64_t next = 0;
        float gain = 1.0f;
    };
    std::vector<Station> stations;
    for (int s = 0; s < kStations; ++s) {
        const band::PathSetting qsb{c.qsbShare > 0.0 ? c.qsbSpreadMaxHz : 0.0, c.qsbRicianK};
        const band::PathSetting flutter{c.flutterShare > 0.0 ? c.flutterSpreadMaxHz : 0.0, 0.0};
        stations.push_back({std::make_shared<band::Fading>(qsb, flutter, 10 + s),
                            keyed(520.0 + 40.0 * s, 24 + 4 * s), 300 * s,
                            0.3f + 0.2f * static_cast<float>(s)});
    }
    const std::vector<std::int16_t> sidetone = keyed(600.0, 30);
    std::int64_t nextSidetone = 4000;

    std::vector<std::int16_t> out(static_cast<std::size_t>(period));
    const auto t0 = std::chrono::steady_clock::now();
    std::int64_t position = 0, rounds = 0, worstAt = 0;
    double worst = 0.0, worstCpu = 0.0, total = 0.0, worstHandOver = 0.0;
    std::vector<double> cpuTimes;
    cpuTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // Hand over what starts within the next half second, as the stations' threads would.
        const auto h0 = std::chrono::steady_clock::now();
        for (auto& s : stations)
            while (s.next < position + kRate / 2) {
                mixer.schedule(s.sound, s.next, audio::Reception{s.path, s.gain});
                const std::int64_t gap = (&s == &stations[0] && ++rounds % 40 == 0) ? 60 * kRate : kRate;
                s.next += static_cast<std::int64_t>(s.sound.size()) + gap;
            }
        while (nextSidetone < position + kRate / 2) {
            mixer.schedule(sidetone, nextSidetone);
            nextSidetone += static_cast<std::int64_t>(sidetone.size()) + 3 * kRate;
        }
        worstHandOver = std::max(
            worstHandOver, std::chrono::duration<double>(std::chrono::steady_clock::now() - h0).count());
        const auto now = t0 + std::chrono::microseconds(position * 1'000'000 / kRate);
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        mixer.render(out.data(), period, now);
        const double cpu = threadCpuSeconds() - c0;
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        benchmark::DoNotOptimize(out.data());
        worst = std::max(worst, t);
        if (cpu > worstCpu) {
            worstCpu = cpu;
            worstAt = position;
        }
        cpuTimes.push_back(cpu);
        total += t;
        position += period;
    }
    const double periodS = static_cast<double>(period) / kRate;
    const double worstPct = 100.0 * worstCpu / periodS;
    char label[200];
    std::snprintf(
        label, sizeof label, "%s, %d frames: worst callback %.2f %% of the period (goal <= %.0f %%) %s",
        preset.name.c_str(), period, worstPct, kWorstGoalPct, worstPct <= kWorstGoalPct ? "met" : "MISSED");
    state.SetLabel(label);
    state.counters["handover_worst_ms"] = 1000.0 * worstHandOver;
    state.counters["core_share_pct"] = 100.0 * total / static_cast<double>(state.iterations()) / periodS;
    state.counters["worst_period_pct"] = 100.0 * worst / periodS;
    state.counters["worst_cpu_period_pct"] = 100.0 * worstCpu / periodS;
    // Where the worst call came (seconds of sound): a cost of the band would come at the same
    // place in every run, a core taken away by the machine anywhere.
    state.counters["worst_cpu_at_s"] = static_cast<double>(worstAt) / kRate;
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["p9999_cpu_period_pct"] =
        100.0 * cpuTimes[static_cast<std::size_t>(0.9999 * static_cast<double>(cpuTimes.size() - 1))] /
        periodS;
    state.counters["calls_over_10pct"] = static_cast<double>(
        cpuTimes.end() - std::upper_bound(cpuTimes.begin(), cpuTimes.end(), 0.1 * periodS));
}

// Ten minutes of sound per run, at the 64-frame period the output asks for and the 128-frame
// one it falls back to.
void Args(benchmark::internal::Benchmark* b) {
    for (int preset = 0; preset < static_cast<int>(band::presets().size()); ++preset)
        b->Args({preset, 64});
    b->Args({4, 128});
}
BENCHMARK(ReceiverCallback)->Apply(Args)->Iterations(10 * 60 * kRate / 64)->Unit(benchmark::kMicrosecond);

// A station back after a minute of silence: its path (2 Hz QSB, and 40 Hz flutter or none)
// advanced over the minute, as the thread handing its next sound over does.
void FadingSkipOneMinute(benchmark::State& state) {
    band::Fading path({2.0, 0.0}, {static_cast<double>(state.range(0)), 0.0}, 3, kRate);
    for (auto _ : state)
        path.skip(60 * kRate);
}
BENCHMARK(FadingSkipOneMinute)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
