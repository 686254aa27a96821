/*
 * Requests and finished decodes meet under one lock, held while the mixer is told to set, play or
 * stop the noise, so their effects cannot interleave. setFile numbers its request and leaves the
 * decoding to a detached thread, which ends in decoded; there the number and the playing flag
 * settle the recording's fate.
 */
#include "audio/sdl_noise.h"

#include "audio/sdl_decode.h"
#include "audio/thread_start.h"
#include "audio/voice_mixer.h"

#include <utility>

namespace audio {

SdlNoise::SdlNoise(VoiceMixer& mixer, int rate) : mixer_(mixer), rate_(rate) {
    state_->mixer = &mixer_;
}

SdlNoise::~SdlNoise() {
    // Waits out a decoded() already using the mixer; later ones find null.
    std::lock_guard lock(state_->mtx);
    state_->mixer = nullptr;
}

void SdlNoise::setFile(const QString& path) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state_->mtx);
        // Counted for an empty path too: clearing during decode 1 makes this 2, so decode 1 is
        // dropped.
        generation = ++state_->generation;
        state_->playing = true; // automatic start
        state_->waiting.reset();
        mixer_.setNoise(nullptr);
    }
    if (path.isEmpty()) return;
    // Captures the shared state, not this, which the detached thread may outlive.
    std::thread decoder = startThread([state = state_, generation, path, rate = rate_] {
        std::optional<std::vector<std::int16_t>> samples = sdl::decodeWaveFile(path, rate);
        if (samples && !samples->empty())
            decoded(state, generation,
                    std::make_shared<const std::vector<std::int16_t>>(std::move(*samples)));
    });
    if (decoder.joinable()) decoder.detach();
}

void SdlNoise::decoded(const std::shared_ptr<State>& state, std::uint64_t generation,
                       std::shared_ptr<const std::vector<std::int16_t>> recording) {
    std::lock_guard lock(state->mtx);
    if (state->mixer == nullptr || state->generation != generation) return; // replaced meanwhile
    if (state->playing)
        state->mixer->setNoise(std::move(recording));
    else
        state->waiting = std::move(recording);
}

void SdlNoise::setLoop(bool loop) {
    mixer_.setNoiseLoop(loop);
}

void SdlNoise::play() {
    std::lock_guard lock(state_->mtx);
    state_->playing = true;
    // Emptied on hand-over, so a repeated play resumes instead of setting the recording again.
    if (state_->waiting)
        mixer_.setNoise(std::exchange(state_->waiting, nullptr));
    else
        mixer_.playNoise();
}

void SdlNoise::stop() {
    std::lock_guard lock(state_->mtx);
    state_->playing = false;
    mixer_.stopNoise();
}

} // namespace audio
