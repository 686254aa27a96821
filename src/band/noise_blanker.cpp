#include "band/noise_blanker.h"

#include <algorithm>
#include <cmath>

namespace band {

namespace {
// Digital silence has no level: a reference under a sample of this size blanks nothing more.
constexpr float kFloor = 1.0f;
} // namespace

NoiseBlanker::NoiseBlanker(double sampleRate)
    : delay_(std::clamp(static_cast<int>(std::lround(0.0005 * sampleRate)), 1, kMaxDelay - 1)),
      hold_(std::max(1, static_cast<int>(std::lround(0.0005 * sampleRate)))),
      longest_(std::max(2, static_cast<int>(std::lround(0.003 * sampleRate)))),
      slow_(static_cast<float>(1.0 / (0.010 * sampleRate))),
      fast_(static_cast<float>(1.0 / (0.001 * sampleRate))) {}

void NoiseBlanker::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        const float x = samples[i];
        const float magnitude = std::fabs(x);
        level_ += fast_ * (magnitude - level_);
        if (magnitude > kThreshold * std::max(reference_, kFloor)) {
            shut_ = delay_ + hold_ + 1; // from the delayed sample now going out, to a hold after
        } else {
            reference_ += slow_ * (magnitude - reference_);
        }
        const float out = line_[static_cast<std::size_t>(at_)];
        line_[static_cast<std::size_t>(at_)] = x;
        at_ = (at_ + 1) % delay_;
        if (shut_ > 0) {
            --shut_;
            ++blanked_;
            samples[i] = 0.0f;
            // Shut too long: a signal, not an impulse. Its level is the reference from now on.
            if (++run_ > longest_) {
                reference_ = std::max(reference_, level_);
                shut_ = 0;
                run_ = 0;
            }
        } else {
            run_ = 0;
            samples[i] = out;
        }
    }
}

} // namespace band
