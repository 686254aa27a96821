#include "band/qrn.h"

#include <algorithm>
#include <cmath>

namespace band {

namespace {
// A cluster goes on with another crash this often.
constexpr double kClusterGoesOn = 2.0 / 3.0;
// The mean gap within a cluster, as a share of the mean gap between crashes; the gap between
// clusters makes up the rest: 2/3 g + 1/3 G = 1.
constexpr double kWithinCluster = 1.0 / 3.0;
constexpr double kBetweenClusters = 3.0 - 2.0 * kWithinCluster;
// An impulse dies by half every sample; the sum of its squares is 1 / (1 - 1/4).
constexpr float kImpulseDecay = 0.5f;
constexpr double kImpulseEnergy = 1.0 / (1.0 - 0.25);
// The gap between impulses: 2.5 ms and an exponential 3 ms on average.
constexpr double kImpulseGapMinS = 0.0025;
constexpr double kImpulseGapMeanS = 0.003;
} // namespace

Qrn::Qrn(double perMinute, double levelDb, double noisePower500, std::uint64_t seed, double sampleRate,
         bool receiverShaped)
    : random_(seed), meanGap_(perMinute > 0.0 ? 60.0 * sampleRate / perMinute : 0.0), rate_(sampleRate),
      // White noise of this deviation has noisePower500 in 500 Hz (see BandNoise).
      sigma0_(static_cast<float>(std::sqrt(noisePower500 * (sampleRate / 2.0) / 500.0))), levelDb_(levelDb) {
    if (meanGap_ > 0.0) untilNext_ = drawGap();
    if (receiverShaped && meanGap_ > 0.0) shape_ = std::make_unique<PassBand>(sampleRate);
}

std::int64_t Qrn::drawGap() {
    const double mean = meanGap_ * (inCluster_ ? kWithinCluster : kBetweenClusters);
    const double u = std::max(1e-12, 1.0 - random_.uniform());
    return std::max<std::int64_t>(1, std::llround(-mean * std::log(u)));
}

std::int64_t Qrn::drawImpulseGap() {
    const double u = std::max(1e-12, 1.0 - random_.uniform());
    return std::max<std::int64_t>(1,
                                  std::llround((kImpulseGapMinS - kImpulseGapMeanS * std::log(u)) * rate_));
}

void Qrn::addStroke(std::int64_t wait, double db) {
    // The quietest stroke gives way when all are sounding.
    Stroke* slot = &strokes_[0];
    for (auto& s : strokes_) {
        if (s.left == 0) {
            slot = &s;
            break;
        }
        if (s.envelope * s.amplitude < slot->envelope * slot->amplitude) slot = &s;
    }
    const double length = random_.uniform(0.010, 0.060);
    slot->wait = wait;
    slot->left = std::max<std::int64_t>(2, std::llround(length * rate_));
    // Impulses this far apart on average carry the stroke's power at its start.
    const double meanGap = (kImpulseGapMinS + kImpulseGapMeanS) * rate_;
    slot->amplitude =
        sigma0_ * static_cast<float>(std::pow(10.0, db / 20.0) * std::sqrt(meanGap / kImpulseEnergy));
    slot->envelope = 1.0f;
    // Down by e^-5 (-43 dB) at the stroke's end.
    slot->decay = static_cast<float>(std::exp(-5.0 / static_cast<double>(slot->left)));
    slot->impulse = 0.0f;
    slot->untilImpulse = 0;
}

void Qrn::startCrash() {
    ++events_;
    const double crashDb = levelDb_ + std::clamp(8.0 * random_.gaussian(), -30.0, 20.0);
    const int strokes = 1 + static_cast<int>(random_.uniform() * 5.0);
    std::int64_t wait = 0;
    for (int k = 0; k < strokes; ++k) {
        addStroke(wait, k == 0 ? crashDb : crashDb - random_.uniform(0.0, 10.0));
        wait += std::llround(random_.uniform(0.008, 0.045) * rate_);
    }
    inCluster_ = random_.uniform() < kClusterGoesOn;
}

float Qrn::sample() {
    float sum = 0.0f;
    for (auto& s : strokes_) {
        if (s.left == 0) continue;
        if (s.wait > 0) {
            --s.wait;
            continue;
        }
        if (--s.untilImpulse <= 0) {
            const float jitter = static_cast<float>(std::exp(0.35 * random_.gaussian())); // ±3 dB
            s.impulse = std::max(s.impulse, s.amplitude * s.envelope * jitter);
            s.untilImpulse = drawImpulseGap();
        }
        if (s.impulse > 1e-3f) {
            sum += s.impulse * static_cast<float>(random_.gaussian());
            s.impulse *= kImpulseDecay;
        }
        s.envelope *= s.decay;
        --s.left;
    }
    return sum;
}

void Qrn::addTo(float* out, int n) {
    if (meanGap_ <= 0.0) return;
    for (int i = 0; i < n; ++i) {
        if (--untilNext_ <= 0) {
            startCrash();
            untilNext_ = drawGap();
        }
        const float x = sample();
        out[i] += shape_ ? shape_->process(x) : x;
    }
}

} // namespace band
