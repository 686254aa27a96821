#include "audio/wave.h"

#include "audio/wave_player.h"

#include <atomic>

namespace audio {
namespace {
std::atomic<WavePlayer*> g_player{nullptr};
}

void installWavePlayer(WavePlayer* player) {
    g_player.store(player);
}
WavePlayer* installedWavePlayer() {
    return g_player.load();
}

} // namespace audio

namespace WaveBld {
namespace {

void putU32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

QByteArray Wave::buildImage(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate) {
    const std::uint32_t dataBytes = 2u * static_cast<std::uint32_t>(length < 0 ? 0 : length);
    QByteArray image;
    image.reserve(44 + static_cast<qsizetype>(dataBytes));
    image.append("RIFF", 4);
    putU32(image, 36 + dataBytes);
    image.append("WAVE", 4);
    image.append("fmt ", 4);
    putU32(image, 16);
    putU16(image, 1); // PCM
    putU16(image, 1); // mono
    putU32(image, static_cast<std::uint32_t>(sampleRate));
    putU32(image, 2u * static_cast<std::uint32_t>(sampleRate));
    putU16(image, 2);  // block align
    putU16(image, 16); // bits per sample
    image.append("data", 4);
    putU32(image, dataBytes);
    for (std::int32_t i = 0; i < length; ++i)
        putU16(image, static_cast<std::uint16_t>(data[i]));
    return image;
}

void Wave::SaveWave(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate) {
    const QByteArray image = buildImage(data, length, sampleRate);
    if (audio::WavePlayer* player = audio::installedWavePlayer())
        player->playImage(reinterpret_cast<const std::uint8_t*>(image.constData()),
                          static_cast<std::size_t>(image.size()));
}

} // namespace WaveBld
