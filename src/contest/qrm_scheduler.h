#pragma once
// Interference on the band: the stations of a QRM plan (band::QrmSource) sounded by the
// trainer's Morse generator as received voices, each at its exact place on the player's stream.
//
// One thread reads the plan a little ahead of the stream and hands each transmission to a lane.
// A lane is one voice that sounds its transmissions one after another, each handed to the
// player shortly before its place: an interferer's own transmissions never overlap, and two
// interferers on the air together get a lane each. Where a transmission sounds comes from the
// plan alone, never from how long a thread slept, so the interference keeps its rhythm over a
// session of any length. Each interferer has its own path through the band (band::Fading) and
// its own strength over the noise the operator hears.
//
// A player without a stream cannot place anything: the interference then stays silent.

#include "band/conditions.h"
#include "band/qrm.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace audio {
class WavePlayer;
}

namespace contest {

class QrmScheduler {
  public:
    struct Setup {
        band::Conditions conditions;
        std::uint64_t seed = 0;
        band::QrmSource::CallSource call;      // a callsign for a CQ; called on the scheduler's thread
        std::function<double()> operatorPitch; // the operator's pitch in Hz now; any thread
        // How long before its place a transmission is handed to the player, and how far ahead
        // of the stream the plan is read (both in time of sound).
        std::chrono::microseconds lead = std::chrono::milliseconds(300);
        std::chrono::microseconds horizon = std::chrono::seconds(2);
    };

    // Starts at the stream's present position (the plan's sample 0). Needs an installed player.
    explicit QrmScheduler(Setup setup);
    ~QrmScheduler(); // stop() and join()
    QrmScheduler(const QrmScheduler&) = delete;
    QrmScheduler& operator=(const QrmScheduler&) = delete;

    // Asks every thread to end and returns at once: nothing more is handed over, a transmission
    // already sounding ends with its sound (at once when the player is shut down).
    void stop();
    bool finished() const { return running_.load() == 0; }
    void join();

    // At most this many interferers sound at once; a further one is left out.
    static constexpr std::size_t kMaxLanes = 4;
    // The interferers' keying edge.
    static constexpr int kFrontMs = 4;

  private:
    struct Item {
        band::QrmTransmission t;
        std::shared_ptr<band::Fading> path;
    };
    struct Lane {
        std::thread thread;
        std::deque<Item> queue;     // under mutex_
        std::int64_t busyUntil = 0; // the end of the last transmission given to it, in samples
        int interferer = -1;
    };

    void plan();
    void assign(band::QrmTransmission t);
    void sound(Lane& lane);
    void play(const Item& item);
    audio::WavePlayer* player() const; // the player it started on, while it is installed
    std::chrono::steady_clock::time_point wallOf(std::int64_t sample, std::chrono::microseconds early) const;

    const Setup setup_;
    std::uint64_t generation_ = 0;
    std::chrono::microseconds origin_{0}; // the stream position of the plan's sample 0
    std::map<int, std::shared_ptr<band::Fading>> paths_; // scheduler thread only
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Lane>> lanes_; // grown by the scheduler thread, under mutex_
    std::atomic<int> running_{0};
    std::thread thread_;
};

} // namespace contest
