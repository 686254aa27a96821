#pragma once
// An imperfect station: how its transmitter and its hand key the signal, as a contest weekend has
// them beside the clean ones. Drawn once for a station; applied to each of its sounds as the
// trainer's Morse generator rendered it (a clean tone keyed with soft edges), keyed again from the
// marks found in it:
//   - a drifting note (a few Hz over a transmission) and a chirp (the note pulled tens of Hz off
//     at each element's start, settling within some 20 ms);
//   - key clicks: hard edges (a quarter of a millisecond) heard as clicks around the note;
//   - keying weight: dashes 2.6-3.4 dots, every element 0.8-1.2 of its length;
//   - a rough note (T7-T8): hum on the tone, 50 or 100 Hz, 20-50 % deep;
//   - a bug's uneven fist: dots even (the bug makes them), dashes made by hand, each of its own
//     length and a little early or late.
// The transmission keeps its length: an element moved or lengthened never runs into the next.
// Allocates: for the thread that plays the sound, never the audio callback.

#include "band/random.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace band {

struct Keying {
    double driftHz = 0.0;  // from a transmission's first element to the end of its last
    double chirpHz = 0.0;  // at an element's start
    double chirpMs = 15.0; // the chirp's time constant
    bool clicks = false;   // hard edges
    double dashDots = 3.0; // a dash's length in dots
    double weight = 1.0;   // every element's length times this
    double humDepth = 0.0; // 0: a clean note
    double humHz = 100.0;
    double bugSpread = 0.0; // the deviation of a hand-made dash's length, as a share of it
    std::uint64_t seed = 0; // the fist's own draws, one sound after another

    bool perfect() const {
        return driftHz == 0.0 && chirpHz == 0.0 && !clicks && dashDots == 3.0 && weight == 1.0 &&
               humDepth == 0.0 && bugSpread == 0.0;
    }
};

// One imperfect station's keying, with how many of its sounds it has keyed (its sounds may be
// played from more than one thread).
struct StationKeying {
    explicit StationKeying(Keying k) : keying(k) {}
    Keying keying;
    std::atomic<std::uint64_t> sounds{0};
};

// Draws a station's imperfections: one to three of them, each in its range.
Keying drawKeying(Random& random);

// An element of a keyed sound: [start, end) in samples.
struct Element {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The elements of a keyed sound: its runs of sound, gaps under a millisecond bridged.
std::vector<Element> elementsOf(const std::vector<std::int16_t>& samples, double sampleRate = 8000.0);

// The sound keyed again by this station's transmitter and hand. `sound`: the n-th sound of the
// station (its fist's draws for it).
std::vector<std::int16_t> keyAgain(const Keying& keying, const std::vector<std::int16_t>& samples,
                                   std::uint64_t sound, double sampleRate = 8000.0);

} // namespace band
