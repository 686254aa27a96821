#pragma once
// The Morse tone generator: texts and single characters rendered as 16-bit mono samples at
// 8000 samples per second, handed to the WAV image and played to their end.

#include "morse/morse.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

namespace SoundBld {

// The 42 characters that have a Morse pattern, and their patterns in the same order: the
// Morse unit's table, keyed from here.
using morse::codeMix;
using morse::mix;

class Sound {
  public:
    Sound();

    // Sounds the first sizeTxt characters of cwData with character and word spacing.
    void SoundGen(const QString& cwData, std::int32_t sizeTxt, double dPoint_ms, std::int32_t frequency,
                  std::int16_t amplitude, std::int32_t front_ms);
    // Sounds one keyed character: a dot of silence before each element, and one more dot of
    // silence at the end when speed is set.
    void oneSymbGen(QChar symb, double dPoint_ms, double frequency, std::int16_t amplitude,
                    std::int32_t front_ms, bool speed);

    std::vector<std::int16_t> samples;
    QChar curSymb;
    QString symbCode;
    double phase;
    std::int32_t dotLen = 0;
    std::int32_t dashLen = 0;
    std::int32_t wordGap = 0;
    std::int32_t symbGap = 0;
    std::int32_t frontLen = 0;
    std::int32_t ampStep = 0;
    std::int32_t rate;
    // The silent samples at the end of the last sound played, where its last tone ended
    // (-1: it had no tone).
    std::int32_t silentTail = 0;
    // When set, a sound is played only up to the end of its last tone: the gaps and blanks it
    // closes with are left out (silentTail is then 0), so that what follows it can be placed
    // from its last tone before that silence would have passed.
    bool dropSilentTail = false;

  private:
    // Hands the samples to the WAV image, which plays them to their end, then empties them.
    void play();
};

} // namespace SoundBld
