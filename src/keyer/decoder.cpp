#include "keyer/decoder.h"

#include "morse/morse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace keyer {

namespace {

// How fast the estimate follows the marks: a quarter of the way each mark, so a change of speed
// is followed within a character or two, and a single stray mark moves it little.
constexpr double kFollow = 0.25;
// Patterns longer than any character's are read no further.
constexpr std::size_t kLongest = 8;

// The character of a pattern, or 0 for none.
char character(const std::string& pattern) {
    if (pattern.size() > kLongest) return 0;
    for (int k = 0; k < 42; ++k)
        if (pattern == morse::codeMix[k]) return morse::mix[k];
    return 0;
}

} // namespace

Decoder::Decoder(double wpm, int rate) : rate_(rate), dot_(unitSamples(wpm, rate)) {}

double Decoder::wpm() const {
    return static_cast<double>(rate_) * 60.0 / (50.0 * dot_);
}

void Decoder::key(const Edge& e) {
    if (e.down == down_) return;
    const std::int64_t length = e.at - since_;
    if (e.down) {
        space(length);
    } else {
        const bool dash = static_cast<double>(length) >= 2 * dot_;
        const double ideal = dash ? 3 * dot_ : dot_;
        ++count_.elements;
        if (std::abs(static_cast<double>(length) - ideal) > 0.25 * ideal) ++count_.elementsOff;
        if (pattern_.size() <= kLongest) pattern_ += dash ? '-' : '.';
        const double seen = dash ? static_cast<double>(length) / 3 : static_cast<double>(length);
        dot_ += kFollow * (seen - dot_);
        // Between 5 and 99 WPM: a held key is not a speed.
        dot_ = std::clamp(dot_, unitSamples(99, rate_), unitSamples(5, rate_));
    }
    down_ = e.down;
    since_ = e.at;
}

void Decoder::idle(std::int64_t now) {
    if (!down_) space(now - since_);
}

void Decoder::space(std::int64_t length) {
    const double dots = static_cast<double>(length) / dot_;
    if (dots >= 2 && !pattern_.empty()) endCharacter();
    if (dots >= 5 && wordOpen_) {
        out_ += ' ';
        wordOpen_ = false;
    }
}

void Decoder::endCharacter() {
    const char c = character(pattern_);
    pattern_.clear();
    out_ += c ? c : '*';
    ++count_.characters;
    if (!c) ++count_.unreadable;
    wordOpen_ = true;
}

std::string Decoder::take() {
    std::string s;
    s.swap(out_);
    return s;
}

} // namespace keyer
