#include "audio/sdl_decode.h"

#include <QFile>

#include <SDL.h>

#include <cstring>

namespace audio::sdl {
namespace {

// Reads a WAV from rw (which it closes) and converts it to 16-bit mono at rate.
std::optional<std::vector<std::int16_t>> decode(SDL_RWops* rw, int rate) {
    if (rw == nullptr) return std::nullopt;
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length) == nullptr) return std::nullopt;

    std::optional<std::vector<std::int16_t>> result;
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, 1, rate);
    if (needed == 0) {
        result.emplace(length / 2);
        if (!result->empty()) std::memcpy(result->data(), buffer, result->size() * 2);
    } else if (needed > 0 && length > 0 &&
               static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult) <= INT32_MAX) {
        // SDL converts in one buffer measured in int; an image whose conversion would not fit
        // (a header claiming a rate of a few hertz, say) is refused instead of overflowing it.
        std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            result.emplace(static_cast<std::size_t>(cvt.len_cvt) / 2);
            if (!result->empty()) std::memcpy(result->data(), work.data(), result->size() * 2);
        }
    } else if (needed > 0 && length == 0) {
        result.emplace();
    }
    SDL_FreeWAV(buffer);
    return result;
}

} // namespace

std::optional<std::vector<std::int16_t>> decodeWaveImage(const std::uint8_t* bytes, std::size_t size,
                                                         int rate) {
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    return decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)), rate);
}

std::optional<std::vector<std::int16_t>> decodeWaveFile(const QString& path, int rate) {
    const QByteArray name = QFile::encodeName(path);
    return decode(SDL_RWFromFile(name.constData(), "rb"), rate);
}

} // namespace audio::sdl
