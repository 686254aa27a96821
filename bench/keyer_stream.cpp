// The operator's key on the stream: what the decoder costs per character read, and how the
// keyer and its sidetone sit on the stream when the audio callback runs them a buffer at a time
// (64 frames, as the device takes them), with the levers' events arriving at random points
// between the callbacks. An event is acted on where the keyer has got to, so the figures are
//  - latency_p99_ms: from a lever's press to the sidetone's first sample, 99th percentile;
//  - jitter_p99_ms: how far an element's mark is from its ideal length, 99th percentile.
// The same figures come twice more: from the program's own key in the callback (audio::OwnKey,
// the keyer and sidetone as the mixer runs them, on positions drawn at random between the
// callbacks), and through the whole mixer in real time: a thread renders a buffer every 8 ms as
// a device calls back, the levers are pressed at random moments on another thread at the stream
// position heard then, and the latency is from that position to the first sample of the tone in
// the rendered stream.

#include "audio/own_key.h"
#include "audio/voice_mixer.h"
#include "keyer/decoder.h"
#include "keyer/keyer.h"
#include "keyer/sidetone.h"
#include "morse/morse.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kPeriod = 64;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// A straight key's edges for `chars` characters of a contest's text at 30 WPM.
std::vector<keyer::Edge> keyedText(int chars, std::int64_t& end) {
    const std::string text = "UA3ABC 5NN 123 TU RW9XYZ ";
    const double unit = keyer::unitSamples(30, kRate);
    std::vector<keyer::Edge> edges;
    double t = 0;
    for (int n = 0; n < chars; ++n) {
        const char c = text[static_cast<std::size_t>(n) % text.size()];
        if (c == ' ') {
            t += 4 * unit;
            continue;
        }
        const char* p = morse::codeMix[morse::tableIndex(static_cast<unsigned char>(c))];
        for (const char* e = p; *e; ++e) {
            edges.push_back({std::llround(t), true});
            t += (*e == '-' ? 3 : 1) * unit;
            edges.push_back({std::llround(t), false});
            t += unit;
        }
        t += 2 * unit;
    }
    end = std::llround(t + 10 * unit);
    return edges;
}

void DecoderPerCharacter(benchmark::State& state) {
    std::int64_t end = 0;
    const auto edges = keyedText(1000, end);
    std::int64_t read = 0;
    for (auto _ : state) {
        keyer::Decoder d(30, kRate);
        for (const keyer::Edge& e : edges) {
            d.idle(e.at);
            d.key(e);
        }
        d.idle(end);
        const std::string text = d.take();
        benchmark::DoNotOptimize(text.data());
        read += d.count().characters;
    }
    state.SetItemsProcessed(read);
    state.counters["ns_per_char"] = benchmark::Counter(
        static_cast<double>(read), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DecoderPerCharacter)->Unit(benchmark::kMicrosecond);

void KeyerInTheStream(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<double> latency, jitter;
    const double unit = keyer::unitSamples(28, kRate);
    for (auto _ : state) {
        keyer::Keyer key({keyer::Mode::IambicB, 28, 50, kRate});
        keyer::Sidetone tone(600, 8000, 40, kRate);
        std::vector<std::int16_t> buffer(kPeriod);
        std::vector<keyer::Edge> edges;
        // Presses of one lever or the other, a dot's period to a few apart, each held up to 3 dots.
        std::int64_t nextPress = 200;
        std::int64_t release = -1;
        keyer::Lever held = keyer::Lever::Dot;
        std::int64_t pressedAt = -1;
        std::int64_t markStart = -1;
        for (std::int64_t from = 0; from < 8 * kRate; from += kPeriod) {
            // The events that came since the last callback, acted on now.
            if (release >= 0 && release < from) {
                key.lever(held, false, release);
                release = -1;
            }
            if (release < 0 && nextPress < from && !key.busy()) {
                held =
                    std::uniform_int_distribution<int>(0, 1)(random) ? keyer::Lever::Dot : keyer::Lever::Dash;
                key.lever(held, true, nextPress);
                pressedAt = nextPress;
                release =
                    nextPress + std::uniform_int_distribution<int>(20, static_cast<int>(3 * unit))(random);
            }
            edges.clear();
            key.run(from + kPeriod, edges);
            std::fill(buffer.begin(), buffer.end(), 0);
            tone.render(from, edges.data(), edges.size(), buffer.data(), kPeriod);
            for (const keyer::Edge& e : edges) {
                if (e.down) {
                    if (pressedAt >= 0) {
                        latency.push_back(static_cast<double>(e.at - pressedAt) * 1000.0 / kRate);
                        pressedAt = -1;
                    }
                    markStart = e.at;
                } else if (markStart >= 0) {
                    const double mark = static_cast<double>(e.at - markStart);
                    const double ideal = mark >= 2 * unit ? 3 * unit : unit;
                    jitter.push_back(std::abs(mark - ideal) * 1000.0 / kRate);
                }
            }
            if (release < 0 && !key.busy() && nextPress < from)
                nextPress = from + std::uniform_int_distribution<int>(1, static_cast<int>(4 * unit))(random);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["period_ms"] = kPeriod * 1000.0 / kRate;
    state.counters["latency_p99_ms"] = percentile(latency, 0.99);
    state.counters["jitter_p99_ms"] = percentile(jitter, 0.99);
    state.counters["presses"] = static_cast<double>(latency.size());
    state.SetLabel("goal: latency_p99_ms <= 10");
}
BENCHMARK(KeyerInTheStream)->Iterations(20)->Unit(benchmark::kMillisecond);

// The program's own key in the callback: presses of either lever at random stream positions, each
// handed over once the callback before it has rendered past it (it came while that buffer was
// heard); the latency is from the press's position to the first sounding sample of the tone.
void OwnKeyInTheCallback(benchmark::State& state) {
    std::mt19937 random(3);
    std::vector<double> latency, jitter;
    const double unit = keyer::unitSamples(28, kRate);
    for (auto _ : state) {
        audio::OwnKey key(kRate);
        audio::OwnKeySettings s;
        s.on = true;
        s.keyer = {keyer::Mode::IambicB, 28, 50, kRate};
        s.front = 24;
        key.configure(s);
        std::vector<std::int32_t> sum(kPeriod + 32);
        std::vector<keyer::Edge> edges;
        std::int64_t press = 300, release = -1, pressed = -1, markStart = -1;
        keyer::Lever held = keyer::Lever::Dot;
        bool handed = false;
        for (std::int64_t from = 0; from < 8 * kRate; from += kPeriod) {
            key.run(from, kPeriod);
            std::fill(sum.begin(), sum.end(), 0);
            key.addTone(from, kPeriod, 32, sum.data());
            for (int i = 0; i < kPeriod && pressed >= 0; ++i)
                if (sum[static_cast<std::size_t>(i)] != 0) {
                    latency.push_back(static_cast<double>(from + i - pressed) * 1000.0 / kRate);
                    pressed = -1;
                }
            edges.clear();
            key.takeEdges(edges);
            for (const keyer::Edge& e : edges) {
                if (e.down) {
                    markStart = e.at;
                } else if (markStart >= 0) {
                    const double mark = static_cast<double>(e.at - markStart);
                    jitter.push_back(std::abs(mark - (mark >= 2 * unit ? 3 * unit : unit)) * 1000.0 / kRate);
                }
            }
            // The events that came while this buffer was heard.
            const std::int64_t end = from + kPeriod;
            if (!handed && press < end) {
                held =
                    std::uniform_int_distribution<int>(0, 1)(random) ? keyer::Lever::Dot : keyer::Lever::Dash;
                key.lever(held, true, press);
                pressed = press;
                handed = true;
                release = press + std::uniform_int_distribution<int>(20, static_cast<int>(unit / 2))(random);
            }
            if (release >= 0 && release < end) {
                key.lever(held, false, release);
                release = -1;
                // The next press after this element and its space, and a little more.
                press = end + static_cast<std::int64_t>(4 * unit) +
                        std::uniform_int_distribution<int>(1, static_cast<int>(2 * unit))(random);
                handed = false;
            }
            benchmark::DoNotOptimize(sum.data());
        }
    }
    state.counters["latency_p99_ms"] = percentile(latency, 0.99);
    state.counters["jitter_p99_ms"] = percentile(jitter, 0.99);
    state.counters["presses"] = static_cast<double>(latency.size());
    state.SetLabel("goal: latency_p99_ms <= 10");
}
BENCHMARK(OwnKeyInTheCallback)->Iterations(20)->Unit(benchmark::kMillisecond);

// Through the mixer in real time, as the program runs it (the device replaced by a thread that
// renders 64 frames every 8 ms).
void OwnKeyThroughTheMixer(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> latency;
    for (auto _ : state) {
        audio::VoiceMixer mixer(kRate, kPeriod);
        audio::OwnKeySettings s;
        s.on = true;
        s.keyer = {keyer::Mode::Straight, 25, 50, kRate};
        s.front = 24;
        mixer.configureOwnKey(s);
        std::mutex m;
        std::vector<std::int16_t> stream;
        std::atomic<bool> stop{false};
        std::thread device([&] {
            std::vector<std::int16_t> buffer(kPeriod);
            auto next = Clock::now();
            while (!stop) {
                mixer.render(buffer.data(), kPeriod, Clock::now());
                {
                    std::lock_guard lock(m);
                    stream.insert(stream.end(), buffer.begin(), buffer.end());
                }
                next += std::chrono::microseconds(kPeriod * 1'000'000 / kRate);
                std::this_thread::sleep_until(next);
            }
        });
        std::mt19937 random(5);
        std::vector<std::int64_t> presses;
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the clock settles
        for (int n = 0; n < 60; ++n) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(40'000, 60'000)(random)));
            presses.push_back(static_cast<std::int64_t>(std::floor(mixer.positionAt(Clock::now()))));
            mixer.ownLever(keyer::Lever::Dot, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            mixer.ownLever(keyer::Lever::Dot, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
        device.join();
        for (std::int64_t p : presses) {
            for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(p - 64, 0));
                 i < stream.size(); ++i)
                if (stream[i] != 0) {
                    latency.push_back(static_cast<double>(static_cast<std::int64_t>(i) - p) * 1000.0 / kRate);
                    break;
                }
        }
    }
    state.counters["latency_p50_ms"] = percentile(latency, 0.5);
    state.counters["latency_p99_ms"] = percentile(latency, 0.99);
    state.counters["presses"] = static_cast<double>(latency.size());
    state.SetLabel("goal: latency_p99_ms <= 10");
}
BENCHMARK(OwnKeyThroughTheMixer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
