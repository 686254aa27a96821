#pragma once
// The operator's sidetone: the key's edges rendered as a tone, added to the stream at the edges'
// own positions. Each edge is shaped (the tone rises and falls over the front, as the trainer's
// own sounds do), so a key stopped in the middle of a mark ends without a click, and the phase
// runs on through the spaces.

#include "keyer/keyer.h"

#include <cstdint>

namespace keyer {

class Sidetone {
  public:
    // frequency: Hz; amplitude: the tone's peak; front: samples of each rise and fall (at least 1).
    Sidetone(double frequency, std::int16_t amplitude, int front, int rate = 8000);

    // Adds the tone for stream positions [from, from + frames) to out, keyed by the edges (those
    // of the span, in order; earlier ones act at its start). Saturates at 16 bits.
    void render(std::int64_t from, const Edge* edges, std::size_t count, std::int16_t* out, int frames);

    // The key is up and the tone has died away.
    bool silent() const { return !down_ && level_ <= 0; }

  private:
    double delta_;
    double amplitude_;
    double step_;
    double phase_ = 0;
    double level_ = 0; // the envelope, 0 to 1
    bool down_ = false;
};

} // namespace keyer
