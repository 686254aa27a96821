// WAV files whose header claims a rate so low that converting them to the output's rate would
// need more memory than one conversion can address: refused like any malformed image, never
// a crash. A noise file is whatever lies in Data/, so this is input from the disk.

#include "audio/sdl_decode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

std::string monoWav(std::uint32_t rate, std::uint32_t dataBytes) {
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
           le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
           std::string(dataBytes, '\x10');
}

} // namespace

TEST(AbsurdWave, ConversionsTooLargeForOneBufferAreRefused) {
    struct Case {
        std::uint32_t rate, bytes;
        bool decoded;
    } cases[] = {
        {1, 10'000'000, false}, // 8000 times longer: 80 GB
        {10, 1'000'000, false}, // 800 times: past what SDL can address in one conversion
        {1000, 100'000, true},  // an eighth-rate recording: converted
        {22050, 100'000, true}, // an ordinary rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string image = monoWav(c.rate, c.bytes);
        const auto samples = audio::sdl::decodeWaveImage(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                         image.size(), 8000);
        ASSERT_EQ(samples.has_value(), c.decoded);
        if (!c.decoded) continue;
        EXPECT_NEAR(static_cast<double>(samples->size()), c.bytes / 2.0 * 8000 / c.rate, 64);
    }
}
