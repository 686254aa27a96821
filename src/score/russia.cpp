/*
 * Answers questions about Russian regions from one constant table: a region code gives its federal
 * district and continent, and a callsign gives its region code. For a callsign, the call area
 * digit picks a group of rows, and the first letter after the digit picks the row within it. The
 * codes regionOfCall returns come from the same table, so they can be passed straight to
 * federalDistrict and regionContinent.
 */
#include "score/russia.h"

#include <QStringList>

#include <array>

namespace score {
namespace {

// The call areas of a group of regions: the region is told by the first suffix letter.
enum Area { NorthWest, Kaliningrad, Centre, Volga, South, Ural, East };

// One row of the table. district and area are independent: NN lies in the Volga district but its
// calls belong to the Centre group, and VG is Southern with calls in the Volga group. letters is a
// set of alternatives, so "ABC" means A, B or C. Rows of the same area share no letter, which a
// new row must respect, because regionOfCall takes the first match.
struct Region {
    const char* code;
    FederalDistrict district;
    Area area;
    const char* letters; // the first suffix letters of the region's calls
};

using FD = FederalDistrict;

// clang-format off
constexpr std::array regions{
    Region{"SP", FD::NorthWestern, NorthWest, "AB"}, Region{"LO", FD::NorthWestern, NorthWest, "CD"},
    Region{"KL", FD::NorthWestern, NorthWest, "N"},  Region{"AR", FD::NorthWestern, NorthWest, "O"},
    Region{"NO", FD::NorthWestern, NorthWest, "P"},  Region{"VO", FD::NorthWestern, NorthWest, "QR"},
    Region{"MU", FD::NorthWestern, NorthWest, "Z"},  Region{"NV", FD::NorthWestern, NorthWest, "T"},
    Region{"PS", FD::NorthWestern, NorthWest, "W"},  Region{"KA", FD::NorthWestern, Kaliningrad, "FK"},
    Region{"MA", FD::Central, Centre, "ABC"}, Region{"MO", FD::Central, Centre, "DFH"},
    Region{"OR", FD::Central, Centre, "E"},   Region{"LP", FD::Central, Centre, "G"},
    Region{"TV", FD::Central, Centre, "I"},   Region{"SM", FD::Central, Centre, "L"},
    Region{"YR", FD::Central, Centre, "M"},   Region{"KS", FD::Central, Centre, "N"},
    Region{"TL", FD::Central, Centre, "P"},   Region{"VR", FD::Central, Centre, "Q"},
    Region{"TB", FD::Central, Centre, "R"},   Region{"RA", FD::Central, Centre, "S"},
    Region{"NN", FD::Volga, Centre, "T"},     Region{"IV", FD::Central, Centre, "U"},
    Region{"VL", FD::Central, Centre, "V"},   Region{"KU", FD::Central, Centre, "W"},
    Region{"KG", FD::Central, Centre, "X"},   Region{"BR", FD::Central, Centre, "Y"},
    Region{"BO", FD::Central, Centre, "Z"},
    Region{"VG", FD::Southern, Volga, "AB"},  Region{"SR", FD::Volga, Volga, "C"},
    Region{"PE", FD::Volga, Volga, "F"},      Region{"SA", FD::Volga, Volga, "HI"},
    Region{"UL", FD::Volga, Volga, "L"},      Region{"KI", FD::Volga, Volga, "NO"},
    Region{"TA", FD::Volga, Volga, "PQ"},     Region{"MR", FD::Volga, Volga, "S"},
    Region{"MD", FD::Volga, Volga, "U"},      Region{"UD", FD::Volga, Volga, "W"},
    Region{"CU", FD::Volga, Volga, "Y"},
    Region{"KR", FD::Southern, South, "ABD"}, Region{"KC", FD::NorthCaucasian, South, "E"},
    Region{"ST", FD::NorthCaucasian, South, "H"}, Region{"KM", FD::Southern, South, "I"},
    Region{"SO", FD::NorthCaucasian, South, "J"}, Region{"RO", FD::Southern, South, "LMN"},
    Region{"CN", FD::NorthCaucasian, South, "P"}, Region{"IN", FD::NorthCaucasian, South, "Q"},
    Region{"AO", FD::Southern, South, "U"},   Region{"DA", FD::NorthCaucasian, South, "W"},
    Region{"KB", FD::NorthCaucasian, South, "X"}, Region{"AD", FD::Southern, South, "Y"},
    Region{"CB", FD::Ural, Ural, "AB"},       Region{"SV", FD::Ural, Ural, "CDE"},
    Region{"PM", FD::Volga, Ural, "FG"},      Region{"TO", FD::Siberian, Ural, "H"},
    Region{"HM", FD::Ural, Ural, "J"},        Region{"YN", FD::Ural, Ural, "K"},
    Region{"TN", FD::Ural, Ural, "L"},        Region{"OM", FD::Siberian, Ural, "M"},
    Region{"NS", FD::Siberian, Ural, "O"},    Region{"KN", FD::Ural, Ural, "Q"},
    Region{"OB", FD::Volga, Ural, "S"},       Region{"KE", FD::Siberian, Ural, "U"},
    Region{"BA", FD::Volga, Ural, "W"},       Region{"KO", FD::NorthWestern, Ural, "X"},
    Region{"AL", FD::Siberian, Ural, "Y"},    Region{"GA", FD::Siberian, Ural, "Z"},
    Region{"KK", FD::Siberian, East, "AB"},   Region{"HA", FD::FarEastern, East, "C"},
    Region{"EA", FD::FarEastern, East, "D"},  Region{"SL", FD::FarEastern, East, "F"},
    Region{"MG", FD::FarEastern, East, "I"},  Region{"AM", FD::FarEastern, East, "J"},
    Region{"CK", FD::FarEastern, East, "K"},  Region{"PK", FD::FarEastern, East, "LM"},
    Region{"BU", FD::FarEastern, East, "O"},  Region{"YA", FD::FarEastern, East, "Q"},
    Region{"IR", FD::Siberian, East, "ST"},   Region{"CT", FD::FarEastern, East, "UV"},
    Region{"HK", FD::Siberian, East, "W"},    Region{"TU", FD::Siberian, East, "Y"},
    Region{"KT", FD::FarEastern, East, "Z"},
};
// clang-format on

const Region* find(const QString& code) {
    // The comparison is case-sensitive and the table is in upper case, so callers convert first.
    // The pointer leads into the constant table and stays valid for the whole run.
    for (const Region& r : regions)
        if (code == QLatin1String(r.code)) return &r;
    return nullptr;
}

// The letter matters just for digit 2: with F it gives Kaliningrad, with T it gives Centre.
// Several digits share a group, such as 3 and 5.
std::optional<Area> areaOfDigit(QChar d, QChar letter) {
    switch (d.unicode()) {
    case '1':
        return NorthWest;
    case '2':
        // Kaliningrad has the letters F and K; the rest of area 2 is the centre's overflow.
        return letter == QChar('F') || letter == QChar('K') ? Kaliningrad : Centre;
    case '3':
    case '5':
        return Centre;
    case '4':
        return Volga;
    case '6':
    case '7':
        return South;
    case '8':
    case '9':
        return Ural;
    case '0':
        return East;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<FederalDistrict> federalDistrict(const QString& regionCode) {
    // The district is copied out of the row, so callers never hold a pointer into the table.
    const Region* r = find(regionCode.toUpper());
    return r ? std::optional(r->district) : std::nullopt;
}

std::optional<QString> regionContinent(const QString& regionCode) {
    const Region* r = find(regionCode.toUpper());
    if (!r) return std::nullopt;
    // The continent follows the call area group and not the federal district: SV in the Ural group
    // and KK in the East group give "AS", while PM and KO are in the Ural group but are named as
    // exceptions and give "EU".
    const bool asia = (r->area == Ural || r->area == East) && QLatin1String(r->code) != QLatin1String("PM") &&
                      QLatin1String(r->code) != QLatin1String("KO");
    return QString::fromLatin1(asia ? "AS" : "EU");
}

// Looks at the shape of the call and not at its country: any prefix of one or two characters
// followed by 1 and A gives "SP". Callers must first make sure the call is Russian, as the scoring
// does with isRussia.
std::optional<QString> regionOfCall(const QString& rawCall) {
    // The home call: of "UA3TCF/P" the part before "/", of "R9XAU/6" the call with area 6.
    const QStringList parts = rawCall.toUpper().split(QChar('/'), Qt::SkipEmptyParts);
    // An empty text, or one of slashes alone, leaves no parts, and parts[0] would be out of range.
    if (parts.isEmpty()) return std::nullopt;
    QString call = parts[0];
    // The digit after the one- or two-letter prefix, and the letter after it.
    int d = 1;
    // Starts at the second character, so the first always counts as prefix. "R9XAU" stops at once
    // with d = 1, "UA3TCF" with d = 2.
    while (d < call.size() && !call[d].isDigit())
        ++d;
    // Rejects prefixes longer than two characters, calls without a digit, where d has reached the
    // end, and calls with no letter after the digit. The size test must come before call[d + 1] is
    // read.
    if (d > 2 || d + 1 >= call.size() || !call[d + 1].isLetter()) return std::nullopt;
    QChar digit = call[d];
    // A lone digit after the slash replaces the call area, while the letter still comes from the
    // home call: "R9XAU/6" is looked up as 6 and X, which gives "KB" instead of "KO". A part such
    // as "P" changes nothing.
    if (parts.size() > 1 && parts[1].size() == 1 && parts[1][0].isDigit()) digit = parts[1][0];
    const QChar letter = call[d + 1];
    const std::optional<Area> area = areaOfDigit(digit, letter);
    if (!area) return std::nullopt;
    for (const Region& r : regions)
        if (r.area == *area && QLatin1String(r.letters).contains(letter)) return QString::fromLatin1(r.code);
    // The area is known but none of its rows has the letter, as with 1 followed by E.
    return std::nullopt;
}

} // namespace score
