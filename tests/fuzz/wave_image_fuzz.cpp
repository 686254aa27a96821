// Fuzzes the player's reader of WAV images. The first byte chooses the form of the input:
//  - even: the rest is an image as anything may hand it to the player (a noise file, a broken
//    image); it must be refused or decoded, the same way each time;
//  - odd: the rest is the samples of one of the trainer's own sounds, wrapped as the tone
//    generator wraps them; the reader must give back exactly those samples.

#include "audio/sdl_decode.h"
#include "audio/wave.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "wave fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    constexpr int rate = 8000;

    if ((data[0] & 1) == 0) {
        const auto first = audio::sdl::decodeWaveImage(rest, restSize, rate);
        const auto again = audio::sdl::decodeWaveImage(rest, restSize, rate);
        if (first.has_value() != again.has_value() || (first && *first != *again))
            fail("one image read two ways");
        return 0;
    }

    std::vector<std::int16_t> samples(restSize / 2);
    if (!samples.empty()) std::memcpy(samples.data(), rest, samples.size() * 2);
    const QByteArray image =
        WaveBld::Wave::buildImage(samples.data(), static_cast<std::int32_t>(samples.size()), rate);
    const auto decoded = audio::sdl::decodeWaveImage(reinterpret_cast<const std::uint8_t*>(image.constData()),
                                                     static_cast<std::size_t>(image.size()), rate);
    if (!decoded) fail("the trainer's own image was refused");
    if (*decoded != samples) fail("the trainer's own samples came back changed");
    return 0;
}
