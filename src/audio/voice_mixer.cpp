#include "audio/voice_mixer.h"

#include "audio/probe.h"
#include "band/fading.h"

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
// The largest buffer a device asks for.
constexpr int kMaxFrames = 8192;
// Received voices the callback keeps track of at once (the rest wait for the next period).
constexpr std::size_t kMaxReceived = 256;

// The sample the noise player plays at index i of its recording, at its volume.
std::int32_t heardNoise(const std::vector<std::int16_t>& recording, std::size_t i) {
    return recording[i] * VoiceMixer::kNoiseVolume / 100;
}
} // namespace

VoiceMixer::VoiceMixer(int rate, int period)
    : rate_(rate), period_(period), clock_(rate, period, Clock::now()), lastSound_(Clock::now()),
      received_(std::max(period, kMaxFrames) + SoftLimiter::kLookAhead) {
    // The callback never allocates on its way: room for every buffer size a device asks.
    sum_.reserve(static_cast<std::size_t>(std::max(period, kMaxFrames) + SoftLimiter::kLookAhead));
    active_.reserve(kMaxReceived);
    receivedVoices_.reserve(kMaxReceived);
    finished_.reserve(kMaxReceived);
    retired_.reserve(kMaxReceived);
}

std::vector<std::shared_ptr<VoiceMixer::Voice>> VoiceMixer::takeRetiredLocked() {
    std::vector<std::shared_ptr<Voice>> taken;
    if (retired_.empty()) return taken;
    taken.swap(retired_);
    retired_.reserve(kMaxReceived);
    return taken;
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

std::shared_ptr<VoiceMixer::Voice> VoiceMixer::placeLocked(std::vector<std::int16_t> samples,
                                                           std::optional<std::int64_t> at,
                                                           std::optional<Reception> reception) {
    auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->reception = std::move(reception);
    const std::int64_t earliest = earliestLocked(Clock::now());
    voice->start = at && *at >= earliest ? *at : earliest;
    pending_.push_back(voice);
    return voice;
}

std::int64_t VoiceMixer::schedule(std::vector<std::int16_t> samples, std::int64_t at,
                                  std::optional<Reception> reception) {
    std::vector<std::shared_ptr<Voice>> done; // freed here, after the lock
    std::unique_lock lock(mutex_);
    done = takeRetiredLocked();
    if (samples.empty() || shutdown_) return std::max(at, position_);
    const auto length = static_cast<std::int64_t>(samples.size());
    auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->reception = std::move(reception);
    voice->start = std::max(at, position_);
    pending_.push_back(voice);
    const std::int64_t end = voice->start + length;
    lock.unlock();
    wake();
    return end;
}

std::int64_t VoiceMixer::play(std::vector<std::int16_t> samples, std::optional<std::int64_t> at,
                              std::optional<Reception> reception) {
    std::vector<std::shared_ptr<Voice>> done; // freed here, after the lock
    std::unique_lock lock(mutex_);
    done = takeRetiredLocked();
    if (samples.empty() || shutdown_) {
        const std::int64_t earliest = earliestLocked(Clock::now());
        return at && *at > earliest ? *at : earliest;
    }
    ++inFlight_; // from here on the device is not stopped for being quiet
    lock.unlock();
    wake();
    lock.lock();
    const auto length = static_cast<std::int64_t>(samples.size());
    auto voice = placeLocked(std::move(samples), at, std::move(reception));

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
    std::unique_lock config(configMutex_);
    if (recording != measured_) {
        // Measured once per recording, as it is heard (at the noise player's volume), and
        // outside the mixer's lock: the callback never waits for it.
        std::optional<band::Spectrum> spectrum;
        if (recording && !recording->empty()) {
            std::vector<float> heard(recording->size());
            for (std::size_t i = 0; i < heard.size(); ++i)
                heard[i] = static_cast<float>(heardNoise(*recording, i));
            spectrum = band::welch(heard.data(), heard.size(), static_cast<double>(rate_));
        }
        noiseSpectrum_ = std::move(spectrum);
        measured_ = recording;
        // The static's level follows the noise it stands over.
        if (!receiver_.conditions.clean() && !receiver_.conditions.synthNoise &&
            receiver_.conditions.qrnPerMinute > 0.0)
            rebuildReceiverLocked();
    }
    config.unlock();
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
        if (receiverChanged_ && !outgoing_) { // the one given up is freed outside the callback
            outgoing_ = std::move(set_);
            set_ = std::move(incoming_);
            receiverChanged_ = false;
        }
        if (shutdown_) { // closing: every sound stops at once
            pending_.clear();
            active_.clear();
        }
        for (auto& voice : pending_) {
            voice->start = std::max(voice->start, first); // never lose the start of a sound
            // Received input has been taken a little ahead (see ReceivedStream).
            if (set_ && voice->reception)
                voice->start =
                    std::max(voice->start, received_.earliestStart(first, voice->reception->path != nullptr));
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
    bool noiseEnded = false;
    if (set_) {
        noiseEnded = mixReceived(noise, first, frames, count);
    } else {
        received_.forget();
        mixVoices(first, count, first + frames);
        noiseEnded = mixNoise(noise, frames, count);
    }
    limiter_.process(sum_.data(), frames, SoftLimiter::kLookAhead, out);

    {
        std::lock_guard lock(mutex_);
        position_ = first + frames;
        // Sounds that have ended are freed by the next play, not here.
        while (!finished_.empty() && retired_.size() < retired_.capacity()) {
            retired_.push_back(std::move(finished_.back()));
            finished_.pop_back();
        }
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
    retire(
        [taken](const Voice& v) { return v.start + static_cast<std::int64_t>(v.samples.size()) <= taken; });
}

template <class Done> void VoiceMixer::retire(Done done) {
    for (auto& v : active_)
        if (done(*v) && finished_.size() < finished_.capacity()) finished_.push_back(std::move(v));
    std::erase(active_, nullptr);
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

bool VoiceMixer::mixReceived(Noise& noise, std::int64_t first, int frames, int count) {
    const std::int64_t taken = first + frames;
    const bool noiseOn = noise.playing;
    const std::vector<std::int16_t>* recording = noiseOn && noise.recording ? noise.recording.get() : nullptr;
    // The recording from `offset` samples after noise.next on, as mixNoise plays it.
    auto addRecording = [&](int offset, int n, float* out) {
        if (!recording) return;
        std::size_t next = noise.next;
        for (int i = 0; i < offset + n; ++i) {
            if (next >= recording->size()) {
                if (!noise.loop) return;
                next = 0;
            }
            if (i >= offset) out[i - offset] += static_cast<float>(heardNoise(*recording, next));
            ++next;
        }
    };

    receivedVoices_.clear();
    for (const auto& voice : active_)
        if (voice->reception && receivedVoices_.size() < receivedVoices_.capacity())
            receivedVoices_.push_back({&voice->samples, voice->start, &*voice->reception});
    const float* heard =
        received_.render(*set_, receivedVoices_.data(), static_cast<int>(receivedVoices_.size()), first,
                         frames, count, noiseOn, addRecording);

    // The sidetone, summed as it always is.
    const std::int64_t end = first + count;
    for (int i = 0; i < count; ++i)
        sum_[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::lrint(std::clamp(heard[i], -1.0e9f, 1.0e9f)));
    for (const auto& voice : active_) {
        if (voice->reception) continue;
        const std::int64_t voiceEnd = voice->start + static_cast<std::int64_t>(voice->samples.size());
        for (std::int64_t p = std::max(first, voice->start); p < std::min(end, voiceEnd); ++p)
            sum_[static_cast<std::size_t>(p - first)] +=
                voice->samples[static_cast<std::size_t>(p - voice->start)];
    }
    const std::int64_t rendered = received_.renderedUntil();
    retire([&](const Voice& v) {
        const std::int64_t voiceEnd = v.start + static_cast<std::int64_t>(v.samples.size());
        if (!v.reception) return voiceEnd <= taken;
        // A path still gives back the end of the sound for its delay after it.
        return voiceEnd + (v.reception->path ? band::Fading::delay() : 0) <= rendered;
    });

    // The recording moves on by the frames taken, as in mixNoise.
    if (!recording) return false;
    std::size_t next = noise.next;
    for (int i = 0; i < frames; ++i) {
        if (next >= recording->size()) {
            next = 0;
            if (!noise.loop) {
                noise.next = 0;
                return true;
            }
        }
        ++next;
    }
    noise.next = next;
    return false;
}

void VoiceMixer::setReceiver(const Receiver& receiver) {
    std::lock_guard config(configMutex_);
    receiver_ = receiver;
    rebuildReceiverLocked();
}

std::optional<double> VoiceMixer::recordingPower500Locked(double centreHz) const {
    if (!noiseSpectrum_) return std::nullopt;
    return noiseSpectrum_->bandPower(centreHz - band::kSnrBandHz / 2.0, centreHz + band::kSnrBandHz / 2.0);
}

void VoiceMixer::rebuildReceiverLocked() {
    std::unique_ptr<ReceiverSet> next;
    if (!receiver_.conditions.clean()) {
        const double power = receiver_.conditions.synthNoise
                                 ? kSynthNoisePower500
                                 : recordingPower500Locked(receiver_.pitchHz).value_or(kSynthNoisePower500);
        next = std::make_unique<ReceiverSet>(receiver_, power, kAgcReference, rate_);
    }
    std::unique_ptr<ReceiverSet> givenUp, notTaken;
    std::vector<std::shared_ptr<Voice>> done;
    {
        std::lock_guard lock(mutex_);
        done = takeRetiredLocked();
        givenUp = std::move(outgoing_);
        notTaken = std::move(incoming_);
        incoming_ = std::move(next);
        receiverChanged_ = true;
    }
    // givenUp and notTaken are freed here, on the caller's thread.
}

std::optional<double> VoiceMixer::bandNoisePower500(double centreHz) const {
    std::lock_guard config(configMutex_);
    if (receiver_.conditions.synthNoise) return kSynthNoisePower500;
    return recordingPower500Locked(centreHz);
}

} // namespace audio
