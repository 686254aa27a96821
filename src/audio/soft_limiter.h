#pragma once
// The last stage of the mixer: the sum of the voices back to 16 bits. Where the sum stays
// within full scale it passes unchanged, sample for sample; where it would go beyond, the gain
// is eased down ahead of the loud stretch and eased back up after it, so that overlapping
// sounds come out a little quieter instead of clipped flat.
//
// Real-time safe: no allocation, no lock, no waiting; the state is a single gain.

#include <cstdint>

namespace audio {

class SoftLimiter {
  public:
    // Samples over which the gain goes down before a loud sample (4 ms at 8000 per second),
    // and the samples it takes to come back from half gain (25 ms).
    static constexpr int kLookAhead = 32;
    static constexpr int kReleaseFromHalf = 200;

    // Writes `frames` samples of `sum` to `out`. `sum` holds `frames + ahead` samples: the
    // ones to write and as many of the ones that follow as are known (ahead <= kLookAhead).
    void process(const std::int32_t* sum, int frames, int ahead, std::int16_t* out);

    // 1 when nothing is being limited.
    double gain() const { return gain_; }

  private:
    double gain_ = 1.0;
};

} // namespace audio
