#include "audio/stream_clock.h"

#include <algorithm>

namespace audio {

StreamClock::StreamClock(int rate, Clock::time_point origin) : rate_(rate), origin_(origin) {}

double StreamClock::seconds(Clock::time_point t) const {
    return std::chrono::duration<double>(t - origin_).count();
}

void StreamClock::observe(std::int64_t position, Clock::time_point when, bool quiet) {
    const double observed = static_cast<double>(position) - rate_ * seconds(when);
    recent_[seen_++ % recent_.size()] = observed;
    if (!anchored_ || observed > offset_) {
        offset_ = observed;
        anchored_ = true;
    } else if (quiet) {
        // Nothing is playing, so no sound can be placed before one already placed: the clock
        // may step back to the device at once.
        const auto filled = recent_.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, recent_.size()));
        offset_ = *std::max_element(recent_.begin(), filled);
        latest_ = 0.0;
    }
}

double StreamClock::positionAt(Clock::time_point when) {
    latest_ = std::max(latest_, offset_ + rate_ * seconds(when));
    return latest_;
}

StreamClock::Clock::time_point StreamClock::timeOf(double position) const {
    return origin_ + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>((position - offset_) / rate_));
}

} // namespace audio
