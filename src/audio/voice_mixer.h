#pragma once
// The mixer behind the audio output: every sound being played is a voice placed on one
// stream of samples; the device callback takes the sum of the voices (and the background
// noise), saturated to 16 bits. Sounds from different threads therefore sound together.
//
// Timing: the mixer counts the samples the device has taken. A new voice starts a fixed
// latency ahead of the stream's present position, and its player is released when the
// present reaches the voice's end less that same latency: exactly the sound's length after
// the call. Every sound is heard the same constant time after it was asked for, so a wait
// between two sounds comes out as that same gap in the output, and a sound asked for right
// after another follows it seamlessly.
//
// The callback never waits: the lock is held only to hand voices over and read settings.

#include "audio/stream_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // Plays the samples (at the mixer's rate) and returns when they have been played to their
    // end, or at once after shutdown.
    void play(std::vector<std::int16_t> samples);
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
    // How far ahead of the stream's present a new voice starts, in samples.
    int latency() const { return latency_; }
    void setTap(Tap tap);

  private:
    struct Voice {
        std::vector<std::int16_t> samples;
        std::int64_t start = 0;
        std::atomic<long long> firstTaken{0}; // when the device took its first sample (timing probe)
    };
    struct Noise {
        std::shared_ptr<const std::vector<std::int16_t>> recording;
        std::size_t next = 0;
        bool playing = false;
        bool loop = true;
        std::uint64_t generation = 0; // a new recording
    };

    void mixVoices(std::int64_t first, int frames);
    // Adds the noise; true when a recording that does not loop has reached its end.
    bool mixNoise(Noise& noise, int frames);

    const int latency_;
    const std::int64_t quietAfter_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    StreamClock clock_;
    std::int64_t position_ = 0;
    std::int64_t quietSince_ = -1; // stream position since which nothing has sounded
    std::vector<std::shared_ptr<Voice>> pending_;
    Noise noise_;
    std::shared_ptr<const Tap> tap_;
    bool shutdown_ = false;
    int inFlight_ = 0;

    // Owned by the callback thread alone.
    std::vector<std::shared_ptr<Voice>> active_;
    std::vector<std::int32_t> sum_;
};

} // namespace audio
