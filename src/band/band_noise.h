#pragma once
// Band noise "Синтез": Gaussian noise from a seeded generator. White when the CW filter is on
// (the filter gives it its shape); with the filter off, shaped by a 2.4 kHz receiver pass band
// (250-2650 Hz, 4-pole Butterworth high- and low-pass edges) as a receiver's SSB/CW wide filter does.
//
// Its level is given the way the stations' strength is: as its power in a 500 Hz band (see
// band_power.h). Gaussian values come from band::Random rather than liquid-dsp's randnf, which
// draws from the C library's single global rand() state: not seedable per generator, not safe
// to share between the audio thread and others.

#include "band/random.h"

#include <cstdint>
#include <memory>

namespace band {

// A receiver's 2.4 kHz SSB/CW wide filter (kPassLowHz-kPassHighHz below), for what the receiver
// hears with its CW filter off. Real-time safe once built.
class PassBand {
  public:
    explicit PassBand(double sampleRate);
    ~PassBand();
    PassBand(const PassBand&) = delete;
    PassBand& operator=(const PassBand&) = delete;

    void process(float* samples, int n);
    float process(float x);

  private:
    struct Liquid;
    std::unique_ptr<Liquid> filters_;
};

class BandNoise {
  public:
    // power500: the noise power in any 500 Hz band of the pass band (samples' scale squared).
    BandNoise(std::uint64_t seed, double power500, bool receiverShaped, double sampleRate = 8000.0);
    ~BandNoise();
    BandNoise(const BandNoise&) = delete;
    BandNoise& operator=(const BandNoise&) = delete;

    // Writes n samples of noise. Real-time safe: no allocation, no lock.
    void generate(float* out, int n);

    static constexpr double kPassLowHz = 250.0;
    static constexpr double kPassHighHz = 2650.0;

  private:
    Random random_;
    float sigma_;
    std::unique_ptr<PassBand> shape_;
};

} // namespace band
