/*
 * Scores a single contact by the points rule of the contest's row, then turns the sums of a log
 * into the contest's total. worth picks the method for the rule; multipliers come back as tagged
 * strings, so equal strings mean the same multiplier. readOwn has to fill Own first, because many
 * rules compare the contact with the operator's own place. Rules holds references to Own and to
 * the country file, so both must outlive it.
 */
#include "score/contact_points.h"

#include "score/wpx.h"

#include <QCoreApplication>

#include <cmath>

namespace score::points {
namespace {

// A zone as the exchange gives it ("05" and "5" alike); nothing outside 1..last.
std::optional<int> zoneOf(const QString& text, int last) {
    // Text that is no number, an empty copy and a zone out of range all end the same way, with no
    // zone.
    bool ok = false;
    const int z = text.trimmed().toInt(&ok);
    if (!ok || z < 1 || z > last) return std::nullopt;
    return z;
}

// North of the Polar Circle as RAEM counts it from whole degrees: north of 66° N.
bool beyondPolarCircle(LatLon p) {
    return p.lat > 66.0;
}

bool unset(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

Worth Rules::worth(const Seen& s) const {
    using contests::Points;
    if (!row) return {};
    switch (row->points) {
    case Points::CallLengthTimesWpm:
        // A call of six characters at 30 WPM is worth 180 points; a slash counts as a character
        // too.
        return {static_cast<long long>(s.call.size()) * s.wpm, {}};
    case Points::CqM:
        return cqm(s);
    case Points::Rdxc:
    case Points::Rdac:
        return rdxcOrRdac(s);
    case Points::Raem:
        return raem(s);
    case Points::RfCup:
        return rfCup(s);
    case Points::EurAsia:
        return eurasia(s);
    case Points::OneEachCallAMult:
        return {1, {QStringLiteral("call:") + s.call}};
    case Points::One:
        return {1, {}};
    case Points::CqWw:
        return cqWw(s);
    case Points::Wpx:
        return wpx(s);
    case Points::IaruHf:
        return iaruHf(s);
    case Points::Wag:
        return wag(s);
    }
    return {};
}

long long Rules::total(long long points, int mults, int qsos) const {
    using contests::Total;
    switch (row ? row->total : Total::PointsTimesMults) {
    case Total::Points:
        return points;
    // The bonus is worked in whole numbers, rounded to the nearest with halves up: 105 gives (1155
    // + 5) / 10 = 116, and 104 gives 1149 / 10 = 114.
    case Total::PolarBonus:
        // An entrant beyond the Polar Circle has the score multiplied by 1.1.
        return beyondPolarCircle(own.coordinates) ? (points * 11 + 5) / 10 : points;
    case Total::PointsPlus100Mults:
        return points + 100LL * mults;
    case Total::QsosTimesMults:
        return static_cast<long long>(qsos) * mults;
    case Total::PointsTimesMults:
        return points * mults;
    }
    return points * mults;
}

// The number is the entity's index in the loaded country file, not an official DXCC number, so
// these strings can be compared only within one loaded file.
QString Rules::countryMult(const Country& c) const {
    // Countries by the DXCC list: a WAE-only entity is the DXCC entity it lies in.
    return QStringLiteral("country:") + QString::number(c.dxcc);
}

Worth Rules::cqm(const Seen& s) const {
    // A maritime mobile lies in no country: its points, no multiplier.
    if (isMaritimeMobile(s.call)) return {3, {}};
    const std::optional<Country> c = countries.lookup(s.call);
    if (!c) return {};
    long long points = 3;
    // Russia is tested before the continents, because its stations would otherwise take the flat 2
    // points of Europe and Asia.
    if (isRussia(*c)) {
        const std::optional<QString> region = regionOfCall(s.call);
        const std::optional<FederalDistrict> fd = region ? federalDistrict(*region) : std::nullopt;
        // fd is checked for a value first: two empty optionals compare equal, so a call of unknown
        // region could otherwise pass for the operator's own district.
        points = fd && fd == own.district ? 1 : 2;
    } else if (c->continent == QLatin1String("EU") || c->continent == QLatin1String("AS")) {
        points = 2;
    }
    return {points, {countryMult(*c)}};
}

Worth Rules::rdxcOrRdac(const Seen& s) const {
    Worth w;
    const bool rdxc = row->points == contests::Points::Rdxc;
    if (rdxc && isMaritimeMobile(s.call)) {
        // R-DX-C gives a maritime mobile its own points and no country.
        w.points = 5;
    } else {
        const std::optional<Country> c = countries.lookup(s.call);
        if (!c) return {};
        const bool sameContinent = c->continent == own.continent;
        if (isRussia(*c))
            w.points = rdxc ? (sameContinent ? 2 : 5) : (sameContinent ? 1 : 2);
        else
            w.points = sameContinent ? 3 : 5;
        w.mults << countryMult(*c);
    }
    // The code sent in item 1 is a second multiplier beside the country. A serial number or an
    // empty copy adds none, but the points stand.
    if (!s.item1IsNumber && !s.item1.isEmpty())
        w.mults << (rdxc ? QStringLiteral("oblast:") : QStringLiteral("rda:")) + s.item1;
    return w;
}

Worth Rules::raem(const Seen& s) const {
    // Without readable coordinates there is no distance to count, so the contact earns nothing,
    // not even the fixed 50 points.
    const std::optional<LatLon> there = parseCoordinates(s.item2);
    if (!there) return {};
    double points = 50.0 + coordinatesDifference(own.coordinates, *there);
    if (beyondPolarCircle(*there)) points += 100.0;
    // The call is split at the slashes, so "RAEM/P" earns the bonus while a longer call that
    // merely contains these letters does not. The bonuses add up, and rounding comes after them.
    if (s.call.split(QChar('/')).contains(QLatin1String("RAEM"))) points += 300.0; // the memorial station
    return {std::llround(points), {}};
}

Worth Rules::rfCup(const Seen& s) const {
    // Only a locator of four characters counts here, and the distance runs from the centre of the
    // operator's own four-character square.
    const std::optional<LatLon> there = s.item2.size() == 4 ? locatorCentre(s.item2) : std::nullopt;
    if (!there) return {};
    const double km = distanceKm(own.square, *there);
    // Each step includes its upper limit: exactly 2000 km gives 35 points, anything above it up to
    // 3000 km gives 38.
    const long long points = km <= 2000   ? 35
                             : km <= 3000 ? 38
                             : km <= 4000 ? 42
                             : km <= 5000 ? 47
                             : km <= 6000 ? 52
                             : km <= 7000 ? 57
                                          : 62;
    return {points, {QStringLiteral("field:") + s.item2.left(2).toUpper()}};
}

Worth Rules::eurasia(const Seen& s) const {
    const std::optional<LatLon> there = s.item2.size() == 6 ? locatorCentre(s.item2) : std::nullopt;
    if (!there) return {};
    // The fraction of a kilometre is dropped, so 1234.9 km earns 1234 points.
    const auto km = static_cast<long long>(std::floor(distanceKm(own.subsquare, *there)));
    return {km, {QStringLiteral("square:") + s.item2.left(4).toUpper()}};
}

Worth Rules::cqWw(const Seen& s) const {
    Worth w;
    // The zone is taken before the call is looked up, so it still counts for a maritime mobile or
    // a call of unknown country, which return below with 0 points.
    if (const std::optional<int> z = zoneOf(s.item1, 40)) w.mults << QStringLiteral("cqzone:%1").arg(*z);
    if (isMaritimeMobile(s.call)) return w;
    const std::optional<Country> c = countries.lookup(s.call);
    if (!c || !own.country) return w;
    w.points = c->entity == own.country->entity ? 0 : c->continent == own.country->continent ? 1 : 3;
    w.mults << QStringLiteral("country:") + QString::number(c->entity);
    return w;
}

Worth Rules::wpx(const Seen& s) const {
    Worth w;
    const QString prefix = wpxPrefix(s.call);
    // The prefix needs no country: a call the country file does not know still brings its
    // multiplier, with 0 points.
    if (!prefix.isEmpty()) w.mults << QStringLiteral("prefix:") + prefix;
    const std::optional<Country> c = countries.lookup(s.call);
    if (c && own.country) w.points = c->continent == own.country->continent ? 1 : 3;
    return w;
}

Worth Rules::iaruHf(const Seen& s) const {
    Worth w;
    const std::optional<int> z = zoneOf(s.item1, 90);
    if (!z || !own.country) return w;
    w.mults << QStringLiteral("ituzone:%1").arg(*z);
    const std::optional<Country> c = countries.lookup(s.call);
    // The own zone is tested first and gives 1 point whatever the continent. A call without a
    // known country gets 5 in any other zone, as no shared continent can be shown.
    w.points = *z == own.country->ituZone ? 1 : c && c->continent == own.country->continent ? 3 : 5;
    return w;
}

Worth Rules::wag(const Seen& s) const {
    const QString dok = s.item1.trimmed().toUpper();
    Worth w{3, {}};
    // The test for an empty text must come first, since dok[0] is read after it. "F12" gives
    // "district:F"; "NM" or a code that starts with a digit leaves the 3 points without a
    // multiplier.
    if (!dok.isEmpty() && dok != QLatin1String("NM") && dok[0] >= QChar('A') && dok[0] <= QChar('Z'))
        w.mults << QStringLiteral("district:") + dok[0];
    return w;
}

bool readOwn(int mode, const Settings& st, const CountryFile& countries, Own& own) {
    // A mode that needs no setting succeeds at once and leaves own as it was passed in.
    const std::optional<Setting> setting = needs(mode).setting;
    if (!setting) return true;
    switch (*setting) {
    case Setting::District: {
        if (unset(st.district)) return false;
        // The first two characters of the district name its region, and the federal district and
        // the continent both follow from that.
        const QString region = st.district.left(2).toUpper();
        own.district = federalDistrict(region);
        own.continent = regionContinent(region).value_or(QString());
        return own.district.has_value();
    }
    case Setting::Coordinates: {
        const std::optional<LatLon> c = parseCoordinates(st.coordinates);
        if (!c) return false;
        own.coordinates = *c;
        return true;
    }
    case Setting::Locator: {
        // The full locator must have six characters. Its centre serves the eurasia rule, and the
        // centre of its first four characters serves rfCup, so both are kept.
        const std::optional<LatLon> sub = st.locator.size() == 6 ? locatorCentre(st.locator) : std::nullopt;
        const std::optional<LatLon> sq = locatorCentre(st.locator.left(4));
        if (!sub || !sq) return false;
        own.subsquare = *sub;
        own.square = *sq;
        return true;
    }
    case Setting::Call:
        // A call the country file does not know has no zone: the score waits for one it knows
        // (or for the file itself, when that is missing).
        own.country = countries.lookup(st.call);
        return own.country.has_value() || countries.empty();
    }
    return false;
}

} // namespace score::points
