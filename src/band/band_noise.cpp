#include "band/band_noise.h"

#include <complex>
#include <liquid/liquid.h>

#include <cmath>

namespace band {

struct BandNoise::Liquid {
    iirfilt_rrrf q = nullptr;
    ~Liquid() {
        if (q) iirfilt_rrrf_destroy(q);
    }
};

BandNoise::BandNoise(std::uint64_t seed, double power500, bool receiverShaped, double sampleRate)
    : random_(seed),
      // White noise of variance s^2 spreads it over fs/2 Hz: s^2 * 500 / (fs / 2) in 500 Hz.
      sigma_(static_cast<float>(std::sqrt(power500 * (sampleRate / 2.0) / 500.0))) {
    if (receiverShaped) {
        shape_ = std::make_unique<Liquid>();
        // liquid's band-pass: prototype cut-off = half the width, centre at the arithmetic
        // middle; a Butterworth's -3 dB points come out close to the asked band and its
        // pass band is flat (0 dB) in between, which is all the noise needs.
        const double centre = 0.5 * (kPassLowHz + kPassHighHz) / sampleRate;
        const double halfWidth = 0.5 * (kPassHighHz - kPassLowHz) / sampleRate;
        shape_->q = iirfilt_rrrf_create_prototype(LIQUID_IIRDES_BUTTER, LIQUID_IIRDES_BANDPASS,
                                                  LIQUID_IIRDES_SOS, 4, static_cast<float>(halfWidth),
                                                  static_cast<float>(centre), 1.0f, 60.0f);
    }
}

BandNoise::~BandNoise() = default;

void BandNoise::generate(float* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = sigma_ * static_cast<float>(random_.gaussian());
    if (shape_ && n > 0) iirfilt_rrrf_execute_block(shape_->q, out, static_cast<unsigned>(n), out);
}

} // namespace band
