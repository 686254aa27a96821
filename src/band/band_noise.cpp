#include "band/band_noise.h"

#include <complex>
#include <liquid/liquid.h>

#include <cmath>

namespace band {

struct PassBand::Liquid {
    iirfilt_rrrf highPass = nullptr;
    iirfilt_rrrf lowPass = nullptr;
    ~Liquid() {
        if (highPass) iirfilt_rrrf_destroy(highPass);
        if (lowPass) iirfilt_rrrf_destroy(lowPass);
    }
};

PassBand::PassBand(double sampleRate) : filters_(std::make_unique<Liquid>()) {
    // A Butterworth high-pass and low-pass at the pass band's edges (liquid's band-pass
    // design is not used: see cw_filter.h): flat (0 dB) in between, -3 dB at each edge.
    auto make = [&](liquid_iirdes_bandtype type, double hz) {
        return iirfilt_rrrf_create_prototype(LIQUID_IIRDES_BUTTER, type, LIQUID_IIRDES_SOS, 4,
                                             static_cast<float>(hz / sampleRate), 0.0f, 1.0f, 60.0f);
    };
    filters_->highPass = make(LIQUID_IIRDES_HIGHPASS, BandNoise::kPassLowHz);
    filters_->lowPass = make(LIQUID_IIRDES_LOWPASS, BandNoise::kPassHighHz);
}

PassBand::~PassBand() = default;

void PassBand::process(float* samples, int n) {
    if (n <= 0) return;
    iirfilt_rrrf_execute_block(filters_->highPass, samples, static_cast<unsigned>(n), samples);
    iirfilt_rrrf_execute_block(filters_->lowPass, samples, static_cast<unsigned>(n), samples);
}

float PassBand::process(float x) {
    float y = 0.0f;
    iirfilt_rrrf_execute(filters_->highPass, x, &y);
    iirfilt_rrrf_execute(filters_->lowPass, y, &y);
    return y;
}

BandNoise::BandNoise(std::uint64_t seed, double power500, bool receiverShaped, double sampleRate)
    : random_(seed),
      // White noise of variance s^2 spreads it over fs/2 Hz: s^2 * 500 / (fs / 2) in 500 Hz.
      sigma_(static_cast<float>(std::sqrt(power500 * (sampleRate / 2.0) / 500.0))) {
    if (receiverShaped) shape_ = std::make_unique<PassBand>(sampleRate);
}

BandNoise::~BandNoise() = default;

void BandNoise::generate(float* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = sigma_ * static_cast<float>(random_.gaussian());
    if (shape_) shape_->process(out, n);
}

} // namespace band
