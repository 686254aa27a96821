#include "audio/sdl_output.h"

#include "audio/probe.h"
#include "audio/sdl_decode.h"
#include "audio/sdl_library.h"
#include "audio/sdl_noise.h"
#include "audio/thread_start.h"

#include <dlfcn.h>
#include <strings.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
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

SdlOutput::SdlOutput(std::chrono::milliseconds idleClose) : idleClose_(idleClose) {
    if (probe::enabled()) timing_ = std::make_unique<CallbackTiming>();
}

std::unique_ptr<SdlOutput> SdlOutput::open(std::chrono::milliseconds idleClose) {
    std::unique_ptr<SdlOutput> out(new SdlOutput(idleClose));
    // SDL asks a PulseAudio server to keep a whole buffer (8 ms) queued ahead of the sink, so a
    // key would wait behind it; a shorter queue is heard sooner, and SDL still hands over its
    // 64 frames, in pieces as the server takes them. An operator's own setting stands. (Set
    // here, at start-up, before any sound thread reads the environment.)
    ::setenv("PULSE_LATENCY_MSEC", kPulseLatencyMs, 0);
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    const bool capturing = asked != nullptr && ::strcasecmp(asked, "disk") == 0;
    if (capturing) {
        // The capture records the whole stream from start-up on, so its device is opened now.
        out->startAudio(true);
        out->mixer_ = std::make_unique<VoiceMixer>(kRate, out->period_);
        out->noise_ = std::make_unique<SdlNoise>(*out->mixer_, kRate);
        if (out->device_ == 0) {
            out->mixer_->runWithoutDevice();
            return out;
        }
        // The device is still paused: no callback before the mixer. Where the capture could
        // not be opened and SDL's silent driver stands in, that one is closed when quiet.
        out->closable_ = out->driver_ != "disk";
        out->sdl_->PauseAudioDevice(out->device_, 0);
    } else {
        // Nothing of SDL is loaded until the first sound: neither the library, nor the device,
        // nor the sound server is woken. Meanwhile the stream's time runs by the clock, so that
        // waits and placed sounds keep their times. The period is the one every driver takes.
        out->closable_ = true;
        out->mixer_ = std::make_unique<VoiceMixer>(kRate, out->period_);
        out->noise_ = std::make_unique<SdlNoise>(*out->mixer_, kRate);
        out->mixer_->runWithoutDevice();
        out->mixer_->deviceStopped();
    }
    SdlOutput* self = out.get();
    out->mixer_->setWake([self] { self->ensureOpen(); });
    out->keeper_ = startThread([self] { self->keep(); }); // none: the device stays open
    return out;
}

bool SdlOutput::startAudio(bool mayFallBack) {
    audioTried_ = true;
    quietAlsaLibrary();
    sdl_ = sdl::library();
    if (sdl_ == nullptr) {
        std::fprintf(stderr,
                     "dashwell: no sound output could be opened (%s); sounds are timed without a device\n",
                     sdl::why());
        return false;
    }
    // nullptr: the driver SDL_AUDIODRIVER names, or SDL's own choice.
    if (openDevice(nullptr, mayFallBack)) return true;
    const std::string why = sdl_->GetError();
    const bool dummy = openDevice("dummy", mayFallBack);
    std::fprintf(stderr, "dashwell: no sound output could be opened (%s); %s\n", why.c_str(),
                 dummy ? "sounds play silently in real time" : "sounds are timed without a device");
    return dummy;
}

bool SdlOutput::openDevice(const char* driver, bool mayFallBack) {
    if (sdl_->AudioInit(driver) != 0) return false;
    audioInit_ = true;
    // The shortest buffer the device takes: a key is heard sooner.
    if (!openStream(kFrames) && !(mayFallBack && openStream(kFallbackFrames))) {
        sdl_->AudioQuit();
        audioInit_ = false;
        return false;
    }
    driver_ = sdl_->GetCurrentAudioDriver();
    return true;
}

bool SdlOutput::openStream(int frames) {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(frames);
    want.callback = &SdlOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have;
    // The period is the one asked for, which SDL keeps since no change of format or size is
    // allowed (it converts instead).
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    period_ = have.samples;
    return true;
}

void SdlOutput::ensureOpen() {
    std::lock_guard lock(deviceMtx_);
    if (device_ != 0 || stopKeeper_) return;
    if (!audioTried_) {
        // The first sound: SDL is loaded and its driver started (the mixer's period is the one
        // every driver takes, no other is tried).
        if (startAudio(false)) {
            sdl_->PauseAudioDevice(device_, 0);
            keeperCv_.notify_all();
        }
        return;
    }
    if (!audioInit_) return; // no driver at all: sounds are timed by the clock
    // Back from a quiet spell: the same buffer as before, so the mixer's period still holds.
    if (openStream(period_)) {
        sdl_->PauseAudioDevice(device_, 0);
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
        noteTiming();
        if (!mixer_->quietFor(idleClose_, std::chrono::steady_clock::now())) continue;
        sdl_->CloseAudioDevice(device_);
        device_ = 0;
        mixer_->deviceStopped();
    }
}

std::string SdlOutput::driver() {
    std::lock_guard lock(deviceMtx_);
    return driver_;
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
    noteTiming();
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
    std::unique_lock held(deviceMtx_);
    auto closeNow = [sdl = sdl_, device = device_, audioInit = audioInit_, closing] {
        if (device != 0) sdl->CloseAudioDevice(device);
        if (audioInit) sdl->AudioQuit();
        std::lock_guard lock(closing->mtx);
        closing->done = true;
        closing->cv.notify_all();
    };
    held.unlock();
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
    auto* out = static_cast<SdlOutput*>(self);
    if (!out->timing_) {
        out->mixer_->render(reinterpret_cast<std::int16_t*>(stream), bytes / 2, VoiceMixer::Clock::now());
        return;
    }
    const CallbackTiming::Mark begin = CallbackTiming::now();
    out->mixer_->render(reinterpret_cast<std::int16_t*>(stream), bytes / 2, VoiceMixer::Clock::now());
    out->timing_->add(begin);
}

void SdlOutput::noteTiming() {
    if (!timing_ || timing_->count() == timingNoted_) return;
    timingNoted_ = timing_->count();
    probe::write(timing_->summary(static_cast<std::int64_t>(period_) * 1'000'000'000 / kRate));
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

void SdlOutput::cutOwnSound() {
    mixer_->cutSidetone();
}

void SdlOutput::setReceiver(const Receiver& receiver) {
    mixer_->setReceiver(receiver);
}

void SdlOutput::setSidetoneLevel(double gain) {
    mixer_->setSidetoneLevel(gain);
}

void SdlOutput::setBandHeard(bool heard) {
    mixer_->setBandHeard(heard);
}

std::optional<double> SdlOutput::bandNoisePower500(double centreHz) {
    return mixer_->bandNoisePower500(centreHz);
}

void SdlOutput::configureOwnKey(const OwnKeySettings& s) {
    mixer_->configureOwnKey(s);
}

void SdlOutput::ownLever(keyer::Lever which, bool down) {
    mixer_->ownLever(which, down);
}

void SdlOutput::takeOwnKeyEdges(std::vector<keyer::Edge>& out) {
    mixer_->takeOwnKeyEdges(out);
}

std::optional<std::int64_t> SdlOutput::ownKeyNow() {
    return static_cast<std::int64_t>(std::floor(mixer_->positionAt(std::chrono::steady_clock::now())));
}

NoisePlayer& SdlOutput::noise() {
    return *noise_;
}

} // namespace audio
