// The rhythm through the SDL output: one thread plays a sound, waits 100 ms on its timeline (as
// the trainer's waits do) and plays the next, as the trainer does before a station answers.
// Captured with the disk driver, the gap in the output is measured against the 100 ms asked
// for; the goal is within 0.5 ms.

#include "audio/sdl_output.h"
#include "audio/timeline.h"
#include "audio/wave.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::vector<std::int16_t> readCapture(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray raw = file.readAll();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

// The silent stretches between the sounds of a capture, in samples.
std::vector<std::size_t> gaps(const std::vector<std::int16_t>& s) {
    std::vector<std::size_t> out;
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0)
        ++i;
    while (i < s.size()) {
        while (i < s.size() && s[i] != 0)
            ++i;
        const std::size_t from = i;
        while (i < s.size() && s[i] == 0)
            ++i;
        if (i < s.size()) out.push_back(i - from);
    }
    return out;
}

void GapAfterA100msWaitDiskDriver(benchmark::State& state) {
    QTemporaryDir dir;
    const QString capture = dir.path() + "/rhythm.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.toLocal8Bit().constData(), 1);
    auto out = audio::SdlOutput::open();
    audio::installWavePlayer(out.get());
    const std::vector<std::int16_t> tone(1200, 6000); // 150 ms, never zero
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto _ : state) {
        WaveBld::Wave().SaveWave(tone.data(), static_cast<std::int32_t>(tone.size()), 8000);
        std::this_thread::sleep_until(audio::waitOnTimeline(std::chrono::milliseconds(100)));
        WaveBld::Wave().SaveWave(tone.data(), static_cast<std::int32_t>(tone.size()), 8000);
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // pairs stand apart in the capture
        state.ResumeTiming();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    audio::installWavePlayer(nullptr);
    out.reset();

    // Every other gap is the one inside a pair.
    const std::vector<std::size_t> all = gaps(readCapture(capture));
    std::vector<double> errorsMs;
    for (std::size_t k = 0; k < all.size(); k += 2) {
        const double heard = static_cast<double>(all[k]) / 8.0;
        errorsMs.push_back(heard - 100.0);
    }
    const auto worst = [](const std::vector<double>& v) {
        double w = 0.0;
        for (double e : v)
            w = std::max(w, std::abs(e));
        return w;
    };
    double sum = 0.0;
    for (double e : errorsMs)
        sum += e;
    state.counters["pairs"] = static_cast<double>(errorsMs.size());
    state.counters["mean_gap_ms"] =
        errorsMs.empty() ? 0.0 : 100.0 + sum / static_cast<double>(errorsMs.size());
    state.counters["worst_error_ms"] = worst(errorsMs);
    state.SetLabel("goal: worst_error_ms within 0.5 ms");
}

BENCHMARK(GapAfterA100msWaitDiskDriver)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
