/*
 * Measures how noise power is spread over frequency and sets tone strength against it.
 * noisePower500 runs welch over the samples and sums the density across a 500 Hz band;
 * toneAmplitude turns such a power and a ratio in dB into an amplitude.
 */
#include "band/band_power.h"

#include <complex>
#include <liquid/liquid.h>

#include <cmath>
#include <numbers>

namespace band {

double toneAmplitude(double snrDb, double noisePower500) {
    // Solves A^2 / 2 = noise * 10^(dB / 10) for A: at 0 dB over a noise power of 0.5 the amplitude
    // is 1.
    return std::sqrt(2.0 * noisePower500 * std::pow(10.0, snrDb / 10.0));
}

double Spectrum::bandPower(double loHz, double hiHz) const {
    double sum = 0.0;
    for (std::size_t k = 0; k < psd.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        if (f >= loHz && f < hiHz) sum += psd[k];
    }
    return sum * binHz;
}

Spectrum welch(const float* samples, std::size_t n, double sampleRate, int segment) {
    const auto m = static_cast<std::size_t>(segment);
    Spectrum s;
    s.binHz = sampleRate / static_cast<double>(m);
    s.psd.assign(m / 2 + 1, 0.0);
    // Input shorter than one segment gives an all-zero spectrum; past this point count ends at 1
    // or more, so the average can divide by it.
    if (n < m) return s;
    std::vector<double> window(m);
    double windowPower = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        window[i] =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(m));
        windowPower += window[i] * window[i];
    }
    std::vector<std::complex<float>> in(m), out(m);
    fftplan plan = fft_create_plan(static_cast<unsigned>(m), in.data(), out.data(), LIQUID_FFT_FORWARD, 0);
    std::size_t count = 0;
    // Samples after the last whole segment are left out: 2048 samples with a segment of 1024 give
    // three, starting at 0, 512 and 1024.
    for (std::size_t start = 0; start + m <= n; start += m / 2, ++count) {
        for (std::size_t i = 0; i < m; ++i)
            in[i] = static_cast<float>(samples[start + i] * window[i]);
        fft_execute(plan);
        for (std::size_t k = 0; k <= m / 2; ++k) {
            // One-sided: every bin but DC and Nyquist holds the power of its mirror too.
            const double twoSided = (k == 0 || k == m / 2) ? 1.0 : 2.0;
            s.psd[k] += twoSided * std::norm(std::complex<double>(out[k])) / (windowPower * sampleRate);
        }
    }
    fft_destroy_plan(plan);
    for (double& p : s.psd)
        p /= static_cast<double>(count);
    return s;
}

double noisePower500(const float* samples, std::size_t n, double centreHz, double sampleRate) {
    return welch(samples, n, sampleRate).bandPower(centreHz - kSnrBandHz / 2.0, centreHz + kSnrBandHz / 2.0);
}

} // namespace band
