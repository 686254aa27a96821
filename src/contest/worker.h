#pragma once
// A receive or transmit worker. Kept in a list so that closing can end and join them all.

#include <atomic>
#include <memory>
#include <thread>

namespace contest {

struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
};
using WorkerRef = std::shared_ptr<Worker>;

} // namespace contest
