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

// The callers of a pile-up heard on a clean band: several stations calling at once add up far
// beyond full scale, where the soft limiter would hold their sum at full scale. This holds the sum
// of the received sounds, while a pile-up's caller is among them, to what one station reaches at
// its loudest, the way a receiver's AGC holds the band with conditions on: the gain eases down
// ahead of a loud stretch and comes back over a tenth of a second, so that the beat of the callers'
// tones does not pump it. One station alone never reaches the ceiling, so it passes unchanged.
//
// Real-time safe: no allocation, no lock, no waiting; the state is a single gain.
class CallersLimiter {
  public:
    // The loudest a station is keyed: the largest amplitude, 32767, in whole steps of its edge of
    // at least a millisecond (8 samples).
    static constexpr std::int32_t kCeiling = 32760;
    static constexpr int kReleaseFromHalf = 800; // samples (100 ms)

    // Limits `frames` samples of `sum` in place; `ahead` more (up to SoftLimiter::kLookAhead) are
    // the ones that follow, brought down as they will be so far as now known. `callers`: a
    // pile-up's caller is among the sounds summed (otherwise the gain only comes back).
    void process(std::int32_t* sum, int frames, int ahead, bool callers);
    // 1 when nothing is being limited.
    double gain() const { return gain_; }

  private:
    double gain_ = 1.0;
};

} // namespace audio
