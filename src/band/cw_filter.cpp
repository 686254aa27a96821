#include "band/cw_filter.h"

#include <complex>
// liquid.h picks std::complex for its complex type once <complex> is in.
#include <liquid/liquid.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace band {

namespace {

constexpr unsigned kOrder = 5;
constexpr float kRippleDb = 0.5f;
constexpr float kStopDb = 60.0f;

iirfilt_cccf lowPass(double fc) {
    // Real coefficients on a complex signal: liquid's cccf filter with the imaginary parts 0.
    return iirfilt_cccf_create_prototype(LIQUID_IIRDES_CHEBY1, LIQUID_IIRDES_LOWPASS, LIQUID_IIRDES_SOS,
                                         kOrder, static_cast<float>(fc), 0.0f, kRippleDb, kStopDb);
}

double powerDb(iirfilt_cccf q, double f) {
    std::complex<float> h;
    iirfilt_cccf_freqresponse(q, static_cast<float>(f), &h);
    return 10.0 * std::log10(std::max(1e-30, static_cast<double>(std::norm(h))));
}

// The low-pass's -3 dB point (normalised), below the ripple's top (0 dB for an odd order).
double cutoff(iirfilt_cccf q, double guess) {
    double a = 0.0, b = std::min(0.499, guess * 3.0);
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (a + b);
        (powerDb(q, m) > -3.0 ? a : b) = m;
    }
    return 0.5 * (a + b);
}

} // namespace

struct CwFilter::Liquid {
    iirfilt_cccf q = nullptr;
    iirfilt_rrrf highPass = nullptr; // set where the pass band would reach below kLowestHz
    ~Liquid() {
        if (q) iirfilt_cccf_destroy(q);
        if (highPass) iirfilt_rrrf_destroy(highPass);
    }
};

CwFilter::CwFilter(double pitchHz, double widthHz, double sampleRate)
    : q_(std::make_unique<Liquid>()), rate_(sampleRate), pitch_(pitchHz) {
    // A Chebyshev's design frequency is the ripple's edge; the -3 dB point lies a little above.
    // A few corrections bring the -3 dB point to half the width.
    const double want = widthHz / 2.0 / sampleRate;
    double fc = want;
    for (int i = 0; i < 8; ++i) {
        iirfilt_cccf q = lowPass(fc);
        const double got = cutoff(q, fc);
        iirfilt_cccf_destroy(q);
        fc *= want / got;
    }
    q_->q = lowPass(fc);
    const double half = cutoff(q_->q, fc) * sampleRate;
    lowEdge_ = pitchHz - half;
    highEdge_ = pitchHz + half;
    const double w = 2.0 * std::numbers::pi * pitchHz / sampleRate;
    step_ = {std::cos(w), std::sin(w)};
    // A pass band reaching down near 0 Hz would fold its part below it back up: a real
    // receiver's audio passes nothing that low anyway.
    if (pitchHz - half < kLowestHz + 50.0)
        q_->highPass =
            iirfilt_rrrf_create_prototype(LIQUID_IIRDES_BUTTER, LIQUID_IIRDES_HIGHPASS, LIQUID_IIRDES_SOS, 4,
                                          static_cast<float>(kLowestHz / sampleRate), 0.0f, 1.0f, 60.0f);
}

CwFilter::~CwFilter() = default;

void CwFilter::process(float* samples, int n) {
    if (q_->highPass && n > 0)
        iirfilt_rrrf_execute_block(q_->highPass, samples, static_cast<unsigned>(n), samples);
    for (int i = 0; i < n; ++i) {
        // The oscillator in double precision, turned by one step a sample and held on the unit
        // circle: a table oscillator's error would leave an image of every tone mirrored about
        // the pitch 60 dB down.
        const std::complex<float> e(static_cast<float>(phase_.real()), static_cast<float>(phase_.imag()));
        phase_ *= step_;
        phase_ *= (3.0 - std::norm(phase_)) / 2.0;
        std::complex<float> y;
        iirfilt_cccf_execute(q_->q, samples[i] * std::conj(e), &y);
        samples[i] = 2.0f * (y * e).real();
    }
}

void CwFilter::reset() {
    iirfilt_cccf_reset(q_->q);
    if (q_->highPass) iirfilt_rrrf_reset(q_->highPass);
    phase_ = {1.0, 0.0};
}

double CwFilter::responseDb(double hz) const {
    // A real tone at f comes out as the low-pass at f - pitch plus its mirror at f + pitch.
    std::complex<float> a, b, h(1.0f, 0.0f);
    iirfilt_cccf_freqresponse(q_->q, static_cast<float>((hz - pitch_) / rate_), &a);
    iirfilt_cccf_freqresponse(q_->q, static_cast<float>((hz + pitch_) / rate_), &b);
    if (q_->highPass) iirfilt_rrrf_freqresponse(q_->highPass, static_cast<float>(hz / rate_), &h);
    return 10.0 * std::log10(std::max(1e-30, static_cast<double>(std::norm((a + b) * h))));
}

} // namespace band
