#pragma once
// A window thread for tests: the thread that creates it is the window thread. Jobs posted from
// other threads wait in a queue until that thread pumps them.

#include "contest/ports.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

class FakeWindowThread : public contest::WindowThreadPort {
  public:
    FakeWindowThread();
    bool isWindowThread() const override;
    void post(std::function<void()> fn) override;

    // Runs the queued jobs (also those they post); returns how many ran. Window thread only.
    int pump();
    // Runs jobs as they arrive for the given time.
    void pumpFor(std::chrono::milliseconds time);
    // Runs jobs as they arrive until done() is true (checked on the window thread) or the
    // timeout has passed; returns done()'s last answer.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Jobs posted so far, run or not.
    int posted() const;

  private:
    bool runOne(std::unique_lock<std::mutex>& lock);

    std::thread::id owner;
    mutable std::mutex mtx;
    std::condition_variable arrived;
    std::deque<std::function<void()>> jobs;
    int postedCount = 0;
};

} // namespace testing_support
