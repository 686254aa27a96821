#include "audio/sdl_noise.h"

#include "audio/sdl_decode.h"
#include "audio/voice_mixer.h"

#include <memory>

namespace audio {

SdlNoise::SdlNoise(VoiceMixer& mixer, int rate) : mixer_(mixer), rate_(rate) {}

void SdlNoise::setFile(const QString& path) {
    std::optional<std::vector<std::int16_t>> recording = sdl::decodeWaveFile(path, rate_);
    mixer_.setNoise(recording ? std::make_shared<const std::vector<std::int16_t>>(std::move(*recording))
                              : nullptr);
}

void SdlNoise::setLoop(bool loop) {
    mixer_.setNoiseLoop(loop);
}
void SdlNoise::play() {
    mixer_.playNoise();
}
void SdlNoise::stop() {
    mixer_.stopNoise();
}

} // namespace audio
