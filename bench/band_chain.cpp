// The band at each preset, as the audio callback will run it for every 64-frame period at
// 8000 samples per second: synthetic band noise, static, four callers and one interfering
// station, each through its own path (QSB and flutter as the preset draws them; here every
// station gets both where the preset has any, the heaviest case), then the CW filter and the
// AGC (and an eighth case, all of it at once with the noise blanker). Figures: the average cost as a share of
// one core, and the worst single period's time as a share of the period (goals: at most 3 % and at most 10
// %), as min / median / max of three runs.
//
//     ./build/bench/bench_band_chain

#include "band/band_noise.h"
#include "band/carpet.h"
#include "band/conditions.h"
#include "band/fading.h"
#include "band/qrn.h"
#include "band/receive_chain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kPeriod = 64;
constexpr int kStations = 5; // four callers and one interfering station

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The heaviest case beyond the presets: the storm with every station fading and fluttering, the
// noise blanker on, the AGC holding its peaks and the densest carpet of weak signals.
band::Preset heaviest() {
    band::Preset p{"Всё сразу: гроза, подавитель, QSB и флаттер у всех, 30 сигналов вокруг", {}};
    for (const band::Preset& q : band::presets())
        if (q.name == "Летняя гроза (QRN)") p.conditions = q.conditions;
    p.conditions.noiseBlanker = true;
    p.conditions.qsbShare = 1.0;
    p.conditions.flutterShare = 1.0;
    p.conditions.agcHangMs = 200.0;
    p.conditions.qrmMeanIntervalS = 30.0;
    p.conditions.carpetSignals = 30; // the densest carpet
    return p;
}

void BandChain(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    const band::Preset preset = index < band::presets().size() ? band::presets()[index] : heaviest();
    const band::Conditions c = preset.conditions;
    const double noisePower = 1e5;
    band::ReceiveChain chain(c, 600.0, 8000.0f, kRate);
    band::BandNoise noise(1, noisePower, !c.filterOn, kRate);
    band::Qrn qrn(c.qrnPerMinute, c.qrnLevelDb, noisePower, 2, kRate, !c.filterOn);
    band::Carpet carpet(c.carpetSignals, 600.0, noisePower, 3, kRate);

    std::vector<std::unique_ptr<band::Fading>> paths;
    std::vector<std::vector<float>> tones;
    for (int s = 0; s < kStations; ++s) {
        const band::PathSetting qsb{c.qsbShare > 0.0 ? c.qsbSpreadMaxHz : 0.0, c.qsbRicianK};
        const band::PathSetting flutter{c.flutterShare > 0.0 ? c.flutterSpreadMaxHz : 0.0, 0.0};
        paths.push_back(std::make_unique<band::Fading>(qsb, flutter, 10 + s, kRate));
        std::vector<float> tone(kRate);
        for (int i = 0; i < kRate; ++i)
            tone[i] = static_cast<float>(3000.0 *
                                         std::sin(2.0 * std::numbers::pi * (520.0 + 40.0 * s) * i / kRate));
        tones.push_back(std::move(tone));
    }

    std::vector<float> mix(kPeriod), voice(kPeriod);
    int offset = 0;
    double worst = 0.0, worstCpu = 0.0, total = 0.0;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        noise.generate(mix.data(), kPeriod);
        qrn.addTo(mix.data(), kPeriod);
        carpet.addTo(mix.data(), kPeriod);
        for (int s = 0; s < kStations; ++s) {
            std::copy_n(tones[s].begin() + offset, kPeriod, voice.begin());
            paths[s]->process(voice.data(), kPeriod);
            for (int i = 0; i < kPeriod; ++i)
                mix[i] += voice[i];
        }
        chain.process(mix.data(), kPeriod);
        benchmark::DoNotOptimize(mix.data());
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worstCpu = std::max(worstCpu, threadCpuSeconds() - c0);
        worst = std::max(worst, t);
        total += t;
        times.push_back(t);
        offset = (offset + kPeriod) % (kRate - kPeriod);
    }
    const double period = static_cast<double>(kPeriod) / kRate;
    state.SetLabel(std::string(preset.name) + " (goals: core share <= 3 %, worst period <= 10 %)");
    state.counters["core_share_pct"] = 100.0 * total / static_cast<double>(state.iterations()) / period;
    // The worst period by the clock includes the times the machine took the core away; by the
    // thread's own CPU time it is the chain's own worst.
    state.counters["worst_period_pct"] = 100.0 * worst / period;
    state.counters["worst_cpu_period_pct"] = 100.0 * worstCpu / period;
    // The 99.99th percentile of the periods' times.
    if (!times.empty()) {
        const auto k = static_cast<std::size_t>(0.9999 * static_cast<double>(times.size() - 1));
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(k), times.end());
        state.counters["p9999_period_pct"] = 100.0 * times[k] / period;
    }
}

double smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double largest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// Ten minutes of sound per run: enough periods for the worst one to show. Three runs of each
// preset; each figure as min / median / max over them.
BENCHMARK(BandChain)
    ->DenseRange(0, 7)
    ->Iterations(10 * 60 * kRate / kPeriod)
    ->Repetitions(3)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
