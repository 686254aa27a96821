#include "audio/voice_mixer.h"

#include "audio/probe.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {
// Room, beyond a period and the jitter margin, for a thread to hand over the next sound after
// its wait has ended: start up, look at the station, move the focus on the window thread
// (which may be drawing), render and decode.
constexpr int kHeadroomMs = 16;
// The jitter margin stays within one millisecond and one period.
constexpr int kMinMarginMs = 1;
} // namespace

VoiceMixer::VoiceMixer(int rate, int period)
    : rate_(rate), period_(period), clock_(rate, period, Clock::now()), lastSound_(Clock::now()) {
    // The callback never allocates on its way: room for every buffer size a device asks.
    sum_.reserve(static_cast<std::size_t>(std::max(period, 8192) + SoftLimiter::kLookAhead));
    active_.reserve(64);
}

int VoiceMixer::marginLocked() const {
    const int jitter = static_cast<int>(std::ceil(2.0 * clock_.jitter() * rate_));
    return std::clamp(jitter, rate_ * kMinMarginMs / 1000, period_);
}

int VoiceMixer::handOverLead() const {
    std::lock_guard lock(mutex_);
    return period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
}

std::int64_t VoiceMixer::earliestLocked(Clock::time_point now) {
    const auto present = static_cast<std::int64_t>(std::ceil(clock_.positionAt(now)));
    return std::max(restartStream_ ? present : position_, present + marginLocked());
}

void VoiceMixer::wake() {
    std::shared_ptr<const std::function<void()>> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
    }
    if (wake) (*wake)();
}

std::int64_t VoiceMixer::play(std::vector<std::int16_t> samples, std::optional<std::int64_t> at) {
    std::unique_lock lock(mutex_);
    if (samples.empty() || shutdown_) {
        const std::int64_t earliest = earliestLocked(Clock::now());
        return at && *at > earliest ? *at : earliest;
    }
    ++inFlight_; // from here on the device is not stopped for being quiet
    lock.unlock();
    wake();
    lock.lock();
    auto voice = std::make_shared<Voice>();
    const auto length = static_cast<std::int64_t>(samples.size());
    voice->samples = std::move(samples);
    const std::int64_t earliest = earliestLocked(Clock::now());
    voice->start = at && *at >= earliest ? *at : earliest;
    pending_.push_back(voice);

    const std::int64_t lead = period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
    while (!shutdown_) {
        // The callback may have moved the start later if it came round too early.
        const double releaseAt = static_cast<double>(voice->start + length - lead);
        const auto now = Clock::now();
        if (clock_.positionAt(now) >= releaseAt) break;
        released_.wait_until(lock, std::max(clock_.timeOf(releaseAt), now + std::chrono::microseconds(50)));
    }
    const std::int64_t end = voice->start + length;
    if (--inFlight_ == 0) released_.notify_all();
    lock.unlock();
    if (const long long heard = voice->firstHeard.load(std::memory_order_relaxed); heard && probe::enabled())
        probe::write("voice " + std::to_string(heard));
    return end;
}

void VoiceMixer::shutdown() {
    std::lock_guard lock(mutex_);
    shutdown_ = true;
    noise_.playing = false;
    released_.notify_all();
}

void VoiceMixer::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return inFlight_ == 0; });
}

void VoiceMixer::setNoise(std::shared_ptr<const std::vector<std::int16_t>> recording) {
    {
        std::lock_guard lock(mutex_);
        noise_.recording = recording && !recording->empty() ? std::move(recording) : nullptr;
        noise_.next = 0;
        noise_.playing = !shutdown_;
        ++noise_.generation;
    }
    wake();
}

void VoiceMixer::setNoiseLoop(bool loop) {
    std::lock_guard lock(mutex_);
    noise_.loop = loop;
}

void VoiceMixer::playNoise() {
    {
        std::lock_guard lock(mutex_);
        noise_.playing = !shutdown_;
    }
    wake();
}

void VoiceMixer::stopNoise() {
    std::lock_guard lock(mutex_);
    noise_.playing = false;
}

std::int64_t VoiceMixer::position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

double VoiceMixer::positionAt(Clock::time_point when) {
    std::lock_guard lock(mutex_);
    return clock_.positionAt(when);
}

VoiceMixer::Clock::time_point VoiceMixer::handOverTime(std::int64_t at) {
    std::lock_guard lock(mutex_);
    const int lead = period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
    return clock_.timeOf(static_cast<double>(at - lead));
}

double VoiceMixer::deviceRate() const {
    std::lock_guard lock(mutex_);
    return clock_.rate();
}

void VoiceMixer::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
}

bool VoiceMixer::quietFor(Clock::duration quiet, Clock::time_point now) const {
    std::lock_guard lock(mutex_);
    const bool noise = noise_.playing && noise_.recording;
    return inFlight_ == 0 && pending_.empty() && !noise && now - lastSound_ >= quiet;
}

void VoiceMixer::deviceStopped() {
    std::lock_guard lock(mutex_);
    restartStream_ = true;
}

void VoiceMixer::runWithoutDevice() {
    std::lock_guard lock(mutex_);
    clock_.freeRun(Clock::now());
}

void VoiceMixer::setTap(Tap tap) {
    std::lock_guard lock(mutex_);
    tap_ = tap ? std::make_shared<const Tap>(std::move(tap)) : nullptr;
}

void VoiceMixer::render(std::int16_t* out, int frames, Clock::time_point now) {
    std::int64_t first = 0;
    Noise noise;
    std::shared_ptr<const Tap> tap;
    {
        std::lock_guard lock(mutex_);
        if (restartStream_) {
            // Back after a stop: the stream goes on from where its time has got to meanwhile.
            position_ = std::max(position_, static_cast<std::int64_t>(std::ceil(clock_.positionAt(now))));
            restartStream_ = false;
        }
        first = position_;
        clock_.observe(first, frames, now);
        if (shutdown_) { // closing: every sound stops at once
            pending_.clear();
            active_.clear();
        }
        for (auto& voice : pending_) {
            voice->start = std::max(voice->start, first); // never lose the start of a sound
            active_.push_back(std::move(voice));
        }
        pending_.clear();
        noise = noise_;
        tap = tap_;
        if (!active_.empty() || (noise.playing && noise.recording)) lastSound_ = now;
    }

    // The samples to take and the few after them, so that the limiter sees a peak coming.
    const int count = frames + SoftLimiter::kLookAhead;
    sum_.assign(static_cast<std::size_t>(count), 0);
    for (const auto& voice : active_)
        if (voice->start >= first && voice->start < first + frames) {
            const auto offset = std::chrono::nanoseconds((voice->start - first) * 1'000'000'000LL / rate_);
            voice->firstHeard.store(probe::nanoseconds(now + offset), std::memory_order_relaxed);
        }
    mixVoices(first, count, first + frames);
    const bool noiseEnded = mixNoise(noise, frames, count);
    limiter_.process(sum_.data(), frames, SoftLimiter::kLookAhead, out);

    {
        std::lock_guard lock(mutex_);
        position_ = first + frames;
        if (noise.generation == noise_.generation) {
            noise_.next = noise.next;
            if (noiseEnded) noise_.playing = false; // a recording that does not loop has ended
        }
    }
    if (tap) (*tap)(out, frames, now);
}

void VoiceMixer::mixVoices(std::int64_t first, int count, std::int64_t taken) {
    const std::int64_t end = first + count;
    for (const auto& voice : active_) {
        const std::int64_t voiceEnd = voice->start + static_cast<std::int64_t>(voice->samples.size());
        for (std::int64_t p = std::max(first, voice->start); p < std::min(end, voiceEnd); ++p)
            sum_[static_cast<std::size_t>(p - first)] +=
                voice->samples[static_cast<std::size_t>(p - voice->start)];
    }
    std::erase_if(active_, [taken](const std::shared_ptr<Voice>& v) {
        return v->start + static_cast<std::int64_t>(v->samples.size()) <= taken;
    });
}

bool VoiceMixer::mixNoise(Noise& noise, int frames, int count) {
    if (!noise.playing || !noise.recording) return false;
    const std::vector<std::int16_t>& recording = *noise.recording;
    std::size_t next = noise.next;
    std::size_t taken = next;
    for (int i = 0; i < count; ++i) {
        if (i == frames) taken = next;
        if (next >= recording.size()) {
            next = 0;
            if (!noise.loop) {
                if (i < frames) {
                    noise.next = 0;
                    return true;
                }
                break;
            }
        }
        sum_[static_cast<std::size_t>(i)] += recording[next++] * kNoiseVolume / 100;
    }
    noise.next = frames < count ? taken : next;
    return false;
}

} // namespace audio
