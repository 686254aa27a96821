// The mixer's hand-over side: sounds placed on the stream and handed to the callback, the
// stream's clock as the other threads read it, and the device's comings and goings. The
// callback's own work is in voice_mixer_callback.cpp; the noise and the receiver in
// voice_mixer_noise.cpp.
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
      received_(std::max(period, kMaxFrames) + SoftLimiter::kLookAhead), ownKey_(rate) {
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
    voice->cutsBefore = cuts_.load(std::memory_order_acquire);
    const std::int64_t end = handOver(voice, at, true) + length;
    wake();
    return end;
}

std::int64_t VoiceMixer::Voice::endAt() const {
    const std::int64_t end =
        start.load(std::memory_order_relaxed) + static_cast<std::int64_t>(samples.size());
    const std::int64_t cut = cutAt.load(std::memory_order_acquire);
    return cut == kNoCut ? end : std::min(end, cut + kCutFade);
}

float VoiceMixer::Voice::gainAt(std::int64_t p) const {
    const std::int64_t cut = cutAt.load(std::memory_order_relaxed);
    if (p < cut) return 1.0f;
    return std::max(0.0f, 1.0f - static_cast<float>(p - cut) / kCutFade);
}

void VoiceMixer::cutSidetone() {
    cuts_.fetch_add(1, std::memory_order_acq_rel);
    std::lock_guard lock(mutex_);
    released_.notify_all();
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
    auto voice = std::make_shared<Voice>();
    voice->samples = std::move(samples);
    voice->reception = std::move(reception);
    voice->cutsBefore = cuts_.load(std::memory_order_acquire);
    handOver(voice, at, false);

    lock.lock();
    syncClockLocked();
    const std::int64_t lead = period_ + marginLocked() + rate_ * kHeadroomMs / 1000;
    while (!shutdownLocked_) {
        // The callback may have moved the start later if it came round too early.
        syncClockLocked();
        const double releaseAt = static_cast<double>(voice->endAt() - lead);
        const auto now = Clock::now();
        if (readerClock_.positionAt(now) >= releaseAt) break;
        // A cut asked for and not yet made: the next buffer makes it.
        const bool cutComing = !voice->reception &&
                               cuts_.load(std::memory_order_acquire) > voice->cutsBefore &&
                               voice->cutAt.load(std::memory_order_acquire) == kNoCut;
        const auto until = cutComing ? now + std::chrono::milliseconds(2) : readerClock_.timeOf(releaseAt);
        released_.wait_until(lock, std::max(until, now + std::chrono::microseconds(50)));
    }
    const std::int64_t end = voice->endAt();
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

void VoiceMixer::keyAgain(std::vector<std::int16_t>& samples,
                          const std::optional<Reception>& reception) const {
    if (!reception || !reception->keyed) return;
    band::StationKeying& k = *reception->keyed;
    samples = band::keyAgain(k.keying, samples, k.sounds.fetch_add(1, std::memory_order_relaxed),
                             static_cast<double>(rate_));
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
    if (ownKeyOn_.load(std::memory_order_acquire)) return false; // a key is heard at once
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

void VoiceMixer::configureOwnKey(const OwnKeySettings& s) {
    ownKey_.configure(s);
    ownKeyOn_.store(s.on, std::memory_order_release);
    if (s.on) wake();
}

void VoiceMixer::ownLever(keyer::Lever which, bool down) {
    double at = 0;
    {
        std::lock_guard lock(mutex_);
        syncClockLocked();
        at = readerClock_.positionAt(Clock::now());
    }
    ownKey_.lever(which, down, static_cast<std::int64_t>(std::floor(at)));
    // A device closed for quiet opens again, as for any sound.
    lastSound_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (down) wake();
}

void VoiceMixer::setTap(Tap tap) {
    reclaim();
    TapHandOver* notTaken = tap_.offer(new TapHandOver{std::move(tap), nullptr});
    delete notTaken;
}

} // namespace audio
