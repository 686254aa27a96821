#pragma once
// Reads back the WAV images the trainer plays: RIFF/WAVE, 16-bit mono PCM.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace support {

struct WaveImage {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

// The samples and rate of a well-formed 16-bit mono PCM image; nothing for anything else
// (wrong magic, a missing or short chunk, a chunk running past the end, another format).
std::optional<WaveImage> parseWaveImage(const std::uint8_t* bytes, std::size_t size);

} // namespace support
