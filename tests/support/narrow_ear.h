#pragma once
// Copy through the band's noise, as a contester's ear does it: a narrow filter at each signal's
// pitch, and a mark wherever the note stands out between the noise floor and its own level.
//
// The sound is heard through a bank of narrow filters across the CW pitches (300-1100 Hz, every
// 10 Hz): an I/Q envelope at each pitch, smoothed over 24 ms (a triangular window, some 55 Hz of
// noise bandwidth, about 2 / dot at 25-35 WPM). A pitch is a signal's where, now and then, its
// filter stands five times over the filters around it (60-150 Hz away on either side, the louder
// side counting) and within 26 dB of the loudest: a note lands in one filter, while hiss and
// crashes of static fill all of them. At a signal's pitch a mark begins where its envelope climbs
// over 0.4 of its level (the highest within 0.6 s) and 2.5 times the noise floor (the filters
// around it, over 0.3 s), and ends where it falls under 0.3 of its level or twice the floor: a
// threshold between the noise floor and the mark level, with hysteresis. A mark counts when its
// peak stands 4.5 times over the floor, and a pitch when three marks or more are heard at it. The
// smoothing is symmetric, so the crossings stay on the element's own edges, to a few ms. A mark
// no louder than what a louder one at the same time leaks into its filter (the window's main lobe
// reaches some 80 Hz either side) is that one's.
//
// Fed as the sound grows (add); marks() reads what has been heard so far. A mark still sounding at
// the end of what was fed is left out until it has ended.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace support {

class NarrowEar {
  public:
    struct Mark {
        std::size_t start = 0; // samples from the first one fed
        std::size_t end = 0;
        double hz = 0.0;   // the pitch it was heard at
        double level = 0.; // its envelope's peak (a tone's amplitude)
    };

    explicit NarrowEar(int sampleRate = 8000);

    void add(const std::int16_t* samples, std::size_t n);
    std::size_t size() const { return fed_; }

    // Every mark heard so far, in the order they begin.
    std::vector<Mark> marks() const;
    // The pitches heard as signals so far.
    std::vector<double> pitches() const;
    // Where a note last stood out at any pitch (a sample; 0: nowhere yet): a transmission just
    // begun stands out at once, before it has keyed the marks that make its pitch a signal's.
    std::size_t lastStoodOut() const { return lastHit_; }

    static constexpr int kLowHz = 300, kHighHz = 1100, kStepHz = 10;
    static constexpr int kBins = (kHighHz - kLowHz) / kStepHz + 1;

  private:
    struct Bin {
        double re = 1.0, im = 0.0; // the oscillator
        double stepRe = 1.0, stepIm = 0.0;
        double blockRe = 0.0, blockIm = 0.0;    // the block being summed
        std::vector<double> aRe, aIm, bRe, bIm; // the two boxcars' rings
        double sumARe = 0.0, sumAIm = 0.0, sumBRe = 0.0, sumBIm = 0.0;
    };
    // The median of the filters 60-150 Hz around bin b at column t.
    float around(int b, std::size_t t) const;
    void column(); // one block summed: the bank's next column

    int rate_;
    int block_;  // samples a column stands for
    int length_; // columns in each boxcar
    std::vector<Bin> bins_;
    std::size_t fed_ = 0;
    int inBlock_ = 0;
    std::vector<std::vector<float>> envelope_; // [bin][column]
    std::vector<int> hits_;                    // columns each bin stood out in
    std::vector<int> runs_;                    // columns on end each bin stands out in now
    std::size_t lastHit_ = 0;
};

} // namespace support

namespace support {

// The marks keyed again as a clean tone (silence between), from the first mark's start: what
// the Morse reader (morse_decoder.h) reads back to text.
std::vector<std::int16_t> keyedAgain(const std::vector<NarrowEar::Mark>& marks, int sampleRate = 8000);

} // namespace support
