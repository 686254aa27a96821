/*
 * Reads the country file once on a background thread and hands the result to whoever asks. begin()
 * starts the worker, and get() sleeps on done_ until ready_ is set; mtx_ guards the flags and the
 * hand-over.
 */
#include "score/country_load.h"

namespace score {

CountryFileLoad::CountryFileLoad(const QString& path) : path_(path) {}

CountryFileLoad::~CountryFileLoad() {
    // The worker writes into this object, so it must end before the members go.
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<CountryFileLoad> CountryFileLoad::installed() {
    static std::mutex m;
    static std::weak_ptr<CountryFileLoad> shared;
    std::lock_guard lock(m);
    std::shared_ptr<CountryFileLoad> load = shared.lock();
    if (!load) {
        load = std::make_shared<CountryFileLoad>();
        // A weak_ptr keeps no reading alive: after the last holder lets go, the next call starts
        // afresh.
        shared = load;
    }
    return load;
}

void CountryFileLoad::begin() {
    std::lock_guard lock(mtx_);
    if (begun_) return;
    begun_ = true;
    worker_ = std::thread([this] {
        CountryFile read = CountryFile::load(path_);
        std::lock_guard done(mtx_);
        file_ = std::move(read);
        readOn_ = std::this_thread::get_id();
        ready_ = true;
        done_.notify_all();
    });
}

const CountryFile& CountryFileLoad::get() {
    begin();
    std::unique_lock lock(mtx_);
    done_.wait(lock, [this] { return ready_; });
    // Written once, before ready_: read without the lock from here on.
    return file_;
}

bool CountryFileLoad::begun() const {
    std::lock_guard lock(mtx_);
    return begun_;
}

bool CountryFileLoad::ready() const {
    std::lock_guard lock(mtx_);
    return ready_;
}

std::thread::id CountryFileLoad::readOn() const {
    std::lock_guard lock(mtx_);
    return readOn_;
}

} // namespace score
