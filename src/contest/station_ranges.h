#pragma once
// The ranges the stations' sending is drawn from: speed (as the dot's length), tone and loudness.
// The level and the "Случайная:"/"Фикс:" choice set them; every station drawn takes its own from here.

#include <cstdint>

namespace contest {

struct StationRanges {
    std::int32_t rxWPM_Max = 35; // shortest dot (fastest), included
    std::int32_t rxWPM_Min = 48; // one past the longest dot (slowest)
    std::int32_t rxFix = 40;     // the dot of the "30" WPM the fixed-speed list shows at start
    std::int32_t rxFreq_Min = 500, rxFreq_Max = 900;
    std::int16_t rxVol_Min = 10922, rxVol_Max = 32767;
};

} // namespace contest
