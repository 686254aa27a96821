#pragma once
// A small Morse reader for tests: turns a tone signal back into text, the way an operator
// copies by ear. It finds the tone's marks, learns the dot length from the signal itself
// and reads dots, dashes, character gaps and word gaps (one space).
//
// Works for dots of 20 to 90 ms, pitches of 400 to 950 Hz, amplitudes down to 10000 and edges
// of 1 to 9 ms, with or without background noise well below the signal. Silence before the
// first and after the last mark is ignored; a pattern that is no known character reads '#'.

#include "support/recording_player.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace support {

QString decodeMorse(const std::vector<std::int16_t>& samples, int sampleRate = 8000);

// Decodes each play on its own and joins the texts: for a call keyed one character per play.
QString decodePlays(const std::vector<RecordedPlay>& plays);

// The largest value within radius elements of each element (a peak follower for envelopes).
std::vector<float> slidingMax(const std::vector<float>& v, std::size_t radius);

} // namespace support
