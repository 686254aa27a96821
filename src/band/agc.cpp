#include "band/agc.h"

#include <algorithm>
#include <cmath>

namespace band {

Agc::Agc(float reference, double sampleRate, double attackS, double releaseS)
    : reference_(reference), attack_(static_cast<float>(1.0 - std::exp(-1.0 / (attackS * sampleRate)))),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (releaseS * sampleRate)))) {}

void Agc::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(samples[i]);
        envelope_ += (a > envelope_ ? attack_ : release_) * (a - envelope_);
        if (envelope_ > reference_) samples[i] *= reference_ / envelope_;
    }
}

float Agc::gain() const {
    return envelope_ > reference_ ? reference_ / envelope_ : 1.0f;
}

} // namespace band
