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
    nco_crcf nco = nullptr;
    ~Liquid() {
        if (q) iirfilt_cccf_destroy(q);
        if (nco) nco_crcf_destroy(nco);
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
    q_->nco = nco_crcf_create(LIQUID_VCO);
    nco_crcf_set_frequency(q_->nco, static_cast<float>(2.0 * std::numbers::pi * pitchHz / sampleRate));
}

CwFilter::~CwFilter() = default;

void CwFilter::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        std::complex<float> e;
        nco_crcf_cexpf(q_->nco, &e);
        nco_crcf_step(q_->nco);
        std::complex<float> y;
        iirfilt_cccf_execute(q_->q, samples[i] * std::conj(e), &y);
        samples[i] = 2.0f * (y * e).real();
    }
}

void CwFilter::reset() {
    iirfilt_cccf_reset(q_->q);
    nco_crcf_reset(q_->nco);
}

double CwFilter::responseDb(double hz) const {
    // A real tone at f comes out as the low-pass at f - pitch plus its mirror at f + pitch.
    std::complex<float> a, b;
    iirfilt_cccf_freqresponse(q_->q, static_cast<float>((hz - pitch_) / rate_), &a);
    iirfilt_cccf_freqresponse(q_->q, static_cast<float>((hz + pitch_) / rate_), &b);
    return 10.0 * std::log10(std::max(1e-30, static_cast<double>(std::norm(a + b))));
}

} // namespace band
