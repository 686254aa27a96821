// The player's reader of WAV images, on what a noise file in Data/ may hold: the images it
// takes, and the ones it refuses before converting a sample (an absurd header must not turn a
// small file into gigabytes of sound).

#include "audio/sdl_decode.h"
#include "audio/wave_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Writes the low bytes of v, lowest first, whatever the host's byte order. At most 4 bytes may be
// asked for, since a longer shift would exceed the width of v.
std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The length is given because the literal starts with a zero byte and would otherwise make an
// empty string.
const std::string kSubFormatTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// A format chunk body as a header gives it.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Overriding it lets a test write a block size that contradicts the channels and bits.
    int blockAlign = -1; // -1: channels × bits / 8
    // Gives the 16 bytes of a plain format chunk. The byte rate follows from the block size: the
    // defaults give 2 bytes a block and 16000 a second.
    std::string body() const {
        const auto block = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2);
    }
};

// A claimed size replaces the real one in the header without changing the body, which makes
// cut-off or overrunning chunks. It is 64 bits wide so that sizes up to 0xFFFFFFFF stay apart from
// the -1 default.
std::string chunk(const std::string& id, const std::string& body, std::int64_t claimed = -1) {
    std::string out = id + le(static_cast<std::uint32_t>(claimed >= 0 ? claimed : body.size()), 4) + body;
    // RIFF chunks start at even offsets; the pad byte is not counted in the size field.
    if (body.size() % 2 == 1) out += '\0';
    return out;
}

std::string riff(const std::string& chunks) {
    // The size covers the WAVE tag and the chunks, but not the first 8 bytes.
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string wav(const Format& f, std::size_t dataBytes) {
    return riff(chunk("fmt ", f.body()) + chunk("data", std::string(dataBytes, '\x10')));
}

std::optional<audio::WaveLayout> layoutOf(const std::string& image) {
    return audio::readWaveLayout(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
}

std::optional<std::vector<std::int16_t>> decode(const std::string& image) {
    return audio::sdl::decodeWaveImage(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(),
                                       8000);
}

struct Case {
    const char* what;
    std::string image;
    // 0 is a valid result, a recording without samples, so refusal needs a value of its own.
    long frames; // -1: refused
};

} // namespace

TEST(WaveReader, TakesPcmRecordingsAndRefusesWhatNoRecordingIs) {
    const Format mono;
    // These stand on both sides of the accepted range, 4000 to 384000 Hz inclusive. The 1 Hz case
    // shows what the lower bound prevents: 65536 bytes are 32768 frames, which at 8000 Hz would
    // grow to 262 million samples.
    Format at1Hz = mono, at3999 = mono, at4000 = mono, at384k = mono, above = mono;
    at1Hz.rate = 1;
    at3999.rate = 3999;
    at4000.rate = 4000;
    at384k.rate = 384000;
    above.rate = 384001;
    Format eight = mono, nine = mono, none = mono;
    eight.channels = 8;
    nine.channels = 9;
    none.channels = 0;
    Format u8 = mono, s24 = mono, s32 = mono, s12 = mono, f32 = mono, f64 = mono, mulaw = mono,
           badBlock = mono;
    u8.bits = 8;
    s24.bits = 24;
    s32.bits = 32;
    s12.bits = 12;
    // Tag 3 is floating point, taken with 32 bits but not with 64.
    f32.tag = 3;
    f32.bits = 32;
    f64.tag = 3;
    f64.bits = 64;
    mulaw.tag = 7;
    mulaw.bits = 8;
    // 16-bit mono needs 2 bytes a block, so 4 contradicts the other fields.
    badBlock.blockAlign = 4;
    // Swaps the tag for the extensible one and appends the extension: its length, 22, is the 2 + 4
    // + 2 + 14 bytes that follow. The real format tag, 1 for PCM, now sits just before the fixed
    // tail.
    const std::string extensible = mono.body().replace(0, 2, le(0xFFFE, 2)) + le(22, 2) + le(16, 2) +
                                   le(4, 4) + le(1, 2) + kSubFormatTail;
    // Differs from the image above in the tail alone, so a reader that looked no further than the
    // inner tag would wrongly take it.
    const std::string badGuid = mono.body().replace(0, 2, le(0xFFFE, 2)) + le(22, 2) + le(16, 2) + le(4, 4) +
                                le(1, 2) + std::string(14, 'x');
    const std::string samples(64, '\x10');
    // The limit is inclusive: 2400000 frames at 8000 Hz pass, and a single frame more is refused.
    const std::string fiveMinutes = wav(mono, 2u * 8000 * 300);
    const std::string longer = wav(mono, 2u * (8000 * 300 + 1));

    // Frames are the data bytes present divided by the block size, with the remainder dropped: 66
    // bytes of 24-bit mono give 22, and the 5 bytes left of a claimed 1000 give 2. The overrunning
    // LIST chunk starts its body at offset 44; adding 0xFFFFFFF0 in 32 bits would wrap round to
    // 28, back inside the image.
    const Case cases[] = {
        {"the trainer's own", wav(mono, 64), 32},
        {"no samples", wav(mono, 0), 0},
        {"64 KB claiming 1 Hz", wav(at1Hz, 65536), -1},
        {"3999 Hz", wav(at3999, 64), -1},
        {"4000 Hz", wav(at4000, 64), 32},
        {"384 kHz", wav(at384k, 64), 32},
        {"above 384 kHz", wav(above, 64), -1},
        {"eight channels", wav(eight, 64), 4},
        {"nine channels", wav(nine, 64), -1},
        {"no channels", wav(none, 64), -1},
        {"8-bit", wav(u8, 64), 64},
        {"24-bit", wav(s24, 66), 22},
        {"32-bit", wav(s32, 64), 16},
        {"12-bit", wav(s12, 64), -1},
        {"32-bit float", wav(f32, 64), 16},
        {"64-bit float", wav(f64, 64), -1},
        {"mu-law", wav(mulaw, 64), -1},
        {"block align not that of the samples", wav(badBlock, 64), -1},
        {"extensible PCM", riff(chunk("fmt ", extensible) + chunk("data", samples)), 32},
        {"extensible of an unknown kind", riff(chunk("fmt ", badGuid) + chunk("data", samples)), -1},
        {"five minutes", fiveMinutes, 8000 * 300},
        {"over five minutes", longer, -1},
        {"a cut-off data chunk gives its whole frames",
         riff(chunk("fmt ", mono.body()) + "data" + le(1000, 4) + "abcde"), 2},
        {"an odd data length drops the half frame", riff(chunk("fmt ", mono.body()) + chunk("data", "abc")),
         1},
        {"a chunk of odd length before the format",
         riff(chunk("LIST", "INFOx") + chunk("fmt ", mono.body()) + chunk("data", samples)), 32},
        {"a RIFF size of 0", "RIFF" + le(0, 4) + wav(mono, 64).substr(8), 32},
        {"data before the format", riff(chunk("data", samples) + chunk("fmt ", mono.body())), -1},
        {"no data chunk", riff(chunk("fmt ", mono.body())), -1},
        {"no format chunk", riff(chunk("data", samples)), -1},
        {"a format chunk of 14 bytes",
         riff(chunk("fmt ", mono.body().substr(0, 14)) + chunk("data", samples)), -1},
        {"a chunk running past the end",
         riff(chunk("fmt ", mono.body()) + chunk("LIST", "ab", 0xFFFFFFF0) + chunk("data", samples)), -1},
        {"RIFX", "RIFX" + wav(mono, 64).substr(4), -1},
        {"not WAVE", wav(mono, 64).replace(8, 4, "AVI "), -1},
        {"the header cut off", wav(mono, 64).substr(0, 30), -1},
        {"nothing", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<audio::WaveLayout> layout = layoutOf(c.image);
        ASSERT_EQ(layout.has_value(), c.frames >= 0);
        if (!layout) {
            // The decoder has to refuse the same images as the layout reader, not just rely on a
            // caller having asked first.
            EXPECT_FALSE(decode(c.image).has_value());
            continue;
        }
        EXPECT_EQ(layout->frames, static_cast<std::size_t>(c.frames));
        // The layout must stay inside the image even if the header claims more. The cut-off chunk
        // has its data at 44, and 44 + 2 × 2 = 48 fits in its 49 bytes.
        EXPECT_LE(layout->dataOffset + layout->frames * static_cast<std::size_t>(layout->blockAlign()),
                  c.image.size());
        // The length may differ a little after resampling, hence the margin of 64 samples.
        const auto samples = decode(c.image);
        ASSERT_TRUE(samples.has_value());
        // Converted to 8000 Hz mono: as many samples as the sound lasts.
        EXPECT_NEAR(static_cast<double>(samples->size()), c.frames * 8000.0 / layout->rate, 64);
    }
}

// Every sample format read as the same sound: a ramp written in each, compared with the
// 16-bit original to within what the narrower formats can hold.
TEST(WaveReader, EachSampleFormatGivesTheSameSound) {
    std::vector<double> ramp;
    // The factor 0.6 keeps the wave clear of full scale, so no encoding below overflows or clips.
    for (int i = 0; i < 400; ++i)
        ramp.push_back(std::sin(i * 0.05) * 0.6);
    struct Encoding {
        const char* what;
        std::uint16_t tag, bits;
        // Measured in 16-bit units: one step of an 8-bit sample is worth 256 of them.
        int tolerance;
    } encodings[] = {{"16-bit", 1, 16, 0},
                     {"8-bit", 1, 8, 256},
                     {"24-bit", 1, 24, 1},
                     {"32-bit", 1, 32, 1},
                     {"float", 3, 32, 2}};
    for (const Encoding& e : encodings) {
        SCOPED_TRACE(e.what);
        std::string data;
        std::vector<int> expected;
        for (double v : ramp) {
            const auto s16 = static_cast<std::int16_t>(std::lround(v * 32768));
            expected.push_back(s16);
            if (e.tag == 3) {
                const float f = static_cast<float>(v);
                std::uint32_t bits;
                // Copies the float's bit pattern; a cast would convert the value instead.
                std::memcpy(&bits, &f, 4);
                data += le(bits, 4);
            } else if (e.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, unlike the wider, signed
                // formats.
                data += static_cast<char>(128 + std::lround(v * 128));
            } else {
                // Scales by 2^23 for 24 bits or 2^31 for 32. A negative value turns into its two's
                // complement form in the conversion to unsigned, and le keeps the low bytes, so -1
                // in 24 bits becomes FF FF FF.
                data +=
                    le(static_cast<std::uint32_t>(std::lround(v * std::ldexp(1.0, e.bits - 1))), e.bits / 8);
            }
        }
        Format f;
        f.tag = e.tag;
        f.bits = e.bits;
        const auto samples = decode(riff(chunk("fmt ", f.body()) + chunk("data", data)));
        ASSERT_TRUE(samples.has_value());
        // The images are already 8000 Hz mono, so no resampling is due and the count must match
        // exactly.
        ASSERT_EQ(samples->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR((*samples)[i], expected[i], e.tolerance) << "sample " << i;
    }
}
