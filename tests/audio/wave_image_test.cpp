/*
 * Checks the WAV image that Wave::buildImage makes from 16-bit mono samples: a 44-byte header,
 * then the samples in little-endian order. The tests read the bytes back by position, from an
 * empty sound up to thousands of samples.
 */
#include "audio/wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::uint32_t u32At(const QByteArray& b, int at) {
    // Going through uint8_t keeps a byte above 0x7F from spreading its sign over the higher bits.
    // The top byte is widened to unsigned before its shift, as 0x80 << 24 does not fit in an int.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

TEST(WaveImage, EmptySoundIsABareHeader) {
    const QByteArray img = WaveBld::Wave::buildImage(nullptr, 0, 8000);
    ASSERT_EQ(img.size(), 44);
    EXPECT_EQ(img.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    EXPECT_EQ(u32At(img, 4), 36u);
    EXPECT_EQ(img.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(img.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(u32At(img, 40), 0u);
}

TEST(WaveImage, HeaderFieldsOf1280Samples) {
    std::vector<std::int16_t> samples(1280, 0);
    samples[0] = -1;
    samples[1279] = 0x1234;
    const QByteArray img = WaveBld::Wave::buildImage(samples.data(), 1280, 8000);
    // 44 + 2 × 1280 bytes; the last sample therefore starts at 44 + 2 × 1279 = 2602.
    ASSERT_EQ(img.size(), 2604);
    const unsigned char expectedHead[] = {0x52, 0x49, 0x46, 0x46, 0x24, 0x0A, 0x00, 0x00, // RIFF, 2596
                                          0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74, 0x20, // WAVEfmt_
                                          0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, // 16, PCM, mono
                                          0x40, 0x1F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, // 8000, 16000
                                          0x02, 0x00, 0x10, 0x00, 0x64, 0x61, 0x74, 0x61, // 2, 16, data
                                          0x00, 0x0A, 0x00, 0x00};                        // 2560
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(static_cast<unsigned char>(img[i]), expectedHead[i]) << "byte " << i;
    EXPECT_EQ(static_cast<unsigned char>(img[44]), 0xFF); // -1 is FF FF
    EXPECT_EQ(static_cast<unsigned char>(img[45]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(img[2602]), 0x34); // little-endian
    EXPECT_EQ(static_cast<unsigned char>(img[2603]), 0x12);
}

TEST(WaveImage, EverySampleFollowsTheHeaderInOrderLittleEndian) {
    std::vector<std::int16_t> samples(3001);
    // The odd multiplier gives 3001 different values modulo 65536, so a lost, repeated or swapped
    // sample shows up. Sample 1 is 40503, stored as -25033.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 40503u);
    const QByteArray img = WaveBld::Wave::buildImage(samples.data(), 3001, 8000);
    ASSERT_EQ(img.size(), 44 + 2 * 3001);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int at = 44 + 2 * static_cast<int>(i);
        // The bytes are joined as an int of up to 65535, and the narrowing brings back the sign.
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(img[at]) |
                                                 static_cast<std::uint8_t>(img[at + 1]) << 8);
        ASSERT_EQ(v, samples[i]) << "sample " << i;
    }
}

} // namespace
