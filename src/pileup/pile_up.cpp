/*
 * Gives each fading caller one path for as long as it is in the pile, keyed by its id, and carries
 * the count of those who gave up across the emptying of the pool.
 */
#include "pileup/pile_up.h"

#include <algorithm>

namespace pileup {

std::shared_ptr<band::Fading> PileUp::pathOf(const Caller& c) {
    if (!c.station.onBand.faded()) return nullptr;
    auto& path = callerPaths[c.id];
    if (!path)
        path = std::make_shared<band::Fading>(c.station.onBand.qsb, c.station.onBand.flutter,
                                              c.station.onBand.pathSeed);
    return path;
}

void PileUp::forgetGone() {
    std::erase_if(callerPaths, [&](const auto& entry) {
        const auto& waiting = pool.waiting();
        const bool working = pool.working() && pool.working()->id == entry.first;
        return !working && std::none_of(waiting.begin(), waiting.end(),
                                        [&](const Caller& w) { return w.id == entry.first; });
    });
    gaveUp = gaveUpBeforeClear + pool.gaveUp();
}

void PileUp::clear() {
    // Added before the pool is emptied, because pool.clear() sets its own count to zero.
    gaveUpBeforeClear += pool.gaveUp();
    pool.clear();
    callerPaths.clear();
    gaveUp = gaveUpBeforeClear;
}

} // namespace pileup
