#pragma once
// The pile-up ("Пайлап") as the trainer holds it: the operator's setting, the pool of callers,
// each caller's path through the band while it is in the pile, and the count of callers who
// gave up. Off at start-up: one station per CQ, as it always was. Guarded by the trainer's lock.

#include "band/fading.h"
#include "pileup/caller_pool.h"

#include <functional>
#include <map>
#include <memory>

namespace pileup {

struct PileUp {
    // uniform: the trainer's generator, a value in [0, 1) per call.
    explicit PileUp(std::function<double()> uniform) : pool{PoolSettings{}, std::move(uniform)} {}

    bool on = false;
    bool usedThisSession = false; // pile-ups have been on at some time in this session
    int activity = 3;             // 1..6: the mean number of new callers per CQ
    CallerPool pool;
    // Each caller's path through the band while it is in the pile (by its id).
    std::map<int, std::shared_ptr<band::Fading>> callerPaths;
    int gaveUp = 0;            // callers of the session who gave up waiting
    int gaveUpBeforeClear = 0; // of them, those counted by the pool before it was last emptied

    // The caller's path through the band, made when it first sounds (null: steady).
    std::shared_ptr<band::Fading> pathOf(const Caller& c);
    // The paths of callers no longer in the pile are let go; the count of those who gave up
    // follows the pool.
    void forgetGone();
    // The pile is emptied (a new contest, pile-ups turned off, a run's end); the count stays.
    void clear();
};

} // namespace pileup
