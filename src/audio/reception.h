#pragma once
// How a sound reaches the operator's ears. A station's sound is received: it comes over the
// station's path through the band (its fading) and, with everything else received (the band
// noise, static, interference), through the receiver's one receive chain. The operator's own
// sounds (CQ, the keyed call, the exchange, TU, the settings' confirmations) are the sidetone
// and never pass through the receiver.
//
// A sound is marked received by the thread that plays it: while a ReceivedScope lives on a
// thread, every sound that thread plays is received with the scope's reception.

#include "band/conditions.h"
#include "band/keying.h"

#include <cstdint>
#include <memory>

namespace band {
class Fading;
}

namespace audio {

struct Reception {
    // The station's path; it belongs to the station and runs on across its sounds (null: steady).
    std::shared_ptr<band::Fading> path;
    // Applied to the station's samples before the path (1: as rendered).
    float gain = 1.0f;
    // One of a pile-up's callers: on a clean band, the received sounds summed with it are held
    // under full scale (see CallersLimiter).
    bool caller = false;
    // Part of the band rather than a station the operator works (an interferer, the carpet of
    // weak signals): muted with the band noise while the operator sends.
    bool band = false;
    // An imperfect station: its sounds are keyed again (see band::Keying); null: as rendered.
    std::shared_ptr<band::StationKeying> keyed = nullptr;
};

class ReceivedScope {
  public:
    explicit ReceivedScope(Reception reception);
    ~ReceivedScope();
    ReceivedScope(const ReceivedScope&) = delete;
    ReceivedScope& operator=(const ReceivedScope&) = delete;

  private:
    const Reception* outer_;
    Reception reception_;
};

// The reception of the sounds this thread plays now (null: the sidetone).
const Reception* thisThreadReception();

// The receiver the received sounds go through and the band under them.
struct Receiver {
    band::Conditions conditions; // clean: the received sound is as it always was
    double pitchHz = 600.0;      // the operator's pitch: the centre of the CW filter
    std::uint64_t seed = 0;      // of the synthetic noise, the static
};

} // namespace audio
