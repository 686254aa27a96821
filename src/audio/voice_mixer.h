#pragma once
// The mixer behind the audio output: every sound being played is a voice placed on one
// stream of samples; the device callback takes the sum of the voices (and the background
// noise) through a soft limiter. Sounds from different threads therefore sound together.
//
// Timing: the mixer counts the samples the device has taken, and its clock follows that
// count (see StreamClock). A sound asked for at a stream position starts exactly there if
// that is still ahead of the device; otherwise, and when no position is given, it starts as
// early as is safe: at the next callback's first sample, or, when that callback is about to
// come, the callbacks' measured jitter after the present. Its player is released a hand-over
// lead before the sound's end (one period, the jitter margin and room to render what comes
// next), so that the next sound of the same thread can be placed end to end with it.
//
// The callback never waits: the lock is held only to hand voices over and read settings.

#include "audio/soft_limiter.h"
#include "audio/stream_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace audio {

class VoiceMixer {
  public:
    using Clock = std::chrono::steady_clock;
    // Sees every buffer the device takes, with the time it was taken (for measurements).
    using Tap = std::function<void(const std::int16_t* samples, int frames, Clock::time_point when)>;

    // The stored volume of the noise player, of 100.
    static constexpr int kNoiseVolume = 50;

    // rate: samples per second; period: frames the device takes per callback.
    VoiceMixer(int rate, int period);

    // Plays the samples (at the mixer's rate), the first at stream position `at` when given
    // and still ahead, and returns a hand-over lead before their end (at once after shutdown).
    // Gives the stream position just after the last sample.
    std::int64_t play(std::vector<std::int16_t> samples, std::optional<std::int64_t> at = std::nullopt);
    // Every pending and later play returns at once; the noise stops for good.
    void shutdown();
    // Returns once no play is in progress (after shutdown, at once).
    void waitUntilIdle();

    // The background noise: one looping recording. A new recording starts from its beginning
    // (nullptr: silence); stop and play pause and resume it where it was.
    void setNoise(std::shared_ptr<const std::vector<std::int16_t>> recording);
    void setNoiseLoop(bool loop);
    void playNoise();
    void stopNoise();

    // The device callback: fills `frames` samples taken at `now`.
    void render(std::int16_t* out, int frames, Clock::time_point now);

    // Samples taken by the device so far.
    std::int64_t position() const;
    // The stream position being heard at `when`.
    double positionAt(Clock::time_point when);
    // The wall time by which a sound meant to start at `at` must be handed over.
    Clock::time_point handOverTime(std::int64_t at);
    // How far ahead of the present a sound must be handed over, in samples.
    int handOverLead() const;
    // Samples per second as the device really runs.
    double deviceRate() const;

    // Called (without the mixer's lock) whenever something is about to sound, so that a
    // stopped device can be started again.
    void setWake(std::function<void()> wake);
    // True when nothing has sounded since `quiet` ago: no play in progress, no noise.
    bool quietFor(Clock::duration quiet, Clock::time_point now) const;
    // The device is stopped: the stream keeps its time by the clock, and the next callback
    // continues from where the clock has got to by then.
    void deviceStopped();
    // There is no device at all: sounds are timed by the clock alone.
    void runWithoutDevice();

    void setTap(Tap tap);

  private:
    struct Voice {
        std::vector<std::int16_t> samples;
        std::int64_t start = 0;
        std::atomic<long long> firstHeard{0}; // when its first sample was in the stream (timing probe)
    };
    struct Noise {
        std::shared_ptr<const std::vector<std::int16_t>> recording;
        std::size_t next = 0;
        bool playing = false;
        bool loop = true;
        std::uint64_t generation = 0; // a new recording
    };

    void wake();
    int marginLocked() const;
    std::int64_t earliestLocked(Clock::time_point now);
    void mixVoices(std::int64_t first, int count, std::int64_t taken);
    // Adds `count` samples of noise from noise.next on; `frames` of them are taken (noise.next
    // moves on by as many). True when a recording that does not loop has reached its end.
    bool mixNoise(Noise& noise, int frames, int count);

    const int rate_;
    const int period_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    StreamClock clock_;
    std::int64_t position_ = 0;
    bool restartStream_ = false;
    Clock::time_point lastSound_;
    std::vector<std::shared_ptr<Voice>> pending_;
    Noise noise_;
    std::shared_ptr<const Tap> tap_;
    std::shared_ptr<const std::function<void()>> wake_;
    bool shutdown_ = false;
    int inFlight_ = 0;

    // Owned by the callback thread alone.
    std::vector<std::shared_ptr<Voice>> active_;
    std::vector<std::int32_t> sum_;
    std::vector<std::int32_t> noiseAhead_;
    SoftLimiter limiter_;
};

} // namespace audio
