/*
 * Answers what the log writers ask about a frequency or a mode. The band comes from a table of
 * ranges here, the contest names and items from the mode's contests row; an unknown frequency or
 * mode gives "" or false, not an error.
 */
#include "logbook/log_file.h"

#include "contests/contests.h"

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
    // Both edges belong to the band: 14350 is "20m", 14351 lies in no range and gives "".
    for (const Band& b : bands)
        if (khz >= b.from && khz <= b.to) return QString::fromLatin1(b.name);
    return {};
}

QString adifContestId(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    // Two cases give "": a mode without a row, and a row whose name pointer is null.
    return row && row->adif ? QString::fromLatin1(row->adif) : QString();
}

QString cabrilloContest(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    return row && row->cabrillo ? QString::fromLatin1(row->cabrillo) : QString();
}

bool hasItem1(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    return row && row->item1 != contests::Item::None;
}

bool hasItem2(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    return row && row->item2 != contests::Item::None;
}

} // namespace logbook
