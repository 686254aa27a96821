#include "audio/stream_clock.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {
// The loop's bandwidth: slow enough to average away the wake-up noise of single callbacks,
// fast enough to have found the device's real rate within a few seconds.
constexpr double kBandwidthHz = 0.5;
// A callback this many periods away from where it was expected means a stall or a restart.
constexpr double kLostPeriods = 4.0;
// How fast the measured jitter forgets an old outlier (per callback).
constexpr double kJitterDecay = 0.995;
constexpr double kPi = 3.141592653589793;
} // namespace

StreamClock::StreamClock(int rate, int period, Clock::time_point origin)
    : nominalRate_(rate), origin_(origin), frames_(period) {}

double StreamClock::seconds(Clock::time_point t) const {
    return std::chrono::duration<double>(t - origin_).count();
}

void StreamClock::restart(std::int64_t position, int frames, double t) {
    running_ = true;
    position_ = position;
    frames_ = frames;
    period_ = frames / nominalRate_;
    t0_ = t;
    t1_ = t + period_;
    const double omega = 2.0 * kPi * kBandwidthHz * period_;
    b_ = std::sqrt(2.0) * omega;
    c_ = omega * omega;
}

void StreamClock::freeRun(Clock::time_point when) {
    restart(static_cast<std::int64_t>(std::ceil(latest_)), frames_, seconds(when));
}

void StreamClock::observe(std::int64_t position, int frames, Clock::time_point when) {
    const double t = seconds(when);
    if (!running_ || frames != frames_ || position != position_ + frames_) {
        restart(position, frames, t);
        return;
    }
    const double error = t - t1_;
    if (std::abs(error) > kLostPeriods * period_) {
        restart(position, frames, t);
        return;
    }
    jitter_ = std::max(std::abs(error), jitter_ * kJitterDecay);
    position_ = position;
    t0_ = t1_;
    t1_ += b_ * error + period_;
    period_ += c_ * error;
}

void StreamClock::follow(const StreamClock& device) {
    const double latest = std::max(latest_, device.latest_);
    *this = device;
    latest_ = latest;
}

double StreamClock::rate() const {
    return running_ ? frames_ / period_ : nominalRate_;
}

double StreamClock::slope() const {
    return running_ ? frames_ / (t1_ - t0_) : nominalRate_;
}

double StreamClock::positionAt(Clock::time_point when) {
    if (!running_) return latest_;
    const double here = static_cast<double>(position_) + (seconds(when) - t0_) * slope();
    latest_ = std::max(latest_, here);
    return latest_;
}

StreamClock::Clock::time_point StreamClock::timeOf(double position) const {
    if (!running_)
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>((position - latest_) / nominalRate_));
    const double t = t0_ + (position - static_cast<double>(position_)) / slope();
    return origin_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(t));
}

} // namespace audio
