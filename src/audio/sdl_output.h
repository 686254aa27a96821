#pragma once
// The program's sound output: one SDL device (8000 samples per second, mono, 16-bit, a buffer
// of 64 frames where the device takes it, 128 otherwise; SDL converts to whatever the hardware
// runs), that plays every Morse sound and the background noise through one mixer.
//
// With no sound server or card, it falls back to SDL's silent "dummy" driver, so that every
// sound still takes its real time; SDL_AUDIODRIVER chosen by the user is honoured ("disk"
// with SDL_DISKAUDIOFILE captures exactly what the operator would hear). A PulseAudio server is
// asked to keep a short queue (kPulseLatencyMs), so that a key is heard sooner.
//
// The device is opened at the first sound, not at start-up, and closed after a second of quiet
// (no sound, no noise), so that an idle trainer costs neither it nor the sound server anything;
// the next sound opens it again (a few milliseconds, within the time a key takes to be heard).
// SDL itself is loaded by the first sound too (sdl_library.h), so that the window comes up
// without it. While the device is closed the stream's time runs on by the clock. The capturing
// driver is opened at start-up and never closed: its file is the record of the whole stream.

#include "audio/callback_timing.h"
#include "audio/noise_player.h"
#include "audio/voice_mixer.h"
#include "audio/wave_player.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace audio {

class SdlNoise;
namespace sdl {
struct Library;
}

class SdlOutput : public WavePlayer {
  public:
    static constexpr int kRate = 8000;
    static constexpr int kFrames = 64;
    static constexpr int kFallbackFrames = 128;
    static constexpr std::chrono::milliseconds kIdleClose{1000};
    static constexpr int kCloseMs = 2000;
    // What a PulseAudio server is asked to keep queued ahead of its sink, in ms
    // (PULSE_LATENCY_MSEC, unless set already): a key is heard about 4 ms sooner out of the sink
    // than behind SDL's own whole buffer, and the stream does not run dry.
    static constexpr const char* kPulseLatencyMs = "2";

    // Opens the output; never fails (without any device, sounds are timed in silence).
    // idleClose: the quiet after which the device is closed.
    static std::unique_ptr<SdlOutput> open(std::chrono::milliseconds idleClose = kIdleClose);
    // Shuts down, waits for the plays in progress to leave, then closes the device. A device
    // that does not close within kCloseMs is left behind and false returned: SDL may then still
    // hold writes to it that never end, so the program must end without flushing its streams.
    bool close();
    // close(), unless done.
    ~SdlOutput() override;
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Plays a WAV image to its end (any format SDL reads, converted). A malformed image or
    // one without samples returns at once.
    void playImage(const std::uint8_t* image, std::size_t bytes) override;
    std::optional<StreamTime> playImageAt(const std::uint8_t* image, std::size_t bytes,
                                          std::optional<StreamTime> at) override;
    std::optional<StreamTime> scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                              StreamTime at) override;
    std::optional<StreamTime> streamNow() override;
    std::chrono::steady_clock::time_point handOverTime(StreamTime at) override;
    void shutdown() override;
    void cutOwnSound() override;
    // The sounds a thread plays within a ReceivedScope are received (see voice_mixer.h).
    void setReceiver(const Receiver& receiver) override;
    void setBandHeard(bool heard) override;
    void setSidetoneLevel(double gain) override;
    std::optional<double> bandNoisePower500(double centreHz) override;
    void configureOwnKey(const OwnKeySettings& s) override;
    void ownLever(keyer::Lever which, bool down) override;
    void takeOwnKeyEdges(std::vector<keyer::Edge>& out) override;
    std::optional<std::int64_t> ownKeyNow() override;

    // The noise player, until close().
    NoisePlayer& noise();

    // The SDL driver in use ("" until the first sound, and when none could be opened).
    std::string driver();
    // Frames the device takes per callback, and samples it has taken so far.
    int period() const { return period_; }
    std::int64_t position() const { return mixer_->position(); }
    int latency() const { return mixer_->handOverLead(); }
    double deviceRate() const { return mixer_->deviceRate(); }
    // Whether the device is open now (it is closed after a while of quiet).
    bool deviceOpen();
    void setTap(VoiceMixer::Tap tap) { mixer_->setTap(std::move(tap)); }

  private:
    explicit SdlOutput(std::chrono::milliseconds idleClose);
    // Loads SDL and opens the device (the dummy driver when no other opens; mayFallBack: a
    // longer period where the short one is refused). Says why on the standard error when it
    // falls back or fails.
    bool startAudio(bool mayFallBack);
    bool openDevice(const char* driver, bool mayFallBack);
    bool openStream(int frames);
    void ensureOpen();
    void keep();
    static void fill(void* self, std::uint8_t* stream, int bytes);
    // With the timing probe on: the callbacks' times so far, as a probe line, when there are new.
    void noteTiming();

    const std::chrono::milliseconds idleClose_;
    const sdl::Library* sdl_ = nullptr;
    std::string driver_;
    std::uint32_t device_ = 0;
    bool audioTried_ = false; // SDL has been loaded and its driver started, or tried
    bool audioInit_ = false;
    bool closed_ = false;
    bool closedInTime_ = false;
    int period_ = kFrames;
    std::unique_ptr<VoiceMixer> mixer_;
    std::unique_ptr<SdlNoise> noise_;
    std::unique_ptr<CallbackTiming> timing_; // the timing probe's, when it is on
    std::uint64_t timingNoted_ = 0;

    std::mutex deviceMtx_; // guards device_ after start-up
    std::condition_variable keeperCv_;
    bool stopKeeper_ = false;
    bool closable_ = false;
    std::thread keeper_;
};

} // namespace audio
