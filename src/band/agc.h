#pragma once
// The receiver's AGC: a peak detector that holds a peak for the hang time and then falls away
// with a 200 ms time constant (the release), and a gain that follows it down (the attack), as on a
// CW receiver. It only ever turns the gain down: signals below the reference level pass
// unchanged, a loud station or a crash is brought down to it, and the gain recovers over a fifth
// of a second after it ends (after the hang time, when one is set).
//
// It looks ahead: its output comes 3 ms late, and the detector sees each sample as it comes in,
// so the gain is already down when a loud element's edge leaves it: no overshoot at the start of
// an element. The gain moves down within the look-ahead (a sixth of it as its time constant).
//
// liquid-dsp's agc_rrrf is not used: it has a single loop bandwidth for both directions (no
// separate attack and release) and it raises weak signals up to a fixed level, pumping the
// band noise between dits; a receiver's AGC does neither.

#include <array>

namespace band {

class Agc {
  public:
    // reference: the peak amplitude the output is held to (the samples' own scale); hangS: how
    // long a peak is held before it is let go.
    explicit Agc(float reference, double sampleRate = 8000.0, double hangS = 0.0, double releaseS = 0.2,
                 double lookAheadS = 0.003);

    // Real-time safe: no allocation, no lock.
    void process(float* samples, int n);
    float gain() const;
    // How late its output comes, in samples.
    int delay() const { return delay_; }

  private:
    static constexpr int kMaxDelay = 128;
    float reference_;
    int delay_;
    int hang_;      // samples a peak is held
    float attack_;  // the gain's step towards a lower gain, per sample
    float release_; // the peak's decay per sample
    float peak_ = 0.0f;
    int held_ = 0;
    float gain_ = 1.0f;
    int at_ = 0;
    std::array<float, kMaxDelay> line_{};      // the samples on their way out
    std::array<float, kMaxDelay> magnitude_{}; // their magnitudes
};

} // namespace band
