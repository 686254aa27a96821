#pragma once
// The band as the trainer holds it: the conditions the operator set ("Условия"; clean at
// start-up, the trainer as it always sounded), the session's seed the band's own generators
// start from, and the interference on the band. Guarded by the trainer's lock, but the
// interference plans, which are guarded by the trainer's worker lock.

#include "band/conditions.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace contest {

class QrmScheduler;

struct BandState {
    BandState();
    ~BandState();
    BandState(const BandState&) = delete;
    BandState& operator=(const BandState&) = delete;

    band::Conditions conditions;
    std::uint64_t seed = 0; // the session's seed

    // The seed of the next receiver given to the player, and of the next interference plan:
    // each from the session's seed and how many came before it.
    std::uint64_t nextReceiverSeed();
    std::uint64_t nextQrmSeed();

    // The interference while conditions ask for it; stopped plans wait here to be joined.
    std::unique_ptr<QrmScheduler> qrm;
    std::vector<std::unique_ptr<QrmScheduler>> qrmStopped;

  private:
    std::uint64_t receiversGiven = 0;
    std::uint64_t qrmPlansStarted = 0;
};

} // namespace contest
