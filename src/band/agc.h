#pragma once
// The receiver's AGC: a peak detector that falls away with a 200 ms time constant (the
// release), and a gain that follows it down within 2 ms (the attack), as on a CW receiver. It only ever turns
// the gain down: signals below the reference level pass unchanged, a loud station or a crash is brought down
// to it within a couple of ms, and the gain recovers over a fifth of a second after it ends.
//
// liquid-dsp's agc_rrrf is not used: it has a single loop bandwidth for both directions (no
// separate attack and release) and it raises weak signals up to a fixed level, pumping the
// band noise between dits; a receiver's AGC does neither.

namespace band {

class Agc {
  public:
    // reference: the peak amplitude the output is held to (the samples' own scale).
    explicit Agc(float reference, double sampleRate = 8000.0, double attackS = 0.002, double releaseS = 0.2);

    // Real-time safe: no allocation, no lock.
    void process(float* samples, int n);
    float gain() const;

  private:
    float reference_;
    float attack_;  // the gain's step towards a lower gain, per sample
    float release_; // the peak's decay per sample
    float peak_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace band
