#pragma once
// The receiver's CW filter: a band-pass whose -3 dB points lie half the set width either side
// of the operator's pitch, with the steep skirts and the ringing of a real crystal filter:
// signals and noise a width away from the pitch are more than 30 dB down.
//
// It is a 5-pole Chebyshev low-pass (0.5 dB ripple, designed by liquid-dsp as second-order
// sections) moved up to the pitch: the sound is mixed down by the pitch with liquid's
// oscillator, low-passed as a complex signal, mixed back up, and its real part taken twice.
// The response is exactly symmetric around the pitch at every width. (liquid's own band-pass
// design was not used: its -3 dB width does not follow the prototype cut-off monotonically at
// these narrow widths and low pitches, so no width could be set by it reliably.) A wide filter
// at a low pitch, whose pass band would reach down within 50 Hz of kLowestHz, has a 4-pole
// Butterworth high-pass at kLowestHz ahead of it: what lies below 0 Hz would otherwise fold back
// up as the mirror of the filter's lower edge.

#include <complex>
#include <memory>

namespace band {

class CwFilter {
  public:
    // pitchHz: the operator's pitch; widthHz: the -3 dB width (150..1000).
    CwFilter(double pitchHz, double widthHz, double sampleRate = 8000.0);
    ~CwFilter();
    CwFilter(const CwFilter&) = delete;
    CwFilter& operator=(const CwFilter&) = delete;

    // Filters n samples in place. Real-time safe: no allocation, no lock.
    void process(float* samples, int n);
    // Forgets the filter's state (silence in its memory).
    void reset();

    // The designed response's power gain in dB at a frequency.
    double responseDb(double hz) const;
    // The -3 dB points of the designed response, in Hz.
    double lowEdgeHz() const { return lowEdge_; }
    double highEdgeHz() const { return highEdge_; }

    static constexpr double kLowestHz = 120.0;

  private:
    struct Liquid;
    std::unique_ptr<Liquid> q_;
    double rate_;
    double pitch_;
    double lowEdge_ = 0.0;
    double highEdge_ = 0.0;
    std::complex<double> phase_{1.0, 0.0};
    std::complex<double> step_{1.0, 0.0};
};

} // namespace band
