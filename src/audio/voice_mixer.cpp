#include "audio/voice_mixer.h"

#include "audio/probe.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {
// Room beyond one device period for the callback to wake up late or early.
constexpr int kMarginMs = 4;
// Longer than any wait inside one transmission (100 and 200 ms), so that the clock only
// moves back to a lagging device between transmissions.
constexpr int kQuietMs = 250;
} // namespace

VoiceMixer::VoiceMixer(int rate, int period)
    : latency_(period + rate * kMarginMs / 1000), quietAfter_(rate * kQuietMs / 1000),
      clock_(rate, Clock::now()) {}

void VoiceMixer::play(std::vector<std::int16_t> samples) {
    if (samples.empty()) return;
    std::unique_lock lock(mutex_);
    if (shutdown_) return;
    ++inFlight_;
    auto voice = std::make_shared<Voice>();
    const auto length = static_cast<std::int64_t>(samples.size());
    voice->samples = std::move(samples);
    voice->start = std::llround(clock_.positionAt(Clock::now())) + latency_;
    pending_.push_back(voice);

    while (!shutdown_) {
        // The callback may have moved the start later if it came round too early.
        const double releaseAt = static_cast<double>(voice->start + length - latency_);
        const auto now = Clock::now();
        if (clock_.positionAt(now) >= releaseAt) break;
        released_.wait_until(lock, std::max(clock_.timeOf(releaseAt), now + std::chrono::microseconds(50)));
    }
    if (--inFlight_ == 0) released_.notify_all();
    lock.unlock();
    if (const long long taken = voice->firstTaken.load(std::memory_order_relaxed); taken && probe::enabled())
        probe::write("voice " + std::to_string(taken));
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
    std::lock_guard lock(mutex_);
    noise_.recording = recording && !recording->empty() ? std::move(recording) : nullptr;
    noise_.next = 0;
    noise_.playing = !shutdown_;
    ++noise_.generation;
}

void VoiceMixer::setNoiseLoop(bool loop) {
    std::lock_guard lock(mutex_);
    noise_.loop = loop;
}

void VoiceMixer::playNoise() {
    std::lock_guard lock(mutex_);
    noise_.playing = !shutdown_;
}

void VoiceMixer::stopNoise() {
    std::lock_guard lock(mutex_);
    noise_.playing = false;
}

std::int64_t VoiceMixer::position() const {
    std::lock_guard lock(mutex_);
    return position_;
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
        first = position_;
        if (!pending_.empty() || !active_.empty())
            quietSince_ = -1;
        else if (quietSince_ < 0)
            quietSince_ = first;
        clock_.observe(first, now, quietSince_ >= 0 && first - quietSince_ >= quietAfter_);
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
    }

    sum_.assign(static_cast<std::size_t>(frames), 0);
    for (const auto& voice : active_)
        if (voice->start >= first && voice->start < first + frames)
            voice->firstTaken.store(probe::nanoseconds(now), std::memory_order_relaxed);
    mixVoices(first, frames);
    const bool noiseEnded = mixNoise(noise, frames);
    for (int i = 0; i < frames; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[static_cast<std::size_t>(i)], -32768, 32767));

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

void VoiceMixer::mixVoices(std::int64_t first, int frames) {
    const std::int64_t end = first + frames;
    for (const auto& voice : active_) {
        const std::int64_t voiceEnd = voice->start + static_cast<std::int64_t>(voice->samples.size());
        for (std::int64_t p = std::max(first, voice->start); p < std::min(end, voiceEnd); ++p)
            sum_[static_cast<std::size_t>(p - first)] +=
                voice->samples[static_cast<std::size_t>(p - voice->start)];
    }
    std::erase_if(active_, [end](const std::shared_ptr<Voice>& v) {
        return v->start + static_cast<std::int64_t>(v->samples.size()) <= end;
    });
}

bool VoiceMixer::mixNoise(Noise& noise, int frames) {
    if (!noise.playing || !noise.recording) return false;
    const std::vector<std::int16_t>& recording = *noise.recording;
    for (int i = 0; i < frames; ++i) {
        if (noise.next >= recording.size()) {
            noise.next = 0;
            if (!noise.loop) return true;
        }
        sum_[static_cast<std::size_t>(i)] += recording[noise.next++] * kNoiseVolume / 100;
    }
    return false;
}

} // namespace audio
