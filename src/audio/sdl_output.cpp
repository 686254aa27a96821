#include "audio/sdl_output.h"

#include "audio/sdl_decode.h"
#include "audio/sdl_noise.h"
#include "audio/thread_start.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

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
    close();
}

bool SdlOutput::close() {
    if (closed_) return closedInTime_;
    closed_ = true;
    shutdown();
    mixer_->waitUntilIdle();
    noise_.reset();
    // Closing joins SDL's audio thread, which a stalled device (a sound server that stopped
    // reading, a full pipe) keeps in its write for ever. The close runs on a thread of its own
    // and is given kCloseMs; after that the program ends without it. SDL stops calling back
    // before it joins, so the mixer may go even while the close still waits.
    struct Closing {
        std::mutex mtx;
        std::condition_variable cv;
        bool done = false;
    };
    auto closing = std::make_shared<Closing>();
    auto closeNow = [device = device_, audioInit = audioInit_, closing] {
        if (device != 0) SDL_CloseAudioDevice(device);
        if (audioInit) SDL_AudioQuit();
        std::lock_guard lock(closing->mtx);
        closing->done = true;
        closing->cv.notify_all();
    };
    std::thread closer = startThread(closeNow);
    if (!closer.joinable()) {
        closeNow();
        return closedInTime_ = true;
    }
    closer.detach();
    std::unique_lock lock(closing->mtx);
    closedInTime_ =
        closing->cv.wait_for(lock, std::chrono::milliseconds(kCloseMs), [&] { return closing->done; });
    if (!closedInTime_)
        std::fprintf(stderr, "dashwell: the sound device does not respond; closing without it\n");
    return closedInTime_;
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
