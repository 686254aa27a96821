#include "audio/sdl_output.h"

#include "audio/sdl_decode.h"
#include "audio/sdl_noise.h"
#include "audio/thread_start.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdlib.h>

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

SdlOutput::SdlOutput(std::chrono::milliseconds idleClose) : idleClose_(idleClose) {}

std::unique_ptr<SdlOutput> SdlOutput::open(std::chrono::milliseconds idleClose) {
    std::unique_ptr<SdlOutput> out(new SdlOutput(idleClose));
    quietAlsaLibrary();
    // SDL asks a PulseAudio server to keep a whole buffer (8 ms) queued ahead of the sink, so a
    // key would wait behind it; a shorter queue is heard sooner, and SDL still hands over its
    // 64 frames, in pieces as the server takes them. An operator's own setting stands. (Set
    // here, at start-up, before any sound thread reads the environment.)
    ::setenv("PULSE_LATENCY_MSEC", kPulseLatencyMs, 0);
    // nullptr: the driver SDL_AUDIODRIVER names, or SDL's own choice.
    if (!out->openDevice(nullptr)) {
        const std::string why = SDL_GetError();
        const bool dummy = out->openDevice("dummy");
        std::fprintf(stderr, "dashwell: no sound output could be opened (%s); %s\n", why.c_str(),
                     dummy ? "sounds play silently in real time" : "sounds are timed without a device");
    }
    // The period is the one asked for, which SDL keeps since no change of format or size is
    // allowed (it converts instead). The device is still paused: no callback before the mixer.
    out->mixer_ = std::make_unique<VoiceMixer>(kRate, out->period_);
    out->noise_ = std::make_unique<SdlNoise>(*out->mixer_, kRate);
    if (out->device_ != 0) {
        out->closable_ = out->driver_ != "disk";
        if (out->closable_) {
            // Opened only to know that it opens and what it takes: until the first sound
            // neither the device nor the sound server is woken. Meanwhile the stream's time
            // runs by the clock, so that waits and placed sounds keep their times.
            SDL_CloseAudioDevice(out->device_);
            out->device_ = 0;
            out->mixer_->runWithoutDevice();
            out->mixer_->deviceStopped();
        } else {
            SDL_PauseAudioDevice(out->device_, 0);
        }
        SdlOutput* self = out.get();
        out->mixer_->setWake([self] { self->ensureOpen(); });
        out->keeper_ = startThread([self] { self->keep(); }); // none: the device stays open
    } else {
        out->mixer_->runWithoutDevice();
    }
    return out;
}

bool SdlOutput::openDevice(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    audioInit_ = true;
    // The shortest buffer the device takes: a key is heard sooner.
    if (!openStream(kFrames) && !openStream(kFallbackFrames)) {
        SDL_AudioQuit();
        audioInit_ = false;
        return false;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    return true;
}

bool SdlOutput::openStream(int frames) {
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(frames);
    want.callback = &SdlOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    period_ = have.samples;
    return true;
}

void SdlOutput::ensureOpen() {
    std::lock_guard lock(deviceMtx_);
    if (device_ != 0 || stopKeeper_) return;
    // Back from a quiet spell: the same buffer as before, so the mixer's period still holds.
    if (openStream(period_)) {
        SDL_PauseAudioDevice(device_, 0);
        keeperCv_.notify_all(); // the keeper waits for an open device to watch
    }
}

void SdlOutput::keep() {
    std::unique_lock lock(deviceMtx_);
    while (!stopKeeper_) {
        // A closed device has nothing to watch: no wake-ups until it is opened again.
        if (!closable_ || device_ == 0) {
            keeperCv_.wait(lock);
            continue;
        }
        keeperCv_.wait_for(lock,
                           std::min<std::chrono::milliseconds>(idleClose_ / 4, std::chrono::seconds(1)));
        if (stopKeeper_ || device_ == 0) continue;
        if (!mixer_->quietFor(idleClose_, std::chrono::steady_clock::now())) continue;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        mixer_->deviceStopped();
    }
}

bool SdlOutput::deviceOpen() {
    std::lock_guard lock(deviceMtx_);
    return device_ != 0;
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
    // The keeper first: from here on only this close touches the device. It never closes the
    // disk driver, the one a test can stall.
    {
        std::lock_guard lock(deviceMtx_);
        stopKeeper_ = true;
    }
    keeperCv_.notify_all();
    if (keeper_.joinable()) keeper_.join();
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
    playImageAt(image, bytes, std::nullopt);
}

// Stream times are whole samples: 125 microseconds each at 8000 per second.
namespace {
constexpr std::int64_t kMicrosPerSample = 1'000'000 / SdlOutput::kRate;
}

std::optional<StreamTime> SdlOutput::playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                 std::optional<StreamTime> at) {
    std::optional<std::vector<std::int16_t>> samples = sdl::decodeWaveImage(image, bytes, kRate);
    if (!samples) return std::nullopt;
    std::optional<std::int64_t> start;
    if (at) start = (at->count() + kMicrosPerSample - 1) / kMicrosPerSample;
    std::optional<Reception> reception;
    if (const Reception* r = thisThreadReception()) reception = *r;
    return StreamTime(mixer_->play(std::move(*samples), start, std::move(reception)) * kMicrosPerSample);
}

std::optional<StreamTime> SdlOutput::scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                                     StreamTime at) {
    std::optional<std::vector<std::int16_t>> samples = sdl::decodeWaveImage(image, bytes, kRate);
    if (!samples) return std::nullopt;
    const std::int64_t start = (at.count() + kMicrosPerSample - 1) / kMicrosPerSample;
    std::optional<Reception> reception;
    if (const Reception* r = thisThreadReception()) reception = *r;
    return StreamTime(mixer_->schedule(std::move(*samples), start, std::move(reception)) * kMicrosPerSample);
}

std::optional<StreamTime> SdlOutput::streamNow() {
    const double now = mixer_->positionAt(std::chrono::steady_clock::now());
    return StreamTime(static_cast<std::int64_t>(std::ceil(now)) * kMicrosPerSample);
}

std::chrono::steady_clock::time_point SdlOutput::handOverTime(StreamTime at) {
    return mixer_->handOverTime((at.count() + kMicrosPerSample - 1) / kMicrosPerSample);
}

void SdlOutput::shutdown() {
    mixer_->shutdown();
}

void SdlOutput::setReceiver(const Receiver& receiver) {
    mixer_->setReceiver(receiver);
}

void SdlOutput::setBandHeard(bool heard) {
    mixer_->setBandHeard(heard);
}

std::optional<double> SdlOutput::bandNoisePower500(double centreHz) {
    return mixer_->bandNoisePower500(centreHz);
}

NoisePlayer& SdlOutput::noise() {
    return *noise_;
}

} // namespace audio
