#include "audio/timeline.h"

namespace audio {
namespace {

thread_local Timeline t_timeline;
thread_local PlacedScope* t_placed = nullptr;

// This thread's place, when it belongs to the player installed now.
std::optional<StreamTime> currentPlace(std::uint64_t generation) {
    return t_timeline.player == generation ? t_timeline.next : std::nullopt;
}

} // namespace

Timeline thisThreadTimeline() {
    return t_timeline;
}

void adoptTimeline(const Timeline& timeline) {
    t_timeline = timeline;
}

PlacedScope::PlacedScope(StreamTime at) : outer_(t_placed), at_(at) {
    t_placed = this;
}

PlacedScope::~PlacedScope() {
    t_placed = outer_;
}

void playOnTimeline(const std::uint8_t* image, std::size_t bytes) {
    WavePlayer* player = installedWavePlayer();
    if (player == nullptr) return;
    if (t_placed != nullptr) {
        std::optional<StreamTime> end = player->scheduleImageAt(image, bytes, t_placed->at_);
        if (!end) end = player->playImageAt(image, bytes, t_placed->at_);
        t_placed->end_ = end;
        return;
    }
    const std::uint64_t generation = installedWavePlayerGeneration();
    const std::optional<StreamTime> end = player->playImageAt(image, bytes, currentPlace(generation));
    if (end) t_timeline = {generation, end};
}

std::chrono::steady_clock::time_point waitOnTimeline(std::chrono::milliseconds ms) {
    const auto plain = std::chrono::steady_clock::now() + ms;
    WavePlayer* player = installedWavePlayer();
    if (player == nullptr) return plain;
    const std::uint64_t generation = installedWavePlayerGeneration();
    const std::optional<StreamTime> now = player->streamNow();
    if (!now) return plain;
    const std::optional<StreamTime> place = currentPlace(generation);
    // From the end of the last sound while the wait has not yet run out there (the thread may
    // have come late: a busy window thread, a worker starting up); from now after that.
    const StreamTime next = (place && *place + ms > *now ? *place : *now) + ms;
    t_timeline = {generation, next};
    return player->handOverTime(next);
}

} // namespace audio
