/*
 * Builds only the stages that the clamped conditions switch on, then runs each block in place
 * through those that exist.
 */
#include "band/receive_chain.h"

namespace band {

ReceiveChain::ReceiveChain(const Conditions& conditions, double pitchHz, float agcReference,
                           double sampleRate) {
    const Conditions c = conditions.clamped();
    if (c.noiseBlanker) blanker_ = std::make_unique<NoiseBlanker>(sampleRate);
    if (c.filterOn) filter_ = std::make_unique<CwFilter>(pitchHz, c.filterWidthHz, sampleRate);
    // The hang is set in milliseconds and passed on in seconds: 500 becomes 0.5.
    if (c.agcOn) agc_ = std::make_unique<Agc>(agcReference, sampleRate, c.agcHangMs / 1000.0);
}

void ReceiveChain::process(float* samples, int n) {
    if (blanker_) blanker_->process(samples, n);
    if (filter_) filter_->process(samples, n);
    if (agc_) agc_->process(samples, n);
}

} // namespace band
