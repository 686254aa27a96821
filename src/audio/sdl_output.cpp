#include "audio/sdl_output.h"

#include "audio/sdl_decode.h"
#include "audio/sdl_noise.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

namespace audio {
namespace {

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library, which SDL tries on the way, prints a
// screenful of its own complaints; the trainer says what matters in one line of its own.
void quietAlsaLibrary() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY); // kept loaded: SDL uses the same library
    if (alsa == nullptr) return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&ignoreAlsaMessage);
}

} // namespace

std::unique_ptr<SdlOutput> SdlOutput::open() {
    std::unique_ptr<SdlOutput> out(new SdlOutput());
    quietAlsaLibrary();
    // nullptr: the driver SDL_AUDIODRIVER names, or SDL's own choice.
    if (!out->openDevice(nullptr)) {
        const std::string why = SDL_GetError();
        const bool dummy = out->openDevice("dummy");
        std::fprintf(stderr, "dashwell: no sound output could be opened (%s); %s\n", why.c_str(),
                     dummy ? "sounds play silently in real time" : "sounds are timed without a device");
    }
    if (!out->mixer_) out->mixer_ = std::make_unique<VoiceMixer>(kRate, out->period_);
    out->noise_ = std::make_unique<SdlNoise>(*out->mixer_, kRate);
    return out;
}

bool SdlOutput::openDevice(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    audioInit_ = true;
    // The mixer must exist before the first callback; its period is the one asked for, which
    // SDL keeps since no change of format or size is allowed (it converts instead).
    mixer_ = std::make_unique<VoiceMixer>(kRate, kFrames);
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kFrames;
    want.callback = &SdlOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        mixer_.reset();
        SDL_AudioQuit();
        audioInit_ = false;
        return false;
    }
    period_ = have.samples;
    driver_ = SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlOutput::~SdlOutput() {
    shutdown();
    mixer_->waitUntilIdle();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_AudioQuit();
}

void SdlOutput::fill(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlOutput*>(self)->mixer_->render(reinterpret_cast<std::int16_t*>(stream), bytes / 2,
                                                  VoiceMixer::Clock::now());
}

void SdlOutput::playImage(const std::uint8_t* image, std::size_t bytes) {
    std::optional<std::vector<std::int16_t>> samples = sdl::decodeWaveImage(image, bytes, kRate);
    if (samples) mixer_->play(std::move(*samples));
}

void SdlOutput::shutdown() {
    mixer_->shutdown();
}

NoisePlayer& SdlOutput::noise() {
    return *noise_;
}

} // namespace audio
