/*
 * Mixes a keyed sine tone into samples already in the buffer; the key state, envelope level and
 * phase outlast each render call, so consecutive spans join without a jump.
 */
#include "keyer/sidetone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keyer {

Sidetone::Sidetone(double frequency, std::int16_t amplitude, int front, int rate)
    : delta_(2 * std::numbers::pi * frequency / rate), amplitude_(amplitude),
      step_(1.0 / std::max(front, 1)) {}

void Sidetone::render(std::int64_t from, const Edge* edges, std::size_t count, std::int16_t* out,
                      int frames) {
    std::size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        const std::int64_t at = from + i;
        while (next < count && edges[next].at <= at)
            down_ = edges[next++].down;
        if (down_)
            level_ = std::min(1.0, level_ + step_);
        else
            level_ = std::max(0.0, level_ - step_);
        if (level_ > 0) {
            const double v = out[i] + amplitude_ * level_ * std::sin(phase_);
            out[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
        phase_ = std::fmod(phase_ + delta_, 2 * std::numbers::pi);
    }
    // Edges at or beyond the end of the span are used up too, so the next call starts from the
    // state of the last one.
    while (next < count)
        down_ = edges[next++].down;
}

} // namespace keyer
