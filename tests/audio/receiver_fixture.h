#pragma once
// The mixer's callback run directly, without a device: what it renders is exactly what the
// operator would hear, and minutes of it take a fraction of a second.

#include "audio/voice_mixer.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace receiver_test {

inline constexpr int kRate = 8000;

// Renders `samples` samples in periods of `period` frames.
inline std::vector<std::int16_t> capture(audio::VoiceMixer& mixer, std::int64_t samples, int period) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(samples));
    const auto t0 = std::chrono::steady_clock::now();
    for (std::int64_t at = 0; at < samples; at += period) {
        const int frames = static_cast<int>(std::min<std::int64_t>(period, samples - at));
        const auto now = t0 + std::chrono::microseconds(at * 1'000'000 / kRate);
        mixer.render(out.data() + at, frames, now);
    }
    return out;
}

// A steady tone (no keying edges).
inline std::vector<std::int16_t> tone(double hz, double amplitude, std::int64_t n, double phase = 0.0) {
    std::vector<std::int16_t> t(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate + phase)));
    return t;
}

inline std::vector<float> toFloat(const std::vector<std::int16_t>& s, std::size_t from = 0) {
    return std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(from), s.end());
}

} // namespace receiver_test
