#include "contest/qrm_scheduler.h"

#include "audio/reception.h"
#include "audio/sound.h"
#include "audio/thread_start.h"
#include "audio/timeline.h"
#include "audio/wave_player.h"
#include "band/fading.h"
#include "contest/signal_level.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace contest {
namespace {

constexpr std::int64_t kRate = 8000;
constexpr std::int64_t kMicrosPerSample = 1'000'000 / kRate; // 125: every sample has an exact place

std::chrono::microseconds timeOf(std::int64_t sample) {
    return std::chrono::microseconds(sample * kMicrosPerSample);
}

std::int64_t sampleOf(std::chrono::microseconds t) {
    return t.count() / kMicrosPerSample;
}

// How much longer the tone generator's sound of a text may be than the plan's PARIS length:
// it leaves a character gap after the last character and one dot more at every word gap.
std::int64_t renderSlack(const band::QrmTransmission& t) {
    const auto words = std::count(t.text.begin(), t.text.end(), ' ');
    // At 30 wpm a dot is 320 samples, 321 with the added one, so a text with one space gets 5 *
    // 321 = 1605 samples.
    const std::int64_t dot = kRate * 1200 / (1000 * std::max(t.wpm, 1)) + 1;
    return (words + 4) * dot;
}

} // namespace

QrmScheduler::QrmScheduler(Setup setup) : setup_(std::move(setup)) {
    audio::WavePlayer* p = audio::installedWavePlayer();
    if (p == nullptr || setup_.conditions.qrmMeanIntervalS <= 0.0) return;
    generation_ = audio::installedWavePlayerGeneration();
    const std::optional<audio::StreamTime> now = p->streamNow();
    if (!now) return;
    origin_ = *now;
    // Counted before the thread exists, so finished() cannot be true while it is still starting; a
    // failed start takes the count back.
    running_.fetch_add(1);
    thread_ = audio::startThread([this] {
        plan();
        running_.fetch_sub(1);
    });
    if (!thread_.joinable()) running_.fetch_sub(1);
}

QrmScheduler::~QrmScheduler() {
    stop();
    join();
}

void QrmScheduler::stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
}

// Call stop() first: the lanes wait for work until stop_ is set, and join() does not set it.
void QrmScheduler::join() {
    // The lanes are made by the scheduler's thread only: once it has ended, the list stands.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    for (auto& lane : lanes_)
        if (lane->thread.joinable()) lane->thread.join();
}

// A replacement player has another generation: origin_ means nothing on its stream, so it counts
// as no player.
audio::WavePlayer* QrmScheduler::player() const {
    audio::WavePlayer* p = audio::installedWavePlayer();
    return p != nullptr && audio::installedWavePlayerGeneration() == generation_ ? p : nullptr;
}

std::chrono::steady_clock::time_point QrmScheduler::wallOf(std::int64_t sample,
                                                           std::chrono::microseconds early) const {
    audio::WavePlayer* p = player();
    // The wait then ends at once, and the caller finds player() null for itself.
    if (p == nullptr) return std::chrono::steady_clock::now();
    return p->handOverTime(origin_ + timeOf(sample) - early);
}

void QrmScheduler::plan() {
    band::QrmSource source(setup_.conditions, setup_.seed, setup_.call);
    const std::int64_t horizon = sampleOf(setup_.horizon);
    for (;;) {
        audio::WavePlayer* p = player();
        const std::optional<audio::StreamTime> now = p ? p->streamNow() : std::nullopt;
        if (!now) return;
        const std::int64_t at = sampleOf(*now - origin_);
        band::QrmTransmission t;
        while (source.next(at + horizon, t))
            assign(std::move(t));
        // On again once the stream has come half the horizon on: the plan is always read well
        // ahead of what the lanes must hand over.
        const auto wake = std::max(wallOf(at + horizon / 2, std::chrono::microseconds(0)),
                                   std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        // With the default horizon the next reading is due about a second of sound later; the 5 ms
        // floor keeps the loop from spinning when that time has already passed.
        std::unique_lock lock(mutex_);
        if (cv_.wait_until(lock, wake, [this] { return stop_; })) return;
    }
}

void QrmScheduler::assign(band::QrmTransmission t) {
    std::shared_ptr<band::Fading>& path = paths_[t.interferer];
    if (!path && (t.qsb.spreadHz > 0.0 || t.flutter.spreadHz > 0.0)) {
        band::Random seeds(setup_.seed ^
                           (0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(t.interferer + 1)));
        path = std::make_shared<band::Fading>(t.qsb, t.flutter, seeds.next());
    }
    Item item{t, path};
    // Interferers long gone need their paths no more.
    paths_.erase(paths_.begin(), paths_.lower_bound(t.interferer - 8));

    const std::int64_t end = t.startSample + t.lengthSamples + renderSlack(t);
    std::unique_lock lock(mutex_);
    if (stop_) return;
    // A lane takes a transmission only if it is free a lead before it begins: its play of the
    // one before has then returned by the time this one must be handed over.
    const std::int64_t lead = sampleOf(setup_.lead);
    Lane* chosen = nullptr;
    for (auto& lane : lanes_) {
        if (lane->busyUntil + lead > t.startSample) continue;
        if (!chosen || lane->interferer == t.interferer) chosen = lane.get();
    }
    if (!chosen) {
        if (lanes_.size() >= kMaxLanes) return;
        auto lane = std::make_unique<Lane>();
        Lane* raw = lane.get();
        running_.fetch_add(1);
        lane->thread = audio::startThread([this, raw] {
            sound(*raw);
            running_.fetch_sub(1);
        });
        if (!lane->thread.joinable()) {
            running_.fetch_sub(1);
            return;
        }
        lanes_.push_back(std::move(lane));
        chosen = raw;
    }
    chosen->queue.push_back(std::move(item));
    chosen->busyUntil = end;
    chosen->interferer = t.interferer;
    lock.unlock();
    cv_.notify_all();
}

void QrmScheduler::sound(Lane& lane) {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || !lane.queue.empty(); });
            // Stopping wins over a filled queue: what is still waiting is dropped.
            if (stop_) return;
            item = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        const auto handOver = wallOf(item.t.startSample, setup_.lead);
        {
            std::unique_lock lock(mutex_);
            if (cv_.wait_until(lock, handOver, [this] { return stop_; })) return;
        }
        play(item);
    }
}

void QrmScheduler::play(const Item& item) {
    audio::WavePlayer* p = player();
    if (p == nullptr) return;
    const band::QrmTransmission& t = item.t;
    const double operatorHz = setup_.operatorPitch ? setup_.operatorPitch() : 600.0;
    const double pitch = std::clamp(operatorHz + t.pitchOffsetHz, 100.0, 3500.0);
    const RenderLevel level = levelFor(p, t.snrDb, pitch);
    const QString text = QString::fromStdString(t.text);
    // Part of the band: muted with its noise while the operator sends.
    audio::ReceivedScope received({item.path, level.gain, false, true});
    // The sound goes exactly where the plan has it.
    audio::adoptTimeline({generation_, origin_ + timeOf(t.startSample)});
    SoundBld::Sound sound;
    sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 1200.0 / std::max(t.wpm, 1),
                   static_cast<std::int32_t>(std::lround(pitch)), level.vol, kFrontMs);
}

} // namespace contest
