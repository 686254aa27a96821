#pragma once
// Where the output stream is now, in samples, as a function of the wall clock.
//
// The device takes its samples in bursts (one buffer per callback), but the rhythm of the
// trainer lives in milliseconds: a thread that waits 100 ms between two sounds must produce a
// 100 ms gap in the output. So sounds are placed by this clock, which runs at exactly the
// nominal rate and is tied to the device's own count of samples: at once when the device is
// ahead of it (a sound must never be placed where the device has already been), and only in
// a quiet moment when the device lags behind (a slow or stalled device, such as the silent
// and capturing drivers, which sleep a little longer than they should), so that no gap
// inside a transmission is stretched or shrunk.

#include <array>
#include <chrono>
#include <cstdint>

namespace audio {

class StreamClock {
  public:
    using Clock = std::chrono::steady_clock;

    StreamClock(int rate, Clock::time_point origin);

    // The device callback is taking sample `position` at `when`; `quiet` when nothing has
    // sounded for a while, so that the clock may move back to the device.
    void observe(std::int64_t position, Clock::time_point when, bool quiet);
    // The stream position at `when`; never goes backwards between calls.
    double positionAt(Clock::time_point when);
    // The wall time at which the clock reaches `position`.
    Clock::time_point timeOf(double position) const;

  private:
    double seconds(Clock::time_point t) const;

    double rate_;
    Clock::time_point origin_;
    double offset_ = 0.0; // position = offset_ + rate_ * seconds since origin_
    bool anchored_ = false;
    double latest_ = 0.0;
    // The offsets the last callbacks showed; the largest is the one least delayed by wake-up.
    std::array<double, 8> recent_{};
    std::size_t seen_ = 0;
};

} // namespace audio
