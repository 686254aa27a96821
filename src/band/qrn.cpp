/*
 * Adds bursts of decaying white noise to a sound, up to four at once. A countdown in samples
 * starts each burst, and addTo() then shapes the running bursts sample by sample. Starts, shapes
 * and noise share one generator and are drawn in sample order, so splitting a block does not
 * change the result.
 */
#include "band/qrn.h"

#include <algorithm>
#include <cmath>

namespace band {

Qrn::Qrn(double perMinute, double levelDb, double noisePower500, std::uint64_t seed, double sampleRate)
    : random_(seed), meanGap_(perMinute > 0.0 ? 60.0 * sampleRate / perMinute : 0.0), rate_(sampleRate),
      // White noise of this deviation has noisePower500 in 500 Hz (see BandNoise).
      sigma0_(static_cast<float>(std::sqrt(noisePower500 * (sampleRate / 2.0) / 500.0))), levelDb_(levelDb) {
    if (meanGap_ > 0.0) untilNext_ = drawGap();
}

// At 6 events a minute and 8000 Hz the mean is 80000 samples, so gaps run from 20000 to 140000. At
// least 1 keeps the countdown valid.
std::int64_t Qrn::drawGap() {
    return std::max<std::int64_t>(1, std::llround(meanGap_ * random_.uniform(0.25, 1.75)));
}

void Qrn::start() {
    ++events_;
    // The quietest burst gives way when all are sounding.
    Burst* slot = &bursts_[0];
    for (auto& b : bursts_) {
        if (b.left == 0) {
            slot = &b;
            break;
        }
        if (b.envelope * b.amplitude < slot->envelope * slot->amplitude) slot = &b;
    }
    const bool click = random_.uniform() < 1.0 / 3.0;
    const double length = click ? random_.uniform(0.0005, 0.002) : random_.uniform(0.05, 0.3);
    const double attack = click ? 0.0002 : random_.uniform(0.001, 0.003);
    const double db = levelDb_ + random_.uniform(-6.0, 6.0);
    slot->left = std::max<std::int64_t>(2, std::llround(length * rate_));
    // At least one sample, since the rise divides by it; the envelope climbs from 0 to 1 over
    // these samples.
    slot->attackLeft = std::max<std::int64_t>(1, std::llround(attack * rate_));
    slot->amplitude = sigma0_ * static_cast<float>(std::pow(10.0, db / 20.0));
    slot->envelope = 0.0f;
    slot->rise = 1.0f / static_cast<float>(slot->attackLeft);
    // Down by e^-5 (-43 dB) at the burst's end.
    slot->decay = static_cast<float>(std::exp(-5.0 / static_cast<double>(slot->left - slot->attackLeft + 1)));
}

void Qrn::addTo(float* out, int n) {
    if (meanGap_ <= 0.0) return;
    for (int i = 0; i < n; ++i) {
        // The burst starts on the very sample where the count runs out, and sounds from it.
        if (--untilNext_ <= 0) {
            start();
            untilNext_ = drawGap();
        }
        float sum = 0.0f;
        for (auto& b : bursts_) {
            if (b.left == 0) continue;
            if (b.attackLeft > 0) {
                b.envelope = std::min(1.0f, b.envelope + b.rise);
                --b.attackLeft;
            } else {
                b.envelope *= b.decay;
            }
            sum += b.amplitude * b.envelope * static_cast<float>(random_.gaussian());
            --b.left;
        }
        out[i] += sum;
    }
}

} // namespace band
