// The mixer's device callback: the voices handed over taken in, mixed (on a clean band in whole
// numbers, otherwise through the receiver) with the noise, limited, and handed back when done.
// It never waits, frees or allocates.
#include "audio/probe.h"
#include "audio/voice_mixer.h"
#include "band/fading.h"

#include <algorithm>
#include <cmath>

namespace audio {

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

    // The operator's own key, on this buffer's time: while it sends, the band is muted.
    ownKey_.run(first, frames);
    ownSending_ = ownKey_.sending(first);

    const NoiseHandOver* noise = noise_.current;
    const bool noisePlaying = (noiseState_.load(std::memory_order_acquire) & 1) && noise && noise->recording;
    if (!active_.empty() || noisePlaying)
        lastSound_.store(now.time_since_epoch().count(), std::memory_order_relaxed);

    // The operator's own sounds stopped: each falls from this buffer's first sample on (one not
    // begun yet stays silent).
    const std::uint64_t cuts = cuts_.load(std::memory_order_acquire);
    for (Voice* voice : active_) {
        if (voice->reception || voice->cutsBefore >= cuts ||
            voice->cutAt.load(std::memory_order_relaxed) != kNoCut)
            continue;
        const std::int64_t start = voice->start.load(std::memory_order_relaxed);
        voice->cutAt.store(start >= first ? start - kCutFade : first, std::memory_order_release);
    }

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
    // The paddle's sidetone at the operator's own level, as the program's keying of them.
    ownKey_.addTone(first, frames, SoftLimiter::kLookAhead, sum_.data(),
                    sidetoneLevel_.load(std::memory_order_relaxed));
    limiter_.process(sum_.data(), frames, SoftLimiter::kLookAhead, out);

    if (noiseEnded) { // a recording that does not loop has ended, unless another has come since
        std::uint64_t playing = noise->generation << 1 | 1;
        noiseState_.compare_exchange_strong(playing, noise->generation << 1, std::memory_order_acq_rel);
    }
    if (tap_.current && tap_.current->tap) tap_.current->tap(out, frames, now);
    // Last: whoever reads the position sees everything this render did.
    position_.store(first + frames, std::memory_order_release);
}

std::int32_t VoiceMixer::sidetoneSample(const Voice& voice, std::int64_t p, bool cut, float level) {
    const std::int16_t v =
        voice.samples[static_cast<std::size_t>(p - voice.start.load(std::memory_order_relaxed))];
    if (!cut && level == 1.0f) return v;
    return static_cast<std::int32_t>(std::lrint(v * (cut ? voice.gainAt(p) : 1.0f) * level));
}

void VoiceMixer::mixVoices(std::int64_t first, int frames, int count) {
    const std::int64_t end = first + count;
    const float level = sidetoneLevel_.load(std::memory_order_relaxed);
    auto add = [&](const Voice& voice, std::vector<std::int32_t>& to) {
        const std::int64_t start = voice.start.load(std::memory_order_relaxed);
        const std::int64_t voiceEnd = voice.endAt();
        const bool cut = voice.cutAt.load(std::memory_order_relaxed) != kNoCut;
        // The received sounds at their own level; the operator's at the sidetone's.
        const float gain = voice.reception ? 1.0f : level;
        for (std::int64_t p = std::max(first, start); p < std::min(end, voiceEnd); ++p)
            to[static_cast<std::size_t>(p - first)] += sidetoneSample(voice, p, cut, gain);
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
    retire([taken](const Voice& v) { return v.endAt() <= taken; });
}

bool VoiceMixer::mixNoise(bool playing, int frames, int count) {
    // The operator's own key sending pauses the recording, as the program's keying stops it.
    if (!playing || ownSending_) return false;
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
    const bool bandHeard =
        (bandHeard_.load(std::memory_order_relaxed) && !ownSending_) || set.conditions.qskListening;
    const float* heard =
        received_.render(set, receivedVoices_.data(), static_cast<int>(receivedVoices_.size()), first, frames,
                         count, noiseOn, bandHeard, addRecording);

    // The sidetone, summed as it always is, at its level.
    const std::int64_t end = first + count;
    const float level = sidetoneLevel_.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i)
        sum_[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::lrint(std::clamp(heard[i], -1.0e9f, 1.0e9f)));
    for (const Voice* voice : active_) {
        if (voice->reception) continue;
        const std::int64_t start = voice->start.load(std::memory_order_relaxed);
        const std::int64_t voiceEnd = voice->endAt();
        const bool cut = voice->cutAt.load(std::memory_order_relaxed) != kNoCut;
        for (std::int64_t p = std::max(first, start); p < std::min(end, voiceEnd); ++p)
            sum_[static_cast<std::size_t>(p - first)] += sidetoneSample(*voice, p, cut, level);
    }
    const std::int64_t rendered = received_.renderedUntil();
    retire([&](const Voice& v) {
        const std::int64_t voiceEnd = v.endAt();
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

} // namespace audio
