#pragma once
// The country file read once, on a worker of its own: begun the first time it can be needed (a
// contest that scores by country is chosen), waited for only where its entities are looked up
// (the score, the statistics, the history's summary). Every user of the installed file shares one
// reading while any of them holds it.

#include "score/country_file.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace score {

class CountryFileLoad {
  public:
    explicit CountryFileLoad(const QString& path = QString::fromLatin1(installedCountryFile));
    // Waits for a reading under way (the file is read whole; it takes a moment).
    ~CountryFileLoad();
    CountryFileLoad(const CountryFileLoad&) = delete;
    CountryFileLoad& operator=(const CountryFileLoad&) = delete;

    // The installed file's reading, shared by everyone who holds it.
    static std::shared_ptr<CountryFileLoad> installed();

    // Starts reading the file on the worker, unless that has begun. Any thread; returns at once.
    void begin();
    // The file as read (empty when it cannot be read): begins the reading when it has not begun,
    // and waits until it is done. Any thread.
    const CountryFile& get();
    bool begun() const;
    bool ready() const;
    // The thread the file was read on (none until it is ready).
    std::thread::id readOn() const;

  private:
    const QString path_;
    mutable std::mutex mtx_;
    std::condition_variable done_;
    std::thread worker_;
    bool begun_ = false, ready_ = false;
    std::thread::id readOn_;
    CountryFile file_;
};

} // namespace score
