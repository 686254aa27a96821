/*
 * Brings loud samples down to a reference peak, one sample at a time through a short delay line. A
 * sample's magnitude reaches the detector on arrival, while the sample itself leaves delay_
 * samples later under the gain worked out by then. Peak, hang count, gain and line carry over
 * between calls, so successive blocks join without a step.
 */
#include "band/agc.h"

#include <algorithm>
#include <cmath>

namespace band {

Agc::Agc(float reference, double sampleRate, double hangS, double releaseS, double lookAheadS)
    : reference_(reference),
      delay_(std::clamp(static_cast<int>(std::lround(lookAheadS * sampleRate)), 1, kMaxDelay)),
      hang_(std::max(0, static_cast<int>(std::lround(hangS * sampleRate)))),
      attack_(static_cast<float>(1.0 - std::exp(-6.0 / delay_))),
      release_(static_cast<float>(std::exp(-1.0 / (releaseS * sampleRate)))) {}

void Agc::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<std::size_t>(at_);
        const float out = line_[slot];
        line_[slot] = samples[i];
        magnitude_[slot] = std::fabs(samples[i]);
        at_ = (at_ + 1) % delay_;
        // The loudest of what is on its way out.
        float ahead = 0.0f;
        for (int k = 0; k < delay_; ++k)
            ahead = std::max(ahead, magnitude_[static_cast<std::size_t>(k)]);
        if (ahead >= peak_) {
            peak_ = ahead;
            held_ = hang_;
        } else if (held_ > 0) {
            --held_;
        } else {
            peak_ = std::max(ahead, peak_ * release_);
        }
        const float wanted = peak_ > reference_ ? reference_ / peak_ : 1.0f;
        if (wanted < gain_)
            gain_ += attack_ * (wanted - gain_);
        else
            gain_ = wanted;
        samples[i] = gain_ < 1.0f ? out * gain_ : out;
    }
}

float Agc::gain() const {
    return gain_;
}

} // namespace band
