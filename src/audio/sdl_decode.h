#pragma once
// WAV decoding with SDL: an image in memory or a file, any format SDL reads, converted to
// 16-bit mono at the output's rate.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace audio::sdl {

std::optional<std::vector<std::int16_t>> decodeWaveImage(const std::uint8_t* bytes, std::size_t size,
                                                         int rate);
// Nothing for a missing or unreadable file.
std::optional<std::vector<std::int16_t>> decodeWaveFile(const QString& path, int rate);

} // namespace audio::sdl
