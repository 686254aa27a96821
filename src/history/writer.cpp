/*
 * Runs a Recorder on its own thread, fed by a queue of jobs. post() adds a job under mtx_ and
 * wakes run(), which takes jobs from the front and counts each one when it is done. Comparing that
 * count with the number posted is how awaitKept() knows when to return.
 */
#include "history/writer.h"

#include <QDir>

namespace history {

Writer::Writer(const QString& folder, Recorder::Tell tell, int busyTimeoutMs,
               std::shared_ptr<score::CountryFileLoad> countries)
    : path_(QDir(folder).filePath(Store::fileName())) {
    std::promise<std::thread::id> started;
    std::future<std::thread::id> id = started.get_future();
    thread_.reset(QThread::create([this, &started, folder, tell = std::move(tell), busyTimeoutMs,
                                   countries = std::move(countries)]() mutable {
        started.set_value(std::this_thread::get_id());
        run(folder, std::move(tell), busyTimeoutMs, std::move(countries));
    }));
    thread_->start();
    // Waits only for the thread to start, not for the Recorder: on() stays false until a first job
    // has run.
    threadId_ = id.get();
}

Writer::~Writer() {
    finish();
}

void Writer::run(const QString& folder, Recorder::Tell tell, int busyTimeoutMs,
                 std::shared_ptr<score::CountryFileLoad> countries) {
    // The recorder, and with it the store's connection, is made, used and ended on this thread.
    Recorder recorder(
        folder,
        [this, tell = std::move(tell)](const QString& text) {
            // The store is let go before a failure is told: whoever is told sees history off.
            on_ = false;
            if (tell) tell(text);
        },
        busyTimeoutMs, std::move(countries));
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mtx_);
            wake_.wait(lock, [this] { return !queue_.empty() || finishing_; });
            // The wait ends with an empty queue only when finishing, so queued jobs still run
            // first.
            if (queue_.empty()) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Run without mtx_, as a job may take it itself.
        job(recorder);
        on_ = recorder.on();
        std::lock_guard lock(mtx_);
        ++done_;
        ran_.notify_all();
    }
}

bool Writer::post(Job job) {
    std::lock_guard lock(mtx_);
    if (finishing_) return false;
    queue_.push_back(std::move(job));
    ++posted_;
    wake_.notify_one();
    return true;
}

void Writer::contactLogged(const LoggedContact& c) {
    post([this, c](Recorder& r) {
        r.contactLogged(c);
        std::function<void()> kept;
        {
            std::lock_guard lock(mtx_);
            // Copied under the lock but called outside it, so that the callback may use post() or
            // onKept() without deadlock.
            kept = kept_;
        }
        if (kept) kept();
    });
}

// Waits for the jobs posted so far: with 7 posted and 5 done it waits for two more, whatever is
// queued later. False means the time ran out.
bool Writer::awaitKept(std::chrono::milliseconds most) {
    std::unique_lock lock(mtx_);
    const unsigned long long told = posted_;
    return ran_.wait_for(lock, most, [this, told] { return done_ >= told; });
}

void Writer::onKept(std::function<void()> f) {
    std::lock_guard lock(mtx_);
    kept_ = std::move(f);
}

void Writer::finish() {
    {
        std::lock_guard lock(mtx_);
        finishing_ = true;
        wake_.notify_one();
    }
    if (thread_) thread_->wait();
}

} // namespace history
