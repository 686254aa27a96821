#pragma once
// Reads the operator's keying back as characters, as an ear does: it follows the operator's
// speed from the marks themselves (a dot is shorter than two dots, a dash longer; each mark
// moves the estimate of the dot), ends a character at a space of two dots, and a word at five.
// A pattern that is no character goes out as "*".
//
// It also keeps what the operator's sending statistics show: the characters, the ones it could
// not read, and how many marks strayed more than a quarter from their ideal length.

#include "keyer/keyer.h"

#include <cstdint>
#include <string>

namespace keyer {

struct SendingCount {
    int characters = 0; // read, the unreadable ones included; word spaces are not characters
    int unreadable = 0;
    int elements = 0;
    int elementsOff = 0; // marks outside ±25 % of a dot or a dash at the speed read then
};

class Decoder {
  public:
    // wpm: the speed to start from (the keyer's, or the operator's own); rate: samples a second.
    explicit Decoder(double wpm = 25, int rate = 8000);

    // The key's edges, in order of time.
    void key(const Edge& e);
    // Nothing has happened up to `now`: a space long enough ends the character or the word.
    void idle(std::int64_t now);
    // The characters read since the last call (a word's end is " ").
    std::string take();

    // The speed read from the marks so far, in PARIS words per minute.
    double wpm() const;
    const SendingCount& count() const { return count_; }

  private:
    void space(std::int64_t length);
    void endCharacter();

    int rate_;
    double dot_; // the estimate of a dot, in samples
    bool down_ = false;
    std::int64_t since_ = 0; // where the present mark or space began
    std::string pattern_;
    bool wordOpen_ = false; // a character has been read since the last word space
    std::string out_;
    SendingCount count_;
};

} // namespace keyer
