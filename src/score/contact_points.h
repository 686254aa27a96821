#pragma once
// The points and multipliers of one contact in each contest, as the score counts them: the
// rules of the contest's row, the operator's own station read from the settings, and the
// contact as copied (claimed) or as sent (verified). Used by score/rules.cpp alone.

#include "contests/contests.h"
#include "score/country_file.h"
#include "score/geo.h"
#include "score/rules.h"
#include "score/russia.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace score::points {

// One contact as the score reads it: the copies (claimed) or what the station sent (verified).
struct Seen {
    QString call, item1, item2;
    bool item1IsNumber = false;
    int wpm = 0;
};

// The points of one contact and the multipliers it brings.
struct Worth {
    long long points = 0;
    QStringList mults;
};

// What the operator's settings give each mode, read once.
struct Own {
    std::optional<FederalDistrict> district;
    QString continent;
    LatLon coordinates, square, subsquare;
    std::optional<Country> country; // of the operator's callsign, with its zones
};

// The points and multipliers of a contact in the contest of `mode` (none for a mode without a row).
class Rules {
  public:
    Rules(int mode, const Own& own, const CountryFile& countries)
        : row(contests::byMode(mode)), own(own), countries(countries) {}

    Worth worth(const Seen& s) const;
    // The contest's score of the log's points, multipliers and scoring contacts.
    long long total(long long points, int mults, int qsos) const;

  private:
    QString countryMult(const Country& c) const;
    // The described contests' own rules.
    Worth cqm(const Seen& s) const;
    Worth rdxcOrRdac(const Seen& s) const;
    Worth raem(const Seen& s) const;
    Worth rfCup(const Seen& s) const;
    Worth eurasia(const Seen& s) const;

    // CQ WW: 3 points with another continent, 1 with another country of the operator's own, 0
    // with the own country (a multiplier all the same). Multipliers: CQ zones and countries by
    // the DXCC and WAE lists (a WAE-only entity such as Sicily counts apart from Italy); a
    // maritime mobile is a zone alone.
    Worth cqWw(const Seen& s) const;

    // CQ WPX on 20 m: 3 points with another continent, 1 on the operator's own continent, the
    // own country included. Multipliers: WPX prefixes, each once.
    Worth wpx(const Seen& s) const;

    // IARU HF: 1 point in the operator's own ITU zone, 3 in another zone of the own continent,
    // 5 on another continent. Multipliers: ITU zones.
    Worth iaruHf(const Seen& s) const;

    // WAG from outside Germany: 3 points a contact. Multipliers: the German districts, the
    // first letter of the DOK (a special DOK's too); "NM", a non-member, is none.
    Worth wag(const Seen& s) const;

    const contests::Contest* row;
    const Own& own;
    const CountryFile& countries;
};

// Reads the setting the mode needs; false when it is unset or cannot be read.
bool readOwn(int mode, const Settings& st, const CountryFile& countries, Own& own);

} // namespace score::points
