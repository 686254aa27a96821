#include "audio/sdl_decode.h"

#include "audio/sdl_library.h"
#include "audio/wave_reader.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace audio::sdl {
namespace {

// A noise recording is a few seconds; this is minutes of sound at any common rate.
constexpr off_t kMaxFileBytes = 64 * 1024 * 1024;

SDL_AudioFormat sdlFormat(const WaveLayout& w) {
    if (w.encoding == WaveLayout::Encoding::Float) return AUDIO_F32LSB;
    if (w.bits == 8) return AUDIO_U8;
    return w.bits == 16 ? AUDIO_S16LSB : AUDIO_S32LSB; // 24-bit samples are widened to 32 first
}

std::vector<std::int16_t> littleEndianSamples(const std::uint8_t* source, std::size_t length) {
    std::vector<std::int16_t> out(length / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(source[2 * i] | source[2 * i + 1] << 8);
    return out;
}

// The samples of a checked image converted with SDL to 16-bit mono at rate. The trainer's own
// images (and the noise recordings it comes with) need no conversion: they are read straight
// from the image, without SDL.
std::optional<std::vector<std::int16_t>> convert(const WaveLayout& w, const std::uint8_t* bytes, int rate) {
    if (w.encoding == WaveLayout::Encoding::Integer && w.bits == 16 && w.channels == 1 && w.rate == rate)
        return littleEndianSamples(bytes + w.dataOffset, w.frames * 2);
    const Library* sdl = library();
    if (sdl == nullptr) return std::nullopt;
    SDL_AudioCVT cvt;
    const int needed =
        sdl->BuildAudioCVT(&cvt, sdlFormat(w), static_cast<Uint8>(w.channels), w.rate, AUDIO_S16LSB, 1, rate);
    if (needed < 0) return std::nullopt;

    const std::uint8_t* source = bytes + w.dataOffset;
    std::size_t length = w.frames * static_cast<std::size_t>(w.blockAlign());
    std::vector<Uint8> work;
    if (w.bits == 24) {
        // SDL converts no 24-bit samples: each becomes the top three bytes of a 32-bit one.
        const std::size_t samples = w.frames * static_cast<std::size_t>(w.channels);
        work.resize(samples * 4);
        for (std::size_t i = 0; i < samples; ++i) {
            work[4 * i] = 0;
            std::memcpy(&work[4 * i + 1], source + 3 * i, 3);
        }
        source = work.data();
        length = work.size();
    }
    if (needed > 0 && length > 0) {
        // SDL converts in one buffer measured in int.
        if (static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult) > INT_MAX)
            return std::nullopt;
        if (work.empty()) work.assign(source, source + length);
        work.resize(length * static_cast<std::size_t>(cvt.len_mult));
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (sdl->ConvertAudio(&cvt) != 0) return std::nullopt;
        source = work.data();
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    return littleEndianSamples(source, length);
}

// The whole of a regular file, or nothing. Opened without blocking, so that a FIFO or a device
// named like a recording is refused at once instead of waiting for a writer for ever.
std::optional<std::vector<std::uint8_t>> readRegularFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
        bytes.emplace(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                bytes.reset();
                break;
            }
            if (n == 0) break; // the file shrank while it was read
            got += static_cast<std::size_t>(n);
        }
        if (bytes) bytes->resize(got);
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::optional<std::vector<std::int16_t>> decodeWaveImage(const std::uint8_t* bytes, std::size_t size,
                                                         int rate) {
    const std::optional<WaveLayout> layout = readWaveLayout(bytes, size);
    if (!layout) return std::nullopt;
    return convert(*layout, bytes, rate);
}

std::optional<std::vector<std::int16_t>> decodeWaveFile(const QString& path, int rate) {
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path);
    if (!bytes) return std::nullopt;
    return decodeWaveImage(bytes->data(), bytes->size(), rate);
}

} // namespace audio::sdl
