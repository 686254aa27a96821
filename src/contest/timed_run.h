#pragma once
// A timed run ("Тур…") as the trainer holds it: none unless the operator starts one; a mode
// change ends it. The run is timed on the player's stream, where every sound has its place, so
// that its end falls where the operator hears it, however long the window thread is held by a
// sound; a player that keeps no stream is timed on the steady clock. Guarded by the trainer's
// lock.

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <optional>

namespace contest {

// A moment of the run: on the stream of one player installation, and on the steady clock.
struct RunMoment {
    std::optional<std::chrono::microseconds> stream;
    std::uint64_t player = 0;
    std::chrono::steady_clock::time_point steady;

    // Where this thread's next sound goes (the present once that has passed), leadMs on. Without
    // the trainer's lock: the player takes its own.
    static RunMoment now(int leadMs);
};

struct TimedRun {
    std::int64_t lengthMs = 0; // 0: no run, the trainer goes on without end
    QDateTime startUtc;        // when the run's first CQ went out; null while it waits for it
    bool over = false;         // the time is up: no new station calls
    std::uint32_t number = 0;  // the runs started so far, so that the window sees a new one
    // Where the run began: the first CQ's place on the stream of the player installation
    // streamPlayer (none: the player keeps no stream), and on the steady clock.
    std::optional<std::chrono::microseconds> startStream;
    std::uint64_t streamPlayer = 0;
    std::chrono::steady_clock::time_point startSteady;

    bool begun() const { return lengthMs > 0 && !startUtc.isNull(); }
    // A run of lengthMs waits for its first CQ.
    void restart(std::int64_t length);
    // The first CQ goes out at m: a run waiting for it begins there.
    void beginAt(const RunMoment& m);
    // How long the run (begun) has run by m, and whether it is over at m.
    std::chrono::microseconds ranBy(const RunMoment& m) const;
    bool overAt(const RunMoment& m) const;
    // The run's end on the stream of the player installed now, in stream samples of
    // microsPerSample (none without a run begun on that stream).
    std::optional<std::int64_t> endSample(std::uint64_t player, std::int64_t microsPerSample) const;
};

} // namespace contest
