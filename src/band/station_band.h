#pragma once
// What the band makes of one station, drawn with the station from the trainer's random
// generator (so a fixed seed reproduces a session): where it is tuned, how strong it is, and
// how its path fades. With the band clean nothing is drawn at all, so the trainer's random
// sequence, and everything that follows from it, stays as it always was.

#include "band/conditions.h"
#include "band/fading.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace band {

struct StationBand {
    double pitchHz = 0.0;
    std::optional<double> snrDb; // with the strength drawn as an SNR
    PathSetting qsb;             // spreadHz 0: no QSB
    PathSetting flutter;         // spreadHz 0: no flutter
    std::uint64_t pathSeed = 0;  // the seed of the station's Fading

    bool faded() const { return qsb.spreadHz > 0.0 || flutter.spreadHz > 0.0; }
};

// uniform: the trainer's generator, a value in [0, 1) per call. describedPitchHz: the pitch the
// trainer drew as it always does (kept with the filter off); txFreqHz: the operator's pitch.
StationBand drawStationBand(const Conditions& conditions, double txFreqHz, double describedPitchHz,
                            const std::function<double()>& uniform);

} // namespace band
