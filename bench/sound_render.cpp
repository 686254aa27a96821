// How fast SoundGen renders a transmission, against a plain sine loop over the same number of
// samples in the same run. The ratio (plain loop time / SoundGen time) should stay at 0.8 or more.

#include "audio/sound.h"

#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

// Takes the image and returns at once: only the rendering and the image are measured.
class DiscardingPlayer : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t* image, std::size_t bytes) override {
        benchmark::DoNotOptimize(image);
        samples = (bytes - 44) / 2;
    }
    void shutdown() override {}
    std::size_t samples = 0;
};

std::size_t plainSine(std::vector<std::int16_t>& out, std::size_t n) {
    out.clear();
    double phase = 0.0;
    const double delta = 2.0 * 600 * 3.141592653589793 / 8000;
    for (std::size_t i = 0; i < n; ++i) {
        phase += delta;
        out.push_back(static_cast<std::int16_t>(std::sin(phase) * 32760));
    }
    return out.size();
}

void SoundGenAgainstPlainSine(benchmark::State& state) {
    DiscardingPlayer player;
    support::ScopedPlayer installed(player);
    const QString text = "CQ TEST DE RA3XYZ RA3XYZ TEST";
    std::vector<std::int16_t> sine;
    sine.reserve(1 << 20);
    double soundGenSeconds = 0.0, sineSeconds = 0.0;
    std::size_t rendered = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SoundBld::Sound sound;
        sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 40, 600, 32767, 3);
        const auto t1 = std::chrono::steady_clock::now();
        rendered = plainSine(sine, player.samples);
        benchmark::DoNotOptimize(sine.data());
        const auto t2 = std::chrono::steady_clock::now();
        soundGenSeconds += std::chrono::duration<double>(t1 - t0).count();
        sineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["samples"] = static_cast<double>(rendered);
    state.counters["soundgen_Msamples_per_s"] = rendered * iterations / soundGenSeconds / 1e6;
    state.counters["sine_Msamples_per_s"] = rendered * iterations / sineSeconds / 1e6;
    state.counters["ratio"] = sineSeconds / soundGenSeconds;
}

BENCHMARK(SoundGenAgainstPlainSine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
