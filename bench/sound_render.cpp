// How fast SoundGen renders a transmission, against two bare loops doing the same work in the
// same run: every sample of the sound produced and stored in a buffer that is reused, the keyed
// ones by an oscillator, the silent ones as zeros; the oscillator is std::sin of a running phase
// in one loop, a rotation (a unit vector turned by the phase step each sample) in the other.
// Ratio = bare loop time / SoundGen time (1.0: as fast as the bare loop). Goal: at least 0.8 of
// the rotation oscillator.
//
// The three are timed in turn, round by round (each round the best of several renders of each,
// so that a preemption of this process does not count); the ratios are given as min / median /
// max over the rounds.

#include "audio/sound.h"

#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPi = 3.141592653589793;
constexpr double kDelta = 2.0 * 600 * kPi / 8000;

// Takes the image and returns at once: only the rendering and the image are measured.
class DiscardingPlayer : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t* image, std::size_t bytes) override {
        benchmark::DoNotOptimize(image);
        benchmark::ClobberMemory();
        samples = (bytes - 44) / 2;
        if (keep) {
            kept.resize(samples);
            std::memcpy(kept.data(), image + 44, 2 * samples);
        }
    }
    void shutdown() override {}
    std::size_t samples = 0;
    bool keep = false;
    std::vector<std::int16_t> kept;
};

// `keyed` tone samples, then `silent` zeros.
[[gnu::noinline]] void sineLoop(std::int16_t* out, std::size_t keyed, std::size_t silent) {
    double phase = 0.0;
    for (std::size_t i = 0; i < keyed; ++i) {
        phase += kDelta;
        out[i] = static_cast<std::int16_t>(std::sin(phase) * 32760);
    }
    std::memset(out + keyed, 0, 2 * silent);
}

[[gnu::noinline]] void rotationLoop(std::int16_t* out, std::size_t keyed, std::size_t silent) {
    const double cd = std::cos(kDelta), sd = std::sin(kDelta);
    double s = std::sin(kDelta), c = std::cos(kDelta);
    for (std::size_t i = 0; i < keyed; ++i) {
        out[i] = static_cast<std::int16_t>(s * 32760);
        const double next = s * cd + c * sd;
        c = c * cd - s * sd;
        s = next;
    }
    std::memset(out + keyed, 0, 2 * silent);
}

// The samples of a sound that are keyed: all but its silences (runs of zeros longer than the
// odd zero a tone passes through).
std::size_t keyedIn(const std::vector<std::int16_t>& sound) {
    std::size_t silent = 0;
    for (std::size_t i = 0; i < sound.size();) {
        std::size_t j = i;
        while (j < sound.size() && sound[j] == 0)
            ++j;
        if (j - i > 2) silent += j - i;
        i = j == i ? i + 1 : j;
    }
    return sound.size() - silent;
}

template <class F> double best(int tries, F f) {
    double fastest = 1e9;
    for (int t = 0; t < tries; ++t) {
        const auto t0 = Clock::now();
        f();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return fastest;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void SoundGenAgainstBareLoops(benchmark::State& state) {
    DiscardingPlayer player;
    support::ScopedPlayer installed(player);
    const QString text = "CQ TEST DE RA3XYZ RA3XYZ TEST";
    std::vector<std::int16_t> bare(1 << 20);
    std::vector<double> vsSine, vsRotation, soundGenUs;
    player.keep = true;
    {
        SoundBld::Sound sound;
        sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 40, 600, 32767, 3);
    }
    player.keep = false;
    const std::size_t keyed = keyedIn(player.kept);
    for (auto _ : state) {
        const double soundGen = best(20, [&] {
            SoundBld::Sound sound;
            sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 40, 600, 32767, 3);
        });
        const std::size_t silent = player.samples - keyed;
        const double sine = best(20, [&] {
            sineLoop(bare.data(), keyed, silent);
            benchmark::DoNotOptimize(bare.data());
        });
        const double rotation = best(20, [&] {
            rotationLoop(bare.data(), keyed, silent);
            benchmark::DoNotOptimize(bare.data());
        });
        vsSine.push_back(sine / soundGen);
        vsRotation.push_back(rotation / soundGen);
        soundGenUs.push_back(soundGen * 1e6);
    }
    state.counters["samples"] = static_cast<double>(player.samples);
    state.counters["keyed"] = static_cast<double>(keyed);
    state.counters["soundgen_us"] = median(soundGenUs);
    state.counters["vs_sine_med"] = median(vsSine);
    state.counters["vs_rot_min"] = *std::min_element(vsRotation.begin(), vsRotation.end());
    state.counters["vs_rot_med"] = median(vsRotation);
    state.counters["vs_rot_max"] = *std::max_element(vsRotation.begin(), vsRotation.end());
    std::printf("SoundGen, %zu samples (%zu keyed): %.0f us; bare std::sin loop / SoundGen: "
                "min %.2f, median %.2f, max %.2f; rotation oscillator / SoundGen: min %.2f, median %.2f, "
                "max %.2f (goal >= 0.8), %zu rounds\n",
                player.samples, keyed, median(soundGenUs), *std::min_element(vsSine.begin(), vsSine.end()),
                median(vsSine), *std::max_element(vsSine.begin(), vsSine.end()),
                *std::min_element(vsRotation.begin(), vsRotation.end()), median(vsRotation),
                *std::max_element(vsRotation.begin(), vsRotation.end()), vsRotation.size());
}

BENCHMARK(SoundGenAgainstBareLoops)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
