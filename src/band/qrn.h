#pragma once
// QRN: static from thunderstorms, as it reaches a receiver. A storm's discharges come in flurries:
// crashes arrive as a Poisson process of clusters (a cluster goes on with another crash two times
// in three, soon after the last), so the gaps between crashes are far more uneven than a Poisson
// process's alone (their coefficient of variation is about 1.7) while their mean stays the set
// rate. Each crash is a train of 1-5 strokes 8-45 ms apart; each stroke a crackle of short
// impulses (a millisecond or less, 2.5 ms apart and more, 5.5 ms on average) dying away over 10-60 ms.
// Amplitudes are heavy-tailed: a crash's level is log-normal around the set level (a deviation of 8 dB, from
// 30 dB under it to 20 dB over), its later strokes up to 10 dB under its first, each impulse ±3 dB.
//
// Each event is drawn at a sample position, so the static is the same whatever the audio block
// size. The level is a stroke's power at its start over the band noise in a 500 Hz band (the
// stations' convention, band_power.h), averaged over its impulses. With the receiver's CW filter
// off, the static is shaped by the receiver's 2.4 kHz pass band, as its band noise is: never
// brighter than the noise above it.

#include "band/band_noise.h"
#include "band/random.h"

#include <array>
#include <cstdint>
#include <memory>

namespace band {

class Qrn {
  public:
    // receiverShaped: through the receiver's wide pass band (the CW filter off).
    Qrn(double perMinute, double levelDb, double noisePower500, std::uint64_t seed,
        double sampleRate = 8000.0, bool receiverShaped = false);

    // Adds n samples of static to out. Real-time safe: no allocation, no lock.
    void addTo(float* out, int n);

    // Crashes begun so far.
    std::int64_t events() const { return events_; }

  private:
    struct Stroke {
        std::int64_t wait = 0; // samples until it begins
        std::int64_t left = 0; // samples still to sound; 0: free
        float amplitude = 0.0f;
        float envelope = 1.0f;
        float decay = 1.0f;
        float impulse = 0.0f; // the impulse sounding now, dying by half a sample
        std::int64_t untilImpulse = 0;
    };

    void startCrash();
    void addStroke(std::int64_t wait, double db);
    std::int64_t drawGap();
    std::int64_t drawImpulseGap();
    float sample();

    Random random_;
    double meanGap_; // samples; 0: no static
    double rate_;
    float sigma0_; // the noise's sample deviation at 0 dB
    double levelDb_;
    std::int64_t untilNext_ = 0;
    bool inCluster_ = false;
    std::int64_t events_ = 0;
    std::array<Stroke, 16> strokes_{};
    std::unique_ptr<PassBand> shape_;
};

} // namespace band
