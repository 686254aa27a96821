#include "audio/wave.h"

#include "audio/timeline.h"
#include "audio/wave_player.h"

#include <QtEndian>

#include <atomic>
#include <cstring>
#include <vector>

namespace audio {
namespace {
std::atomic<WavePlayer*> g_player{nullptr};
std::atomic<std::uint64_t> g_generation{0};
} // namespace

void installWavePlayer(WavePlayer* player) {
    // Counted before the pointer is stored, so a thread that loads the new player and then the
    // generation gets a count that includes it.
    g_generation.fetch_add(1);
    g_player.store(player);
}
std::uint64_t installedWavePlayerGeneration() {
    return g_generation.load();
}
WavePlayer* installedWavePlayer() {
    return g_player.load();
}

} // namespace audio

namespace WaveBld {
namespace {

void putU32(char* out, std::uint32_t v) {
    qToLittleEndian<quint32>(v, out);
}

void putU16(char* out, std::uint16_t v) {
    qToLittleEndian<quint16>(v, out);
}

// Writes the 44-byte header and the samples to `out`, which holds 44 + 2 * count bytes.
void writeImage(char* out, const std::int16_t* data, std::int32_t count, std::int32_t sampleRate) {
    const std::uint32_t dataBytes = 2u * static_cast<std::uint32_t>(count);
    std::memcpy(out, "RIFF", 4);
    putU32(out + 4, 36 + dataBytes);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    putU32(out + 16, 16);
    putU16(out + 20, 1); // PCM
    putU16(out + 22, 1); // mono
    putU32(out + 24, static_cast<std::uint32_t>(sampleRate));
    putU32(out + 28, 2u * static_cast<std::uint32_t>(sampleRate));
    putU16(out + 32, 2);  // block align
    putU16(out + 34, 16); // bits per sample
    std::memcpy(out + 36, "data", 4);
    putU32(out + 40, dataBytes);
    if (count > 0) qToLittleEndian<qint16>(data, count, out + 44);
}

} // namespace

QByteArray Wave::buildImage(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate) {
    const std::int32_t count = length < 0 ? 0 : length;
    QByteArray image(44 + 2 * static_cast<qsizetype>(count), Qt::Uninitialized);
    writeImage(image.data(), data, count, sampleRate);
    return image;
}

void Wave::SaveWave(const std::int16_t* data, std::int32_t length, std::int32_t sampleRate) {
    // The image is built in a buffer the thread keeps from sound to sound (the player reads it
    // only during the call): no fresh buffer to allocate and fault in for every sound.
    thread_local std::vector<char> t_image;
    const std::int32_t count = length < 0 ? 0 : length;
    const std::size_t bytes = 44 + 2 * static_cast<std::size_t>(count);
    if (t_image.size() < bytes) t_image.resize(bytes);
    writeImage(t_image.data(), data, count, sampleRate);
    audio::playOnTimeline(reinterpret_cast<const std::uint8_t*>(t_image.data()), bytes);
}

} // namespace WaveBld
