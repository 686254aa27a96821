/*
 * Draws a set of sending faults and renders an existing Morse sound again with them. The sound's
 * keyed stretches are found first, then its pitch and peak level are measured from them, the
 * stretches are given new lengths and places, and a fresh sine is synthesised into a silent buffer
 * of the same length. None of the input's waveform is mixed into a re-keyed result; it serves only
 * as the source of timing, pitch and level.
 */
#include "band/keying.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace band {

// Makes one to three draws among five kinds of fault. A kind drawn twice only has its values
// overwritten, so three draws may still leave a single fault.
Keying drawKeying(Random& random) {
    Keying k;
    k.seed = random.next();
    const int faults = 1 + static_cast<int>(random.uniform() * 3.0);
    for (int f = 0; f < faults; ++f) {
        switch (static_cast<int>(random.uniform() * 5.0)) {
        case 0:
            k.driftHz = random.uniform(3.0, 15.0) * (random.uniform() < 0.5 ? -1.0 : 1.0);
            k.chirpHz = random.uniform(10.0, 40.0) * (random.uniform() < 0.5 ? -1.0 : 1.0);
            break;
        case 1:
            k.clicks = true;
            break;
        case 2:
            k.dashDots = random.uniform(2.6, 3.4);
            k.weight = random.uniform(0.8, 1.2);
            break;
        case 3:
            k.humDepth = random.uniform(0.2, 0.5);
            k.humHz = random.uniform() < 0.5 ? 50.0 : 100.0;
            break;
        default:
            k.bugSpread = random.uniform(0.08, 0.2);
            break;
        }
    }
    return k;
}

std::vector<Element> elementsOf(const std::vector<std::int16_t>& samples, double sampleRate) {
    std::vector<Element> out;
    // Zero samples also occur inside a tone, where the wave crosses zero, so short runs of them
    // must not split an element. At 8000 Hz bridge is 8: seven zeros in a row are bridged, eight
    // start a new element.
    const auto bridge = static_cast<std::int64_t>(0.001 * sampleRate);
    // Far enough back that a nonzero sample at index 0 opens an element (0 + 9 > 8 at 8000 Hz), so
    // out.back() is never reached on an empty list.
    std::int64_t last = -1 - bridge;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(samples.size()); ++i) {
        if (samples[static_cast<std::size_t>(i)] == 0) continue;
        if (i - last > bridge) out.push_back({i, i + 1});
        out.back().end = i + 1;
        last = i;
    }
    return out;
}

namespace {

struct Tone {
    double hz = 0.0;
    double amplitude = 0.0;
};

// The note and its level, from the zero crossings and peaks of the elements.
Tone toneOf(const std::vector<std::int16_t>& s, const std::vector<Element>& elements, double rate) {
    double crossings = 0.0, length = 0.0, peak = 0.0;
    for (const Element& e : elements) {
        for (std::int64_t i = e.start + 1; i < e.end; ++i) {
            const auto a = s[static_cast<std::size_t>(i - 1)], b = s[static_cast<std::size_t>(i)];
            if ((a < 0) != (b < 0)) crossings += 1.0;
            peak = std::max(peak, std::fabs(static_cast<double>(b)));
        }
        length += static_cast<double>(e.end - e.start);
    }
    // Two crossings make a cycle: 120 crossings in 800 samples at 8000 Hz are 60 cycles in 0.1 s,
    // or 600 Hz.
    return {length > 0.0 ? crossings / 2.0 / (length / rate) : 0.0, peak};
}

} // namespace

std::vector<std::int16_t> keyAgain(const Keying& k, const std::vector<std::int16_t>& samples,
                                   std::uint64_t sound, double rate) {
    std::vector<Element> elements = elementsOf(samples, rate);
    if (k.perfect() || elements.empty()) return samples;
    const Tone tone = toneOf(samples, elements, rate);
    std::int64_t dot = elements.front().end - elements.front().start;
    for (const Element& e : elements)
        dot = std::min(dot, e.end - e.start);
    // The same keying, sound number and samples give the same irregularities each time.
    Random random(k.seed ^ (sound * 0x9E3779B97F4A7C15ULL));
    const auto n = static_cast<std::int64_t>(samples.size());

    // The new lengths and places, each kept clear of the next element by a third of a dot.
    std::vector<Element> keyed = elements;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const bool dash = elements[i].end - elements[i].start > 2 * dot;
        double length = dash ? k.dashDots * static_cast<double>(dot) : static_cast<double>(dot);
        length *= k.weight;
        std::int64_t start = elements[i].start;
        if (dash && k.bugSpread > 0.0) {
            length *= std::max(0.5, 1.0 + k.bugSpread * random.gaussian());
            start += std::llround(0.5 * k.bugSpread * static_cast<double>(dot) * random.gaussian());
        }
        // The floor uses the previous element as already moved, the ceiling the next one's
        // original start, so elements must be placed in order. With a 480-sample dot, a first dash
        // at 0 stretched to 1958 samples is cut at 1760 when the next element starts at 1920.
        const std::int64_t floor = i > 0 ? keyed[i - 1].end + dot / 3 : 0;
        const std::int64_t ceiling = i + 1 < elements.size() ? elements[i + 1].start - dot / 3 : n;
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires.
        start = std::clamp<std::int64_t>(start, floor, std::max(floor, ceiling - 8));
        keyed[i] = {start, std::clamp<std::int64_t>(start + std::llround(length), start + 8,
                                                    std::max(start + 8, ceiling))};
        keyed[i].end = std::min(keyed[i].end, n);
    }

    const double edge = (k.clicks ? 0.00025 : 0.005) * rate;
    // The drift runs from the first element's start to the last one's end.
    const auto from = static_cast<double>(keyed.front().start);
    const double span = std::max(1.0, static_cast<double>(keyed.back().end) - from);
    const double tau = k.chirpMs * 0.001 * rate;
    std::vector<std::int16_t> out(samples.size(), 0);
    // Accumulated across elements because the frequency changes from sample to sample; computing
    // it from time alone would make the phase jump.
    double phase = 0.0;
    for (const Element& e : keyed) {
        for (std::int64_t i = e.start; i < e.end; ++i) {
            const auto t = static_cast<double>(i - e.start);
            const double hz =
                tone.hz + k.driftHz * (static_cast<double>(i) - from) / span + k.chirpHz * std::exp(-t / tau);
            phase += 2.0 * std::numbers::pi * hz / rate;
            const double fromEdge = std::min(t, static_cast<double>(e.end - 1 - i));
            const double shape =
                fromEdge >= edge ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / edge);
            // Timed by the position in the whole sound, so the hum runs on through the gaps. A
            // depth of 0.5 swings the level between 0.5 and 1.
            const double hum = 1.0 - k.humDepth * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * k.humHz *
                                                                        static_cast<double>(i) / rate));
            out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                std::lround(std::clamp(tone.amplitude * shape * hum * std::sin(phase), -32767.0, 32767.0)));
        }
    }
    return out;
}

} // namespace band
