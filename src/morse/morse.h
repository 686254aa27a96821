#pragma once
// Morse code itself: the table of the characters that have a pattern, and the timing of a text
// in dots. Pure: no sound, no Qt. The tone generator keys from the table; the interference
// planner times the texts other stations send.

#include <cstdint>
#include <string_view>

namespace morse {

// The 42 characters that have a Morse pattern, and their patterns in the same order ("." a
// dot, "-" a dash).
extern const char mix[43];
extern const char* const codeMix[42];

// The place of c in the table, or -1: an exact 16-bit match, no case folding.
int tableIndex(char16_t c);

// The length of a text sent with standard spacing, in dots: a dot 1, a dash 3, 1 between the
// elements of a character, 3 between characters, 7 between words; no gap after the last
// character (a blank at the end of the text is its word gap). Characters without a pattern
// take no time.
std::int64_t lengthInDots(std::string_view text);

} // namespace morse
