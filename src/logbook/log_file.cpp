/*
 * Answers questions about a log from fixed tables: which band a frequency lies in, what a mode's
 * contest is called and which items the mode logs. The functions share no state, and a mode
 * outside the tables gives an empty name or false.
 */
#include "logbook/log_file.h"

#include <array>

namespace logbook {

QString bandOf(double khz) {
    struct Band {
        double from, to;
        const char* name;
    };
    static constexpr std::array bands{
        Band{1800, 2000, "160m"},  Band{3500, 4000, "80m"},   Band{5060, 5450, "60m"},
        Band{7000, 7300, "40m"},   Band{10100, 10150, "30m"}, Band{14000, 14350, "20m"},
        Band{18068, 18168, "17m"}, Band{21000, 21450, "15m"}, Band{24890, 24990, "12m"},
        Band{28000, 29700, "10m"},
    };
    // Both edges belong to the band, and no two ranges overlap, so the order of the table does not
    // matter: 14350 gives "20m", 14351 gives "".
    for (const Band& b : bands)
        if (khz >= b.from && khz <= b.to) return QString::fromLatin1(b.name);
    return {};
}

QString adifContestId(int mode) {
    // ADIF lists CWT under its own name; the other contests go by their Cabrillo names.
    return mode == 8 ? QStringLiteral("CWOPS-CWT") : cabrilloContest(mode);
}

QString cabrilloContest(int mode) {
    switch (mode) {
    case 2:
        return QStringLiteral("CQ-M");
    case 3:
        return QStringLiteral("RDXC");
    case 4:
        return QStringLiteral("RDAC");
    case 5:
        return QStringLiteral("RAEM");
    case 6:
        return QStringLiteral("RF-CUP-CW");
    case 7:
        return QStringLiteral("EURASIA-CHAMP");
    case 8:
        return QStringLiteral("CW-OPS");
    default:
        return {};
    }
}

// Modes 2 to 4 log item 1 alone, mode 7 item 2 alone, and 5, 6 and 8 both; logCells picks its
// cells by the same split.
bool hasItem1(int mode) {
    return mode >= 2 && mode <= 8 && mode != 7;
}

bool hasItem2(int mode) {
    return mode >= 5 && mode <= 8;
}

} // namespace logbook
