#pragma once
// The history's writer: the recorder and its store on a thread of their own, so that nothing the
// store does (a write that waits for another trainer's lock, a full disk, a slow card) holds up
// the window. Whatever is given to it runs there one job at a time, in the order given; a
// contact told to it is queued, and awaitKept waits until it is committed. finish() (and the
// destructor) runs everything queued before the thread ends: nothing told is lost at the exit.

#include "history/recorder.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace history {

class Writer : public HistoryPort {
  public:
    using Job = std::function<void(Recorder&)>;
    // As Recorder's; tell is called on the writer's thread.
    explicit Writer(const QString& folder, Recorder::Tell tell = {}, int busyTimeoutMs = 2000,
                    std::shared_ptr<score::CountryFileLoad> countries = {});
    ~Writer() override;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    QString path() const { return path_; }
    // Whether history is on, as of the last job run (any thread).
    bool on() const { return on_.load(); }

    // Queues job; it runs on the writer's thread after everything queued before it. Dropped
    // (false) once finish() has begun.
    bool post(Job job);
    // Runs f there after everything queued before it, and waits for its result (a value-made
    // result once finish() has begun). Not from a job.
    template <class F> auto call(F&& f) -> std::invoke_result_t<F&, Recorder&>;

    void contactLogged(const LoggedContact& c) override;
    bool awaitKept(std::chrono::milliseconds most) override;
    // Called on the writer's thread after each contact has been written (or refused).
    void onKept(std::function<void()> f);

    // Runs everything queued, then ends the thread. Safe to call twice.
    void finish();
    std::thread::id threadId() const { return threadId_; }

  private:
    void run(const QString& folder, Recorder::Tell tell, int busyTimeoutMs,
             std::shared_ptr<score::CountryFileLoad> countries);

    const QString path_;
    std::atomic<bool> on_{false};
    mutable std::mutex mtx_;
    std::condition_variable wake_, ran_;
    std::deque<Job> queue_;
    unsigned long long posted_ = 0, done_ = 0; // jobs queued and run, ever
    bool finishing_ = false;
    std::function<void()> kept_;
    // A QThread rather than a bare thread: the store's connection makes Qt keep data for the
    // thread it runs on, which Qt frees with its own threads only.
    std::unique_ptr<QThread> thread_;
    std::thread::id threadId_;
};

template <class F> auto Writer::call(F&& f) -> std::invoke_result_t<F&, Recorder&> {
    using R = std::invoke_result_t<F&, Recorder&>;
    // The caller is answered only once on() tells what the job left: a caller that asks on()
    // right after (the window ticking its item) sees history as the job made it.
    auto promise = std::make_shared<std::promise<R>>();
    std::future<R> result = promise->get_future();
    auto job = [this, promise, f = std::forward<F>(f)](Recorder& r) mutable {
        if constexpr (std::is_void_v<R>) {
            f(r);
            on_ = r.on();
            promise->set_value();
        } else {
            R value = f(r);
            on_ = r.on();
            promise->set_value(std::move(value));
        }
    };
    if (!post(std::move(job))) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return result.get();
}

} // namespace history
