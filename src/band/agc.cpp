/*
 * Limits samples in place, carrying the peak and the gain over between calls so that consecutive
 * blocks join smoothly.
 */
#include "band/agc.h"

#include <algorithm>
#include <cmath>

namespace band {

Agc::Agc(float reference, double sampleRate, double attackS, double releaseS)
    : reference_(reference), attack_(static_cast<float>(1.0 - std::exp(-1.0 / (attackS * sampleRate)))),
      release_(static_cast<float>(std::exp(-1.0 / (releaseS * sampleRate)))) {}

void Agc::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        peak_ = std::max(std::fabs(samples[i]), peak_ * release_);
        const float wanted = peak_ > reference_ ? reference_ / peak_ : 1.0f;
        // Only the drop is smoothed; a rise is taken at once because the peak's slow decay already
        // paces it.
        if (wanted < gain_)
            gain_ += attack_ * (wanted - gain_);
        else
            gain_ = wanted;
        if (gain_ < 1.0f) samples[i] *= gain_;
    }
}

float Agc::gain() const {
    return gain_;
}

} // namespace band
