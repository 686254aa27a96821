#pragma once
// Where the output stream is now, in samples, as a function of the wall clock.
//
// The device takes its samples in bursts, one buffer per callback, and no device runs at
// exactly its nominal rate (the silent and capturing drivers sleep a little longer than they
// should; a sound card's crystal is off by a few in ten thousand). The clock therefore follows
// the device's own count of samples: a delay-locked loop filters the times of the callbacks
// into a steady line of position against time whose slope is the rate the device really runs
// at, so that a sound placed "800 samples after the end of the last one" is heard 100 ms
// later by the device's own count, over a session of any length.
//
// It also keeps how far the callbacks stray from that line, which is the margin a new sound
// needs so that the callback it is meant for has not already come round.

#include <chrono>
#include <cstdint>

namespace audio {

class StreamClock {
  public:
    using Clock = std::chrono::steady_clock;

    StreamClock(int rate, int period, Clock::time_point origin);

    // The device callback is taking `frames` samples from `position` on at `when`. A position
    // other than the one the last callback left off at (the device was reopened) starts the
    // clock afresh there.
    void observe(std::int64_t position, int frames, Clock::time_point when);
    // No device will take the samples: the clock runs on its own at the nominal rate from
    // `when` on. (Until then, or until the first callback, it stands still at the position
    // the device will start from: a device that is slow to start delays the first sounds
    // instead of putting them far ahead of what it will play first.)
    void freeRun(Clock::time_point when);
    // The stream position at `when` (from the last callback on, along the line); never goes
    // backwards between calls.
    double positionAt(Clock::time_point when);
    // The wall time at which the stream reaches `position`.
    Clock::time_point timeOf(double position) const;
    // Samples per second as the device runs them.
    double rate() const;
    // How far the callbacks have strayed from the line lately, in seconds.
    double jitter() const { return jitter_; }
    // Takes over the line of `device` (a copy of the clock the device callback keeps), still
    // never going backwards from what this one has given.
    void follow(const StreamClock& device);

  private:
    double seconds(Clock::time_point t) const;
    // Samples per second from this callback to the next one as the loop expects it.
    double slope() const;
    void restart(std::int64_t position, int frames, double t);

    double nominalRate_;
    Clock::time_point origin_;
    bool running_ = false;
    // The loop: the current callback's buffer starts at position_ at filtered time t0_; the next
    // one is expected at t1_ (seconds since origin_); period_ is the filtered buffer time.
    std::int64_t position_ = 0;
    int frames_ = 0;
    double t0_ = 0, t1_ = 0, period_ = 0;
    double b_ = 0, c_ = 0;
    double jitter_ = 0;
    double latest_ = 0;
};

} // namespace audio
