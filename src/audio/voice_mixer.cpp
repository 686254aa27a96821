#include "audio/voice_mixer.h"

#include "audio/probe.h"
#include "band/fading.h"
#include "band/keying.h"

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
// Sounds the callback mixes at once; more wait for room (their starts moved on, never lost).
constexpr std::size_t kMaxVoices = 1024;

// The sample the noise player plays at index i of its recording, at its volume.
std::int32_t heardNoise(const std::vector<std::int16_t>& recording, std::size_t i) {
    return recording[i] * VoiceMixer::kNoiseVolume / 100;
}

// Lets go of the mixer's hold on every voice of a list (outside the callback).
template <class Voice> void letGo(Voice* v) {
    while (v) {
        Voice* next = v->next;
        const auto hold = std::move(v->self);
        v = next;
    }
}
} // namespace

VoiceMixer::VoiceMixer(int rate, int period)
    : rate_(rate), period_(period), readerClock_(rate, period, Clock::now()),
      lastSound_(Clock::now().time_since_epoch().count()), clock_(readerClock_),
      received_(std::max(period, kMaxFrames) + SoftLimiter::kLookAhead) {
    // The callback never allocates on its way: room for every buffer size a device asks.
    sum_.reserve(static_cast<std::size_t>(std::max(period, kMaxFrames) + SoftLimiter::kLookAhead));
    receivedSum_.reserve(sum_.capacity());
    active_.reserve(kMaxVoices);
    receivedVoices_.reserve(kMaxVoices);
}

VoiceMixer::~VoiceMixer() {
    // No callback runs any more (the device stops calling back before the mixer goes): what the
    // last one did is taken over with the stream position it left, and what it held is freed here.
    (void)position_.load(std::memory_order_acquire);
    letGo(pending_.takeAll());
    letGo(retired_.takeAll());
    letGo(backlog_);
    for (Voice* v : active_) {
        const auto hold = std::move(v->self);
    }
}

void VoiceMixer::reclaim() {
    letGo(retired_.takeAll());
    noise_.reclaim();
    receiver_.reclaim();
    tap_.reclaim();
}

void VoiceMixer::syncClockLocked() {
    StreamClock device = readerClock_;
    if (published_.read(device, clockSeen_)) readerClock_.follow(device);
}

int VoiceMixer::marginLocked() const {
    const int jitter = static_cast<int>(std::ceil(2.0 * readerClock_.jitter() * rate_));
    return std::clamp(jitter, rate_ * kMinMarginMs / 1000, period_);
}

int VoiceMixer::handOverLead() const {
    std::lock_guard lock(mutex_);
    const_cast<VoiceMixer*>(this)->syncClockLocked();
    return period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
}

std::int64_t VoiceMixer::earliestLocked(Clock::time_point now) {
    syncClockLocked();
    const auto present = static_cast<std::int64_t>(std::ceil(readerClock_.positionAt(now)));
    const std::int64_t position = position_.load(std::memory_order_acquire);
    return std::max(restartStream_.load(std::memory_order_acquire) ? present : position,
                    present + marginLocked());
}

std::shared_ptr<PathFeed> VoiceMixer::feedLocked(const std::shared_ptr<band::Fading>& path) {
    std::weak_ptr<band::Fading> key = path;
    if (const auto it = feeds_.find(key); it != feeds_.end()) return it->second;
    // The feeds of paths no station holds any more go when a new one comes.
    std::erase_if(feeds_, [](const auto& entry) { return entry.first.expired(); });
    return feeds_.emplace(std::move(key), std::make_shared<PathFeed>()).first->second;
}

std::int64_t VoiceMixer::feedTargetLocked() {
    std::int64_t at = position_.load(std::memory_order_acquire);
    if (restartStream_.load(std::memory_order_acquire)) {
        // The device comes back where the clock has got to: a period short of it, to be sure.
        syncClockLocked();
        at = std::max(at,
                      static_cast<std::int64_t>(std::floor(readerClock_.positionAt(Clock::now()))) - period_);
    }
    return at + band::Fading::delay();
}

void VoiceMixer::wake() {
    std::shared_ptr<const std::function<void()>> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wake_;
    }
    if (wake) (*wake)();
}

std::int64_t VoiceMixer::handOver(const std::shared_ptr<Voice>& voice, std::optional<std::int64_t> at,
                                  bool placed) {
    const std::shared_ptr<band::Fading>* path =
        voice->reception && voice->reception->path ? &voice->reception->path : nullptr;
    std::int64_t target = 0;
    if (path) {
        std::lock_guard lock(mutex_);
        voice->feed = feedLocked(*path);
        target = feedTargetLocked();
    }
    std::unique_lock<std::mutex> handing;
    if (path) {
        PathFeed& feed = *voice->feed;
        handing = std::unique_lock(feed.handing);
        // No sound over the path is in the mixer: the callback is done with it, and this thread
        // advances it over its station's silence, up to where the stream has certainly not got to.
        if (feed.voices.load(std::memory_order_acquire) == 0 && feed.fedUntil >= 0 &&
            feed.fedUntil < target) {
            (*path)->skip(target - feed.fedUntil);
            feed.fedUntil = target;
        }
        feed.voices.fetch_add(1, std::memory_order_relaxed);
    }
    std::lock_guard lock(mutex_);
    std::int64_t start = 0;
    if (placed) {
        start = std::max(*at, position_.load(std::memory_order_acquire));
    } else {
        const std::int64_t earliest = earliestLocked(Clock::now());
        start = at && *at >= earliest ? *at : earliest;
    }
    voice->start.store(start, std::memory_order_relaxed);
    voice->self = voice;
    pendingCount_.fetch_add(1, std::memory_order_relaxed);
    pending_.push(voice.get()); // the path's feed (still held) goes with it
    return start;
}

std::int64_t VoiceMixer::schedule(std::vector<std::int16_t> samples, std::int64_t at,
                                  std::optional<Reception> reception) {
    reclaim();
    {
        std::lock_guard lock(mutex_);
        if (samples.empty() || shutdownLocked_)
            return std::max(at, position_.load(std::memory_order_acquire));
    }
    keyAgain(samples, reception);
    const auto length = static_cast<std::int64_t>(samples.size());
    auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->reception = std::move(reception);
    const std::int64_t end = handOver(voice, at, true) + length;
    wake();
    return end;
}

std::int64_t VoiceMixer::play(std::vector<std::int16_t> samples, std::optional<std::int64_t> at,
                              std::optional<Reception> reception) {
    reclaim();
    std::unique_lock lock(mutex_);
    if (samples.empty() || shutdownLocked_) {
        const std::int64_t earliest = earliestLocked(Clock::now());
        return at && *at > earliest ? *at : earliest;
    }
    ++inFlight_; // from here on the device is not stopped for being quiet
    lock.unlock();
    wake();
    keyAgain(samples, reception);
    const auto length = static_cast<std::int64_t>(samples.size());
    auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->reception = std::move(reception);
    handOver(voice, at, false);

    lock.lock();
    syncClockLocked();
    const std::int64_t lead = period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
    while (!shutdownLocked_) {
        // The callback may have moved the start later if it came round too early.
        syncClockLocked();
        const double releaseAt =
            static_cast<double>(voice->start.load(std::memory_order_relaxed) + length - lead);
        const auto now = Clock::now();
        if (readerClock_.positionAt(now) >= releaseAt) break;
        released_.wait_until(lock,
                             std::max(readerClock_.timeOf(releaseAt), now + std::chrono::microseconds(50)));
    }
    const std::int64_t end = voice->start.load(std::memory_order_relaxed) + length;
    if (--inFlight_ == 0) released_.notify_all();
    lock.unlock();
    if (const long long heard = voice->firstHeard.load(std::memory_order_relaxed); heard && probe::enabled())
        probe::write("voice " + std::to_string(heard));
    return end;
}

void VoiceMixer::shutdown() {
    std::lock_guard lock(mutex_);
    shutdownLocked_ = true;
    shutdown_.store(true, std::memory_order_release);
    noiseState_.fetch_and(~std::uint64_t{1});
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
        if (!receiverAsked_.conditions.clean() && !receiverAsked_.conditions.synthNoise &&
            receiverAsked_.conditions.qrnPerMinute > 0.0)
            rebuildReceiverLocked();
    }
    config.unlock();
    reclaim();
    auto* next =
        new NoiseHandOver{recording && !recording->empty() ? std::move(recording) : nullptr, 0, nullptr};
    NoiseHandOver* notTaken = nullptr;
    {
        std::lock_guard lock(mutex_);
        next->generation = ++noiseGeneration_;
        noiseSet_ = next->recording != nullptr;
        noiseState_.store(next->generation << 1 | (shutdownLocked_ ? 0 : 1), std::memory_order_release);
        notTaken = noise_.offer(next);
    }
    delete notTaken;
    wake();
}

void VoiceMixer::setNoiseLoop(bool loop) {
    noiseLoop_.store(loop, std::memory_order_relaxed);
}

void VoiceMixer::playNoise() {
    {
        std::lock_guard lock(mutex_);
        if (!shutdownLocked_) noiseState_.fetch_or(1);
    }
    wake();
}

void VoiceMixer::stopNoise() {
    noiseState_.fetch_and(~std::uint64_t{1});
}

void VoiceMixer::keyAgain(std::vector<std::int16_t>& samples,
                          const std::optional<Reception>& reception) const {
    if (!reception || !reception->keyed) return;
    StationKeying& k = *reception->keyed;
    samples = band::keyAgain(k.keying, samples, k.sounds.fetch_add(1, std::memory_order_relaxed),
                             static_cast<double>(rate_));
}

void VoiceMixer::setBandHeard(bool heard) {
    bandHeard_.store(heard, std::memory_order_relaxed);
}

std::int64_t VoiceMixer::position() const {
    return position_.load(std::memory_order_acquire);
}

double VoiceMixer::positionAt(Clock::time_point when) {
    std::lock_guard lock(mutex_);
    syncClockLocked();
    return readerClock_.positionAt(when);
}

VoiceMixer::Clock::time_point VoiceMixer::handOverTime(std::int64_t at) {
    std::lock_guard lock(mutex_);
    syncClockLocked();
    const int lead = period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
    return readerClock_.timeOf(static_cast<double>(at - lead));
}

double VoiceMixer::deviceRate() const {
    std::lock_guard lock(mutex_);
    const_cast<VoiceMixer*>(this)->syncClockLocked();
    return readerClock_.rate();
}

void VoiceMixer::setWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
}

bool VoiceMixer::quietFor(Clock::duration quiet, Clock::time_point now) const {
    std::lock_guard lock(mutex_);
    const bool noise = (noiseState_.load(std::memory_order_acquire) & 1) && noiseSet_;
    const Clock::time_point last{Clock::duration(lastSound_.load(std::memory_order_relaxed))};
    return inFlight_ == 0 && pendingCount_.load(std::memory_order_acquire) == 0 && !noise &&
           now - last >= quiet;
}

void VoiceMixer::deviceStopped() {
    restartStream_.store(true, std::memory_order_release);
}

void VoiceMixer::runWithoutDevice() {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    readerClock_.freeRun(now);
    // The callback's own clock runs too (no callback runs yet to race with it), so that a device
    // opened later comes in where the stream's time has got to, not where it stood at start-up:
    // else every sound placed meanwhile would wait as long as the device had been closed.
    clock_.freeRun(now);
}

void VoiceMixer::setTap(Tap tap) {
    reclaim();
    TapHandOver* notTaken = tap_.offer(new TapHandOver{std::move(tap), nullptr});
    delete notTaken;
}

void VoiceMixer::retireVoice(Voice* voice) {
    // From here on the callback does not touch the voice's path for it.
    if (voice->feed) voice->feed->voices.fetch_sub(1, std::memory_order_release);
    retired_.push(voice);
}

template <class Done> void VoiceMixer::retire(Done done) {
    std::erase_if(active_, [&](Voice* v) {
        if (!done(*v)) return false;
        retireVoice(v);
        return true;
    });
}

void VoiceMixer::retireEverything() {
    for (Voice* v : active_)
        retireVoice(v);
    active_.clear();
    Voice* rest = backlog_;
    backlog_ = backlogTail_ = nullptr;
    int taken = 0;
    for (Voice* v = pending_.takeAll(); v; ++taken) {
        Voice* next = v->next;
        retireVoice(v);
        v = next;
    }
    pendingCount_.fetch_sub(taken, std::memory_order_release);
    while (rest) {
        Voice* next = rest->next;
        retireVoice(rest);
        rest = next;
    }
}

void VoiceMixer::takePending(std::int64_t first, bool received) {
    if (Voice* taken = pending_.takeAllInOrder()) {
        int n = 0;
        Voice* last = taken;
        for (Voice* v = taken; v; v = v->next, ++n)
            last = v;
        pendingCount_.fetch_sub(n, std::memory_order_release);
        (backlogTail_ ? backlogTail_->next : backlog_) = taken;
        backlogTail_ = last;
    }
    while (backlog_ && active_.size() < active_.capacity()) {
        Voice* voice = backlog_;
        backlog_ = voice->next;
        if (!backlog_) backlogTail_ = nullptr;
        voice->next = nullptr;
        std::int64_t start =
            std::max(voice->start.load(std::memory_order_relaxed), first); // never lose a start
        // Received input has been taken a little ahead (see ReceivedStream).
        if (received && voice->reception)
            start = std::max(start, received_.earliestStart(first, voice->reception->path != nullptr));
        voice->start.store(start, std::memory_order_relaxed);
        active_.push_back(voice);
    }
}

void VoiceMixer::render(std::int16_t* out, int frames, Clock::time_point now) {
    std::int64_t first = position_.load(std::memory_order_relaxed);
    if (restartStream_.exchange(false, std::memory_order_acq_rel)) {
        // Back after a stop: the stream goes on from where its time has got to meanwhile.
        first = std::max(first, static_cast<std::int64_t>(std::ceil(clock_.positionAt(now))));
    }
    clock_.observe(first, frames, now);
    published_.write(clock_);
    receiver_.take();
    const NoiseHandOver* before = noise_.current;
    noise_.take();
    if (noise_.current != before) noiseNext_ = 0; // a new recording starts from its beginning
    tap_.take();
    ReceiverSet* set = receiver_.current ? receiver_.current->set.get() : nullptr;
    if (shutdown_.load(std::memory_order_acquire))
        retireEverything(); // closing: every sound stops at once
    else
        takePending(first, set != nullptr);

    const NoiseHandOver* noise = noise_.current;
    const bool noisePlaying = (noiseState_.load(std::memory_order_acquire) & 1) && noise && noise->recording;
    if (!active_.empty() || noisePlaying)
        lastSound_.store(now.time_since_epoch().count(), std::memory_order_relaxed);

    // The samples to take and the few after them, so that the limiter sees a peak coming.
    const int count = frames + SoftLimiter::kLookAhead;
    sum_.assign(static_cast<std::size_t>(count), 0);
    for (Voice* voice : active_) {
        const std::int64_t start = voice->start.load(std::memory_order_relaxed);
        if (start >= first && start < first + frames) {
            const auto offset = std::chrono::nanoseconds((start - first) * 1'000'000'000LL / rate_);
            voice->firstHeard.store(probe::nanoseconds(now + offset), std::memory_order_relaxed);
        }
    }
    bool noiseEnded = false;
    if (set) {
        noiseEnded = mixReceived(*set, noisePlaying, first, frames, count);
    } else {
        received_.forget();
        mixVoices(first, frames, count);
        noiseEnded = mixNoise(noisePlaying, frames, count);
    }
    limiter_.process(sum_.data(), frames, SoftLimiter::kLookAhead, out);

    if (noiseEnded) { // a recording that does not loop has ended, unless another has come since
        std::uint64_t playing = noise->generation << 1 | 1;
        noiseState_.compare_exchange_strong(playing, noise->generation << 1, std::memory_order_acq_rel);
    }
    if (tap_.current && tap_.current->tap) tap_.current->tap(out, frames, now);
    // Last: whoever reads the position sees everything this render did.
    position_.store(first + frames, std::memory_order_release);
}

void VoiceMixer::mixVoices(std::int64_t first, int frames, int count) {
    const std::int64_t end = first + count;
    auto add = [&](const Voice& voice, std::vector<std::int32_t>& to) {
        const std::int64_t start = voice.start.load(std::memory_order_relaxed);
        const std::int64_t voiceEnd = start + static_cast<std::int64_t>(voice.samples.size());
        for (std::int64_t p = std::max(first, start); p < std::min(end, voiceEnd); ++p)
            to[static_cast<std::size_t>(p - first)] += voice.samples[static_cast<std::size_t>(p - start)];
    };
    // A pile-up's caller among the received sounds: their sum goes through the callers' limiter
    // on its own. Otherwise (pile-ups off) every voice is summed as it always was.
    bool callers = false;
    for (const Voice* voice : active_)
        callers = callers || (voice->reception && voice->reception->caller);
    if (!callers && callersLimiter_.gain() >= 1.0) {
        for (const Voice* voice : active_)
            add(*voice, sum_);
    } else {
        receivedSum_.assign(static_cast<std::size_t>(count), 0);
        for (const Voice* voice : active_)
            add(*voice, voice->reception ? receivedSum_ : sum_);
        callersLimiter_.process(receivedSum_.data(), frames, count - frames, callers);
        for (int i = 0; i < count; ++i)
            sum_[static_cast<std::size_t>(i)] += receivedSum_[static_cast<std::size_t>(i)];
    }
    const std::int64_t taken = first + frames;
    retire([taken](const Voice& v) {
        return v.start.load(std::memory_order_relaxed) + static_cast<std::int64_t>(v.samples.size()) <= taken;
    });
}

bool VoiceMixer::mixNoise(bool playing, int frames, int count) {
    if (!playing) return false;
    const std::vector<std::int16_t>& recording = *noise_.current->recording;
    const bool loop = noiseLoop_.load(std::memory_order_relaxed);
    std::size_t next = noiseNext_;
    std::size_t taken = next;
    for (int i = 0; i < count; ++i) {
        if (i == frames) taken = next;
        if (next >= recording.size()) {
            next = 0;
            if (!loop) {
                if (i < frames) {
                    noiseNext_ = 0;
                    return true;
                }
                break;
            }
        }
        sum_[static_cast<std::size_t>(i)] += recording[next++] * kNoiseVolume / 100;
    }
    noiseNext_ = frames < count ? taken : next;
    return false;
}

bool VoiceMixer::mixReceived(ReceiverSet& set, bool playing, std::int64_t first, int frames, int count) {
    const std::int64_t taken = first + frames;
    const bool noiseOn = noiseState_.load(std::memory_order_relaxed) & 1;
    const std::vector<std::int16_t>* recording = playing ? noise_.current->recording.get() : nullptr;
    const bool loop = noiseLoop_.load(std::memory_order_relaxed);
    // The recording from `offset` samples after noiseNext_ on, as mixNoise plays it.
    auto addRecording = [&](int offset, int n, float* out) {
        if (!recording) return;
        std::size_t next = noiseNext_;
        for (int i = 0; i < offset + n; ++i) {
            if (next >= recording->size()) {
                if (!loop) return;
                next = 0;
            }
            if (i >= offset) out[i - offset] += static_cast<float>(heardNoise(*recording, next));
            ++next;
        }
    };

    receivedVoices_.clear();
    for (const Voice* voice : active_)
        if (voice->reception)
            receivedVoices_.push_back({&voice->samples, voice->start.load(std::memory_order_relaxed),
                                       &*voice->reception, voice->feed.get()});
    const bool bandHeard = bandHeard_.load(std::memory_order_relaxed) || set.conditions.qskListening;
    const float* heard =
        received_.render(set, receivedVoices_.data(), static_cast<int>(receivedVoices_.size()), first, frames,
                         count, noiseOn, bandHeard, addRecording);

    // The sidetone, summed as it always is.
    const std::int64_t end = first + count;
    for (int i = 0; i < count; ++i)
        sum_[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::lrint(std::clamp(heard[i], -1.0e9f, 1.0e9f)));
    for (const Voice* voice : active_) {
        if (voice->reception) continue;
        const std::int64_t start = voice->start.load(std::memory_order_relaxed);
        const std::int64_t voiceEnd = start + static_cast<std::int64_t>(voice->samples.size());
        for (std::int64_t p = std::max(first, start); p < std::min(end, voiceEnd); ++p)
            sum_[static_cast<std::size_t>(p - first)] += voice->samples[static_cast<std::size_t>(p - start)];
    }
    const std::int64_t rendered = received_.renderedUntil();
    retire([&](const Voice& v) {
        const std::int64_t voiceEnd =
            v.start.load(std::memory_order_relaxed) + static_cast<std::int64_t>(v.samples.size());
        if (!v.reception) return voiceEnd <= taken;
        // A path still gives back the end of the sound for its delay after it.
        return voiceEnd + (v.reception->path ? band::Fading::delay() : 0) <= rendered;
    });

    // The recording moves on by the frames taken, as in mixNoise.
    if (!recording) return false;
    std::size_t next = noiseNext_;
    for (int i = 0; i < frames; ++i) {
        if (next >= recording->size()) {
            next = 0;
            if (!loop) {
                noiseNext_ = 0;
                return true;
            }
        }
        ++next;
    }
    noiseNext_ = next;
    return false;
}

void VoiceMixer::setReceiver(const Receiver& receiver) {
    reclaim();
    std::lock_guard config(configMutex_);
    receiverAsked_ = receiver;
    rebuildReceiverLocked();
}

std::optional<double> VoiceMixer::recordingPower500Locked(double centreHz) const {
    if (!noiseSpectrum_) return std::nullopt;
    return noiseSpectrum_->bandPower(centreHz - band::kSnrBandHz / 2.0, centreHz + band::kSnrBandHz / 2.0);
}

void VoiceMixer::rebuildReceiverLocked() {
    auto* next = new ReceiverHandOver;
    if (!receiverAsked_.conditions.clean()) {
        const double power =
            receiverAsked_.conditions.synthNoise
                ? kSynthNoisePower500
                : recordingPower500Locked(receiverAsked_.pitchHz).value_or(kSynthNoisePower500);
        next->set = std::make_unique<ReceiverSet>(receiverAsked_, power, kAgcReference, rate_);
    }
    delete receiver_.offer(next); // one the callback has not taken is freed here
}

std::optional<double> VoiceMixer::bandNoisePower500(double centreHz) const {
    std::lock_guard config(configMutex_);
    if (receiverAsked_.conditions.synthNoise) return kSynthNoisePower500;
    return recordingPower500Locked(centreHz);
}

} // namespace audio
