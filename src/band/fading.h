#pragma once
// A station's path: the Watterson model of an HF channel. The path gain is a complex Gaussian
// process with a Gaussian Doppler spectrum, added to a steady part by the Rician K factor:
//     g(t) = sqrt(K / (K + 1)) + sqrt(1 / (K + 1)) * h(t),   E|h|^2 = 1, so E|g|^2 = 1,
// where h's power spectrum is exp(-f^2 / (2 s^2)) and the spread is 2 s (the two-sigma width,
// as HF channel simulators state it). K = 0 is full Rayleigh fading; the larger K, the steadier.
//
// QSB is such a path with a 0.05-2 Hz spread, auroral flutter one with a 10-40 Hz spread; a
// station may have both (the gains multiply). The path belongs to the station, not to a sound:
// it keeps running on across the station's transmissions, advanced by the samples that pass.
//
// h is white complex Gaussian noise through a Gaussian FIR at a low rate (40 samples per
// spread-hertz) and linearly interpolated to the audio rate; the gain is applied to the
// analytic signal of the station's sound (liquid-dsp's Hilbert transformer), so the tone's
// phase wanders with the path as on the air, not only its loudness.

#include "band/random.h"

#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

namespace band {

struct PathSetting {
    double spreadHz = 0.0;
    double ricianK = 0.0;
};

// One faded path gain, advanced sample by sample.
class PathGain {
  public:
    PathGain(PathSetting setting, std::uint64_t seed, double sampleRate = 8000.0);

    // The gain for the next audio sample. No allocation.
    std::complex<float> next();
    // The same as n calls of next() whose gains are not wanted; its cost is bounded however
    // long the gap (see Fading::skip).
    void skip(std::int64_t n);

  private:
    std::complex<float> draw();
    void push();

    Random random_;
    float steady_;
    float scattered_;
    std::vector<float> taps_;
    std::vector<std::complex<float>> history_; // white input, circular
    std::size_t head_ = 0;
    double step_;
    double phase_ = 0.0;
    std::complex<float> g0_, g1_;
};

class Fading {
  public:
    // qsb and flutter: a spread of 0 leaves that part out.
    Fading(PathSetting qsb, PathSetting flutter, std::uint64_t seed, double sampleRate = 8000.0);
    ~Fading();
    Fading(const Fading&) = delete;
    Fading& operator=(const Fading&) = delete;

    // Applies the path to n samples of the station's sound in place, and advances it. The sound
    // comes out delayed by delay() samples (the Hilbert transformer's). Real-time safe.
    void process(float* samples, int n);
    // Advances the path over n samples of silence (the station not sending): the same as
    // processing n zeros, at a cost bounded however long the silence, so that the audio
    // callback may advance a path over the minutes a station was quiet. Over a silence of more
    // than some thousand Doppler-rate steps the white noise that no longer reaches the path's
    // filter is not drawn: the path goes on in the same fading statistics, from another draw.
    void skip(std::int64_t n);

    static int delay();

  private:
    struct Liquid;
    std::vector<PathGain> gains_;
    std::unique_ptr<Liquid> hilbert_;
};

} // namespace band
