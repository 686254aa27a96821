#pragma once
// "Загрузка диапазона": the carpet of weak signals a contest weekend lays across the band, besides
// the separate interferers: so many CW stations in the 2 kHz around the operator's pitch, each on
// a frequency of its own (at least 40 Hz from the others; one of them zero-beat with the operator
// when there are five or more), 0-12 dB over the band noise (in 500 Hz), at 18-40 WPM, calling CQ,
// answering, sending exchanges and TU, with gaps between, on and on. Keyed with 4 ms edges.
//
// Built outside the audio callback (the texts are timed then); addTo() is real-time safe: no
// allocation, no lock. The same carpet whatever the audio block size.

#include "band/random.h"

#include <cstdint>
#include <vector>

namespace band {

class Carpet {
  public:
    // count: the signals in the 2 kHz around pitchHz (0: none); noisePower500: the band noise's power in
    // 500 Hz, which the signals' strength stands over.
    Carpet(int count, double pitchHz, double noisePower500, std::uint64_t seed, double sampleRate = 8000.0);

    void addTo(float* out, int n);

    // The signals' pitches.
    std::vector<double> pitches() const;

    static constexpr int kMaxSignals = 30;

  private:
    struct Mark {
        std::int64_t start, end; // samples from the transmission's start
    };
    struct Signal {
        double hz = 0.0;
        float amplitude = 0.0f;
        float re = 1.0f, im = 0.0f; // the oscillator
        float stepRe = 1.0f, stepIm = 0.0f;
        std::vector<std::vector<Mark>> texts; // its transmissions, keyed
        std::vector<std::int64_t> gaps;       // the pause after each
        std::size_t text = 0;
        std::size_t mark = 0;
        std::int64_t at = 0; // samples into the present transmission (negative: the pause before it)
        int sinceNormal = 0;
    };

    std::vector<Signal> signals_;
    int edge_;
};

} // namespace band
