#pragma once
// Reading a RIFF/WAVE image: the player's own sounds and the noise recordings that lie in
// Data/ (any file the operator puts there). The image is checked before a single sample is
// converted, so that a header claiming absurd values cannot make the conversion take gigabytes:
// a recording of 64 KB that says it runs at 1 Hz would otherwise become hours of sound.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace audio {

// Rates below this are no sound recording (the trainer's own run at 8000 Hz).
constexpr int kMinWaveRate = 4000;
constexpr int kMaxWaveRate = 384000;
constexpr int kMaxWaveChannels = 8;
// The longest image read: five minutes of sound, whatever its rate.
constexpr int kMaxWaveSeconds = 300;

// Where the samples of an image lie and how they are written.
struct WaveLayout {
    enum class Encoding { Integer, Float };
    Encoding encoding = Encoding::Integer;
    int channels = 0;
    int rate = 0;
    int bits = 0;               // per sample: 8 (unsigned), 16, 24, 32 (signed), or 32 (float)
    std::size_t dataOffset = 0; // of the first sample, from the start of the image
    std::size_t frames = 0;     // whole frames present (a cut-off data chunk gives what it holds)
    int blockAlign() const { return channels * bits / 8; }
};

// The layout of a WAV image of PCM (integer or float, also in the extensible form), with its
// format chunk before its data chunk, 1 to 8 channels, a rate of 4000 Hz to 384 kHz and at
// most five minutes long. Nothing for anything else.
std::optional<WaveLayout> readWaveLayout(const std::uint8_t* bytes, std::size_t size);

} // namespace audio
