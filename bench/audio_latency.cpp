// Start latency of the SDL output with the dummy driver: from the SaveWave call to the
// callback that takes the sound's first sample. Median and 99th percentile over many starts
// at random points of the device period (64 frames, 8 ms); the goal is a median within one
// period.

#include "audio/sdl_output.h"
#include "audio/wave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void StartLatencyDummyDriver(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = audio::SdlOutput::open();
    audio::installWavePlayer(out.get());
    std::atomic<Clock::rep> firstTaken{0};
    out->setTap([&](const std::int16_t* s, int frames, Clock::time_point when) {
        if (firstTaken.load() == 0 && std::any_of(s, s + frames, [](std::int16_t v) { return v != 0; }))
            firstTaken.store(when.time_since_epoch().count());
    });
    const std::vector<std::int16_t> click(80, 8000);
    std::mt19937 random(1);
    std::uniform_int_distribution<int> offsetUs(0, 16000);
    std::vector<double> latencies;
    for (auto _ : state) {
        // Each start comes after a quiet moment, at a random point of the device period.
        std::this_thread::sleep_for(std::chrono::milliseconds(300) +
                                    std::chrono::microseconds(offsetUs(random)));
        firstTaken.store(0);
        const auto asked = Clock::now();
        WaveBld::Wave().SaveWave(click.data(), static_cast<std::int32_t>(click.size()), 8000);
        for (int wait = 0; wait < 1000 && firstTaken.load() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point taken{Clock::duration(firstTaken.load())};
        const double seconds = std::chrono::duration<double>(taken - asked).count();
        latencies.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
    audio::installWavePlayer(nullptr);
    const int period = out->period();
    out.reset(); // before the tap's counter goes
    state.counters["period_ms"] = period * 1000.0 / audio::SdlOutput::kRate;
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.SetLabel("goal: median_ms within one period_ms");
}

BENCHMARK(StartLatencyDummyDriver)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
