#pragma once
// What the operator hears, read from the SDL disk driver's capture file as it grows: the
// marks (tone elements) with their pitch, grouped into the transmissions of the operator and
// of the station by pitch, and decoded back to text.

#include "support/narrow_ear.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// One tone element: samples [start, end) of the capture, its pitch and its peak.
struct Mark {
    std::size_t start = 0;
    std::size_t end = 0;
    double hz = 0;
    int peak = 0;
};

enum class Party { Operator, Station };

// Consecutive marks of one party.
struct Transmission {
    Party party = Party::Station;
    std::vector<Mark> marks;
    std::string text; // decoded
    double hz = 0;    // mean pitch
    std::size_t start() const { return marks.front().start; }
    std::size_t end() const { return marks.back().end; }
};

class Capture {
  public:
    static constexpr int rate = 8000;

    explicit Capture(std::string path);

    // From now on, marks are heard through the band's noise with the tests' narrow ear
    // (support/narrow_ear.h): a filter at each signal's pitch. Until then (the clean band, where
    // everything but the tones is exact silence), any sample over a small threshold is tone, which
    // keeps every edge to the sample.
    void listenThroughNoise() { narrow_ = true; }
    bool throughNoise() const { return narrow_; }

    void poll(); // takes in what has been written since
    std::size_t size() const { return samples_.size(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    static double ms(double samples) { return samples * 1000.0 / rate; }

    // The pitch of the samples [from, to) from their zero crossings; 0 when there is no tone.
    double pitch(std::size_t from, std::size_t to) const;
    // The largest magnitude in [from, to).
    int peak(std::size_t from, std::size_t to) const;

    // The marks that begin at or after `from`.
    std::vector<Mark> marks(std::size_t from) const;

    // Waits until something is heard from `from` on and then quietMs of silence follow it.
    // False after timeoutMs (nothing heard, or no silence).
    bool waitHeard(std::size_t from, int quietMs, int timeoutMs);
    // Waits until the capture holds at least `samples` samples.
    bool waitSize(std::size_t samples, int timeoutMs);

    // The transmissions from `from` on. A mark within 30 Hz of operatorHz is the operator's.
    std::vector<Transmission> heard(std::size_t from, double operatorHz) const;

  private:
    std::string path_;
    std::vector<std::int16_t> samples_;
    std::string pending_; // an odd byte waiting for its partner
    std::size_t offset_ = 0;
    bool narrow_ = false;
    // The narrow ear, fed from earFrom_ on (kept between calls: the capture only grows).
    mutable std::unique_ptr<support::NarrowEar> ear_;
    mutable std::size_t earFrom_ = 0;
    void feedEar(std::size_t from) const; // the ear fed from `from` up to what is captured
    std::vector<Mark> narrowMarks(std::size_t from) const;
    // Through the noise: where a note last stood out from `from` on (0: nowhere).
    std::size_t lastStoodOut(std::size_t from) const;
};

// The text of marks keyed at one speed (elements 1 and 3 dots, gaps 1, 3 and 7 dots), through
// the project's Morse decoder.
std::string decode(const std::vector<Mark>& marks, const std::vector<std::int16_t>& samples);

// The dot length in samples of keyed marks: the shortest element, rounded to whole
// milliseconds (8 samples), as the trainer's dot lengths are.
std::size_t dotSamples(const std::vector<Mark>& marks);

// Texts joined with a blank, for messages.
std::string describe(const std::vector<Transmission>& heard);

} // namespace e2e
