#pragma once
// Signal strength on the band. The convention: a station's signal-to-noise ratio is the power
// of its tone over the noise power in a 500 Hz band centred on its pitch, both taken at the
// receiver's input (before the CW filter, which then improves what is heard the way a real
// filter does). A tone of amplitude A has power A^2 / 2.
//
// The noise's band power is measured from its samples once (a recording when it is loaded,
// or the synthetic noise by construction) with a Welch spectrum.

#include <cstddef>
#include <vector>

namespace band {

// The width of the band the noise power is measured in.
inline constexpr double kSnrBandHz = 500.0;

// The amplitude of a tone that stands snrDb over noise of power noisePower500 in 500 Hz.
double toneAmplitude(double snrDb, double noisePower500);

// A one-sided power spectrum: psd[k] (power per Hz) at k * binHz; summed over a band times
// binHz it gives the band's power.
struct Spectrum {
    std::vector<double> psd;
    double binHz = 0.0;

    // The power between loHz and hiHz (bins whose centre lies inside).
    double bandPower(double loHz, double hiHz) const;
};

// Welch's average of Hann-windowed periodograms of `segment` samples, half overlapping
// (liquid-dsp's FFT). Allocates: not for the audio thread.
Spectrum welch(const float* samples, std::size_t n, double sampleRate = 8000.0, int segment = 1024);

// The power of a noise in a 500 Hz band centred on centreHz: what a recording is calibrated by.
double noisePower500(const float* samples, std::size_t n, double centreHz, double sampleRate = 8000.0);

} // namespace band
