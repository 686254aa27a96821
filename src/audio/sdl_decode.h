#pragma once
// WAV decoding: an image in memory or a file, checked by the WAV reader (wave_reader.h) and
// converted with SDL to 16-bit mono at the output's rate.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace audio::sdl {

// Nothing for an image the WAV reader refuses.
std::optional<std::vector<std::int16_t>> decodeWaveImage(const std::uint8_t* bytes, std::size_t size,
                                                         int rate);
// Nothing for a missing or unreadable file, and for anything but a regular file (a FIFO, a
// device, a folder), which is never waited on.
std::optional<std::vector<std::int16_t>> decodeWaveFile(const QString& path, int rate);

} // namespace audio::sdl
