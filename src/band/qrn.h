#pragma once
// QRN: static from thunderstorms. Crashes (50-300 ms of broadband noise rising within 1-3 ms
// and dying away exponentially) and short clicks (0.5-2 ms), at a rate per minute of sound.
// Each event's start is drawn as a sample position, so the static is the same whatever the
// audio block size. The gaps between events are drawn uniform in 0.25-1.75 times the mean:
// random to the ear, yet the count over ten minutes stays close to the rate.
//
// The level is each event's peak power over the band noise in a 500 Hz band (the stations'
// convention, band_power.h), spread ±6 dB from event to event; about one event in three is a
// click.

#include "band/random.h"

#include <array>
#include <cstdint>

namespace band {

class Qrn {
  public:
    Qrn(double perMinute, double levelDb, double noisePower500, std::uint64_t seed,
        double sampleRate = 8000.0);

    // Adds n samples of static to out. Real-time safe: no allocation, no lock.
    void addTo(float* out, int n);

    // Events begun so far.
    std::int64_t events() const { return events_; }

  private:
    struct Burst {
        std::int64_t left = 0; // samples still to sound; 0: free
        std::int64_t attackLeft = 0;
        float amplitude = 0.0f;
        float envelope = 0.0f;
        float rise = 0.0f;
        float decay = 1.0f;
    };

    void start();
    std::int64_t drawGap();

    Random random_;
    double meanGap_; // samples; 0: no static
    double rate_;
    float sigma0_; // the noise's sample deviation at 0 dB
    double levelDb_;
    std::int64_t untilNext_ = 0;
    std::int64_t events_ = 0;
    std::array<Burst, 4> bursts_{};
};

} // namespace band
