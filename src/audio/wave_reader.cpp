/*
 * Finds the samples in a RIFF/WAVE image by walking its chunks, and converts none of them.
 * readWaveLayout steps from chunk to chunk, has readFormat check the first format chunk and fill
 * the layout, and stops at the data chunk, whose frame count depends on that format. An image that
 * fails a check, or ends before its data chunk, gives nothing.
 */
#include "audio/wave_reader.h"

#include <cstring>

namespace audio {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
// The sub-format of an extensible format chunk is a GUID whose first two bytes are the format
// tag; these are its other fourteen.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
bool is(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// The format chunk's body, of `size` bytes (all present), into layout.
bool readFormat(const std::uint8_t* fmt, std::uint32_t size, WaveLayout& layout) {
    if (size < 16) return false;
    std::uint16_t tag = u16(fmt);
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t blockAlign = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    if (tag == kExtensible) {
        // An extensible chunk is the 16 basic bytes, a 2-byte extension size and 22 bytes of
        // extension, 40 in all; the real format tag sits at offset 24.
        if (size < 40 || u16(fmt + 16) < 22) return false;
        if (std::memcmp(fmt + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) return false;
        tag = u16(fmt + 24);
    }
    if (tag == kPcm) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
        layout.encoding = WaveLayout::Encoding::Integer;
    } else if (tag == kFloat) {
        if (bits != 32) return false;
        layout.encoding = WaveLayout::Encoding::Float;
    } else {
        return false; // compressed formats (ADPCM, mu-law, ...) are not read
    }
    if (channels < 1 || channels > kMaxWaveChannels) return false;
    if (rate < static_cast<std::uint32_t>(kMinWaveRate) || rate > static_cast<std::uint32_t>(kMaxWaveRate))
        return false;
    // Samples must be packed without padding: 24-bit stereo needs a block of 6 bytes. The checks
    // above keep the block from being zero, and the frame count divides by it.
    if (blockAlign != channels * bits / 8) return false;
    layout.channels = channels;
    layout.rate = static_cast<int>(rate);
    layout.bits = bits;
    return true;
}

} // namespace

std::optional<WaveLayout> readWaveLayout(const std::uint8_t* bytes, std::size_t size) {
    // The RIFF size is not trusted: writers that stream leave it 0 or too large. The chunks are.
    if (bytes == nullptr || size < 12 || !is(bytes, "RIFF") || !is(bytes + 8, "WAVE")) return std::nullopt;
    WaveLayout layout;
    bool haveFormat = false;
    std::size_t at = 12;
    // at never exceeds size, so the unsigned subtraction cannot wrap; fewer than 8 bytes hold no
    // chunk header.
    while (size - at >= 8) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint32_t length = u32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t present = size - body;
        if (is(chunk, "data")) {
            if (!haveFormat) return std::nullopt;
            const std::size_t dataBytes = length < present ? length : present;
            layout.dataOffset = body;
            // The division drops a partial last frame: 1003 bytes of 16-bit stereo give 250
            // frames.
            layout.frames = dataBytes / static_cast<std::size_t>(layout.blockAlign());
            if (layout.frames > static_cast<std::size_t>(layout.rate) * kMaxWaveSeconds) return std::nullopt;
            return layout;
        }
        // Only the data chunk may be cut off; this check is what lets readFormat rely on length
        // bytes being there.
        if (length > present) return std::nullopt;
        if (is(chunk, "fmt ") && !haveFormat) {
            if (!readFormat(bytes + body, length, layout)) return std::nullopt;
            haveFormat = true;
        }
        // An odd length is followed by a pad byte: a body of 5 bytes advances by 6.
        const std::size_t next = body + length + (length & 1u);
        if (next > size) break;
        at = next;
    }
    return std::nullopt;
}

} // namespace audio
