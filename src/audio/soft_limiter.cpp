#include "audio/soft_limiter.h"

#include <algorithm>
#include <cstdlib>

namespace audio {
namespace {

constexpr double kReleaseStep = 0.5 / SoftLimiter::kReleaseFromHalf;

bool beyondFullScale(std::int32_t v) {
    return v > 32767 || v < -32768;
}

// The largest gain that keeps v within 16 bits.
double allowed(std::int32_t v) {
    if (v > 32767) return 32767.0 / v;
    if (v < -32768) return -32768.0 / v;
    return 1.0;
}

} // namespace

void SoftLimiter::process(const std::int32_t* sum, int frames, int ahead, std::int16_t* out) {
    ahead = std::clamp(ahead, 0, kLookAhead);
    bool loud = false;
    for (int i = 0; i < frames + ahead && !loud; ++i)
        loud = beyondFullScale(sum[i]);
    if (!loud && gain_ >= 1.0) { // the usual case: nothing to do but narrow the samples
        for (int i = 0; i < frames; ++i)
            out[i] = static_cast<std::int16_t>(sum[i]);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // Every loud sample within reach pulls the gain down along a straight line that
        // reaches its own limit on time; the gain follows the lowest of those lines.
        double bound = 1.0;
        for (int k = 0; k <= kLookAhead && i + k < frames + ahead; ++k) {
            const double limit = allowed(sum[i + k]);
            if (limit < 1.0) bound = std::min(bound, limit + (1.0 - limit) * k / (kLookAhead + 1));
        }
        gain_ = std::min(bound, std::min(1.0, gain_ + kReleaseStep));
        // Truncation toward zero keeps every limited sample inside full scale.
        out[i] = static_cast<std::int16_t>(static_cast<double>(sum[i]) * gain_);
    }
}

void CallersLimiter::process(std::int32_t* sum, int frames, int ahead, bool callers) {
    ahead = std::clamp(ahead, 0, SoftLimiter::kLookAhead);
    const int count = frames + ahead;
    auto over = [](std::int32_t v) { return v > kCeiling || v < -kCeiling; };
    bool loud = false;
    for (int i = 0; i < count && callers && !loud; ++i)
        loud = over(sum[i]);
    if (!loud && gain_ >= 1.0) return; // the usual case: nothing to do
    constexpr double kRelease = 0.5 / kReleaseFromHalf;
    constexpr int kReach = SoftLimiter::kLookAhead;
    double gain = gain_;
    // The gain the sample at i may have at most so that it stays within the ceiling.
    auto allowed = [&](std::int32_t v) {
        return callers && over(v) ? static_cast<double>(kCeiling) / std::abs(v) : 1.0;
    };
    // Computed for every sample: the look-ahead ones as far as known now; the state moves on by
    // the frames taken only.
    for (int i = 0; i < count; ++i) {
        double bound = 1.0;
        for (int k = 0; k <= kReach && i + k < count; ++k) {
            const double limit = allowed(sum[i + k]);
            if (limit < 1.0) bound = std::min(bound, limit + (1.0 - limit) * k / (kReach + 1));
        }
        gain = std::min(bound, std::min(1.0, gain + kRelease));
        if (i == frames - 1) gain_ = gain;
        // Truncation toward zero keeps every limited sample inside the ceiling.
        sum[i] = static_cast<std::int32_t>(static_cast<double>(sum[i]) * gain);
    }
}

} // namespace audio
