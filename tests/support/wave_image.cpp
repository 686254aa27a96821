/*
 * Walks the RIFF chunks in order, holding the format from "fmt " until "data" arrives, which ends
 * the parse. Chunks of other kinds are skipped.
 */
#include "support/wave_image.h"

#include <cstring>

namespace support {
namespace {

std::uint32_t u32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first: as an int, 0x80 or more shifted by 24 would not
    // fit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    bool seen = false;
    std::uint16_t tag = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

} // namespace

std::optional<WaveImage> parseWaveImage(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The RIFF size leaves out its own 8-byte header; bytes beyond the stated size are accepted.
    if (static_cast<std::size_t>(u32(bytes + 4)) + 8 > size) return std::nullopt;

    Format fmt;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = bytes + at;
        const std::size_t length = u32(chunk + 4);
        // The loop condition guarantees at + 8 <= size, so this subtraction can't wrap.
        if (length > size - at - 8) return std::nullopt;
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return std::nullopt;
            fmt = {true, u16(body), u16(body + 2), u16(body + 14), u32(body + 4)};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A "data" chunk ahead of "fmt " is refused, as its samples can't be interpreted yet.
            if (!fmt.seen || fmt.tag != 1 || fmt.channels != 1 || fmt.bits != 16 || fmt.rate == 0 ||
                length % 2 != 0)
                return std::nullopt;
            WaveImage image;
            image.sampleRate = static_cast<int>(fmt.rate);
            image.samples.resize(length / 2);
            for (std::size_t i = 0; i < image.samples.size(); ++i)
                image.samples[i] = static_cast<std::int16_t>(u16(body + 2 * i));
            return image;
        }
        // Chunks are padded to even length: a 5-byte body advances 14 bytes.
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

} // namespace support
