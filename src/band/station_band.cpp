/*
 * Draws one station's pitch, strength and fading from the conditions, using the caller's uniform
 * source, which must give values in [0, 1). Parts that are off take no draw, so switching one on
 * shifts the later values.
 */
#include "band/station_band.h"

#include <cmath>

namespace band {

StationBand drawStationBand(const Conditions& conditions, double txFreqHz, double describedPitchHz,
                            const std::function<double()>& uniform) {
    StationBand s;
    s.pitchHz = describedPitchHz;
    if (conditions.clean()) return s;
    const Conditions c = conditions.clamped();
    auto between = [&](double lo, double hi) { return lo + (hi - lo) * uniform(); };
    // Tuned in the way an operator tunes a station into a narrow filter: near the pitch.
    if (c.filterOn) {
        const double span = c.tuneSpanHz();
        s.pitchHz = std::round(txFreqHz + between(-span, span));
    }
    if (c.snrOn) s.snrDb = between(c.snrMinDb, c.snrMaxDb);
    if (c.qsbShare > 0.0 && uniform() < c.qsbShare)
        s.qsb = {between(c.qsbSpreadMinHz, c.qsbSpreadMaxHz), c.qsbRicianK};
    if (c.flutterShare > 0.0 && uniform() < c.flutterShare)
        s.flutter = {between(c.flutterSpreadMinHz, c.flutterSpreadMaxHz), 0.0};
    // A draw below 1 times 2^53 gives a whole seed that fits the integer type.
    if (s.faded()) s.pathSeed = static_cast<std::uint64_t>(uniform() * 9007199254740992.0); // 2^53
    return s;
}

} // namespace band
