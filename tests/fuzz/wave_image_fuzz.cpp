// Fuzzes the player's reader of WAV images (wave_reader.cpp, our own code, so the fuzzer sees
// into every chunk and field it checks) and the conversion behind it. The first byte chooses
// the form of the input:
//  - even: the rest is an image as anything may hand it to the player (a noise file, a broken
//    image). It must be refused, or its layout must lie inside the image and within the
//    reader's limits, and it must decode to as many samples as it lasts, the same way each time;
//  - odd: the rest is the samples of one of the trainer's own sounds, wrapped as the tone
//    generator wraps them; the reader must give back exactly those samples.
// run-fuzz gives it a memory limit, so that an image that makes the conversion take far more
// memory than its length is a finding.

#include "audio/sdl_decode.h"
#include "audio/wave.h"
#include "audio/wave_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "wave fuzz: %s\n", what);
    std::abort();
}

constexpr int rate = 8000;

void anyImage(const std::uint8_t* image, std::size_t size) {
    const std::optional<audio::WaveLayout> layout = audio::readWaveLayout(image, size);
    const auto first = audio::sdl::decodeWaveImage(image, size, rate);
    if (!layout) {
        if (first) fail("an image the reader refused was decoded");
        return;
    }
    const audio::WaveLayout& w = *layout;
    if (w.rate < audio::kMinWaveRate || w.rate > audio::kMaxWaveRate) fail("a rate out of bounds was taken");
    if (w.channels < 1 || w.channels > audio::kMaxWaveChannels)
        fail("a channel count out of bounds was taken");
    if (w.dataOffset > size || w.frames * static_cast<std::size_t>(w.blockAlign()) > size - w.dataOffset)
        fail("the samples run past the image");
    if (w.frames > static_cast<std::size_t>(w.rate) * audio::kMaxWaveSeconds)
        fail("more than five minutes taken");
    if (!first) fail("an image the reader took was not decoded");
    // As long at 8000 Hz as it lasts at its own rate, to within the resampler's edges.
    const double expected = static_cast<double>(w.frames) * rate / w.rate;
    const double got = static_cast<double>(first->size());
    if (got > expected + 64 || got < expected - 64 - expected / 100)
        fail("decoded to another length than it lasts");
    const auto again = audio::sdl::decodeWaveImage(image, size, rate);
    if (!again || *first != *again) fail("one image read two ways");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;

    if ((data[0] & 1) == 0) {
        anyImage(rest, restSize);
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
