#pragma once
// The trainer's machinery: its workers and how closing ends them. Not state the operator sees.

#include "contest/worker.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace contest {

struct Machinery {
    std::thread::id windowThreadId; // the thread that built the form
    bool constructing = true;       // focus operations run directly while true
    std::atomic<bool> closingFlag{false};
    std::mutex waitMtx; // guards the wake-up of pause() and of pending hand-overs
    std::condition_variable waitCv;
    std::mutex workerMtx; // guards workerList
    std::vector<WorkerRef> workerList;
    WorkerRef rxThread, txThread; // the last receive and transmit workers started
    std::shared_ptr<void> lifeToken = std::make_shared<int>(0); // hand-overs outliving the form see it gone
};

} // namespace contest
