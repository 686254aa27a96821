#pragma once
// The receive chain: what everything received passes through on its way to the operator's
// ears, the noise blanker, the CW filter and then the AGC. The operator's own sounds (the sidetone) never do.
//
// Built outside the audio callback for one set of conditions and pitch; a change of either
// builds a new chain, which the audio thread then takes over in one swap. process() is
// real-time safe: no allocation, no lock, no waiting. With the filter and the AGC off it
// leaves the samples untouched.

#include "band/agc.h"
#include "band/conditions.h"
#include "band/cw_filter.h"
#include "band/noise_blanker.h"

#include <memory>

namespace band {

class ReceiveChain {
  public:
    // agcReference: the peak level the AGC holds loud signals to, on the samples' scale.
    ReceiveChain(const Conditions& conditions, double pitchHz, float agcReference,
                 double sampleRate = 8000.0);

    void process(float* samples, int n);

    bool active() const { return blanker_ || filter_ || agc_; }
    const CwFilter* filter() const { return filter_.get(); }

  private:
    std::unique_ptr<NoiseBlanker> blanker_;
    std::unique_ptr<CwFilter> filter_;
    std::unique_ptr<Agc> agc_;
};

} // namespace band
