/*
 * Plays the window thread without a real event loop. Any thread may post() a job; the owner runs
 * the jobs in order when it pumps, and pumpUntil() alternates pumping with short waits. The mutex
 * guards the queue and the count, and is released while a job runs.
 */
#include "support/fake_window_thread.h"

namespace testing_support {

FakeWindowThread::FakeWindowThread() : owner(std::this_thread::get_id()) {}

bool FakeWindowThread::isWindowThread() const {
    return std::this_thread::get_id() == owner;
}

void FakeWindowThread::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mtx);
        jobs.push_back(std::move(fn));
        ++postedCount;
    }
    arrived.notify_all();
}

bool FakeWindowThread::runOne(std::unique_lock<std::mutex>& lock) {
    if (jobs.empty()) return false;
    std::function<void()> job = std::move(jobs.front());
    jobs.pop_front();
    // A job may itself call post(), which takes the same mutex and would deadlock if it were still
    // held. The job is already off the queue by now.
    lock.unlock();
    job();
    lock.lock();
    return true;
}

int FakeWindowThread::pump() {
    int ran = 0;
    std::unique_lock lock(mtx);
    while (runOne(lock))
        ++ran;
    return ran;
}

void FakeWindowThread::pumpFor(std::chrono::milliseconds time) {
    // A condition that is never true leaves the timeout to end the loop.
    pumpUntil([] { return false; }, time);
}

bool FakeWindowThread::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        if (done()) return true;
        std::unique_lock lock(mtx);
        // Wake up now and then even without jobs: done() may follow a worker's progress.
        const auto wakeUp =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        arrived.wait_until(lock, wakeUp, [this] { return !jobs.empty(); });
        // Jobs that arrive right at the deadline still get one more round.
        if (jobs.empty() && std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            return done();
        }
    }
}

int FakeWindowThread::posted() const {
    std::lock_guard lock(mtx);
    return postedCount;
}

} // namespace testing_support
