#pragma once
// Each thread's place on the player's stream. A thread that sounds, waits and sounds again
// (a station's call, the pause, its exchange) has its sounds placed end to end with the waits
// between them, by the stream's own count: the next sound goes where the last one ended plus
// the waits since, unless that has already passed. A wait is thus heard exactly as long as it
// was asked for, whatever the thread spent rendering or starting up.
//
// A worker carries on the timeline of the thread that started it (the station's reply counts
// from the end of the operator's call).

#include "audio/wave_player.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace audio {

struct Timeline {
    std::uint64_t player = 0;       // the installation the place belongs to
    std::optional<StreamTime> next; // where this thread's next sound goes
};

Timeline thisThreadTimeline();
void adoptTimeline(const Timeline& timeline);

// While a PlacedScope lives on a thread, every sound the thread plays is placed at the scope's
// stream position and not waited for (the player sounds it there on its own); the thread's own
// place stays where it was. A player that cannot place a sound so plays it there and waits.
class PlacedScope {
  public:
    explicit PlacedScope(StreamTime at);
    ~PlacedScope();
    PlacedScope(const PlacedScope&) = delete;
    PlacedScope& operator=(const PlacedScope&) = delete;
    // Where the last sound played within the scope ends (nothing: none played, or no stream).
    std::optional<StreamTime> end() const { return end_; }

  private:
    friend void playOnTimeline(const std::uint8_t* image, std::size_t bytes);
    PlacedScope* outer_;
    StreamTime at_;
    std::optional<StreamTime> end_;
};

// Plays an image at this thread's place (SaveWave's path) and moves the place to its end.
void playOnTimeline(const std::uint8_t* image, std::size_t bytes);

// Moves this thread's place `ms` on from the end of its last sound (from the present when the
// wait would already have run out there) and returns when the wait should end: the time by which what follows
// must be handed over. Without a player that keeps a stream, simply `ms` from now.
std::chrono::steady_clock::time_point waitOnTimeline(std::chrono::milliseconds ms);

} // namespace audio
