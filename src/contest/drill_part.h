#pragma once
// A drill ("Тренировка…") as the trainer holds it: the drill that runs (none unless the operator
// starts one), and what it changed, given back when it ends. The station draw asks it for the
// next station's speed, strength or callbook row, and each logged contact is told to it; both
// with the trainer's lock held (contest/drill.cpp).

#include "band/conditions.h"
#include "drills/drill.h"
#include "score/contact.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace contest {

struct DrillPart {
    std::unique_ptr<drills::Drill> running; // null: no drill
    // Before the drill: pile-ups and their activity, the band conditions.
    bool pileUps = false;
    int pileUpActivity = 3;
    band::Conditions conditions;

    // The dot the drill gives the next station (none: no drill, or drawn as always).
    std::optional<std::int32_t> dotMs() const;
    // The strength it gives the next station over the noise (none: as drawn).
    std::optional<double> snrDb() const;
    // The weak-character drill's draw of the callbook row (null: the plain draw).
    const drills::WeakDraw* weakDraw() const;
    // A contact was logged in mode m; the drill that runs counts it (until its length is over).
    void logged(int m, const score::Contact& c);
};

} // namespace contest
