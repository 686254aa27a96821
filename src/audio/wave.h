#pragma once
// The WAV image of a block of 16-bit mono samples, built in memory and played to its end.

#include <QByteArray>
#include <cstdint>

namespace WaveBld {

class Wave {
  public:
    // Wraps the samples in a canonical 44-byte-header RIFF/WAVE image and hands it to the
    // installed player; returns once the sound has been played to its end.
    void SaveWave(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate);

    // The image itself: header and samples, little-endian.
    static QByteArray buildImage(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate);
};

} // namespace WaveBld
