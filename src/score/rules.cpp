#include "score/rules.h"

#include "score/geo.h"
#include "score/russia.h"
#include "score/wpx.h"

#include <QSet>

#include <cmath>
#include <map>

namespace score {
namespace {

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

// A zone as the exchange gives it ("05" and "5" alike); nothing outside 1..last.
std::optional<int> zoneOf(const QString& text, int last) {
    bool ok = false;
    const int z = text.trimmed().toInt(&ok);
    if (!ok || z < 1 || z > last) return std::nullopt;
    return z;
}

// North of the Polar Circle as RAEM counts it from whole degrees: north of 66° N.
bool beyondPolarCircle(LatLon p) {
    return p.lat > 66.0;
}

class Rules {
  public:
    Rules(int mode, const Own& own, const CountryFile& countries)
        : row(contests::byMode(mode)), own(own), countries(countries) {}

    Worth worth(const Seen& s) const {
        using contests::Points;
        if (!row) return {};
        switch (row->points) {
        case Points::CallLengthTimesWpm:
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

    long long total(long long points, int mults, int qsos) const {
        using contests::Total;
        switch (row ? row->total : Total::PointsTimesMults) {
        case Total::Points:
            return points;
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

  private:
    QString countryMult(const Country& c) const {
        // Countries by the DXCC list: a WAE-only entity is the DXCC entity it lies in.
        return QStringLiteral("country:") + QString::number(c.dxcc);
    }

    Worth cqm(const Seen& s) const {
        // A maritime mobile lies in no country: its points, no multiplier.
        if (isMaritimeMobile(s.call)) return {3, {}};
        const std::optional<Country> c = countries.lookup(s.call);
        if (!c) return {};
        long long points = 3;
        if (isRussia(*c)) {
            const std::optional<QString> region = regionOfCall(s.call);
            const std::optional<FederalDistrict> fd = region ? federalDistrict(*region) : std::nullopt;
            points = fd && fd == own.district ? 1 : 2;
        } else if (c->continent == QLatin1String("EU") || c->continent == QLatin1String("AS")) {
            points = 2;
        }
        return {points, {countryMult(*c)}};
    }

    Worth rdxcOrRdac(const Seen& s) const {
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
        if (!s.item1IsNumber && !s.item1.isEmpty())
            w.mults << (rdxc ? QStringLiteral("oblast:") : QStringLiteral("rda:")) + s.item1;
        return w;
    }

    Worth raem(const Seen& s) const {
        const std::optional<LatLon> there = parseCoordinates(s.item2);
        if (!there) return {};
        double points = 50.0 + coordinatesDifference(own.coordinates, *there);
        if (beyondPolarCircle(*there)) points += 100.0;
        if (s.call.split(QChar('/')).contains(QLatin1String("RAEM"))) points += 300.0; // the memorial station
        return {std::llround(points), {}};
    }

    Worth rfCup(const Seen& s) const {
        const std::optional<LatLon> there = s.item2.size() == 4 ? locatorCentre(s.item2) : std::nullopt;
        if (!there) return {};
        const double km = distanceKm(own.square, *there);
        const long long points = km <= 2000   ? 35
                                 : km <= 3000 ? 38
                                 : km <= 4000 ? 42
                                 : km <= 5000 ? 47
                                 : km <= 6000 ? 52
                                 : km <= 7000 ? 57
                                              : 62;
        return {points, {QStringLiteral("field:") + s.item2.left(2).toUpper()}};
    }

    Worth eurasia(const Seen& s) const {
        const std::optional<LatLon> there = s.item2.size() == 6 ? locatorCentre(s.item2) : std::nullopt;
        if (!there) return {};
        const auto km = static_cast<long long>(std::floor(distanceKm(own.subsquare, *there)));
        return {km, {QStringLiteral("square:") + s.item2.left(4).toUpper()}};
    }

    // CQ WW: 3 points with another continent, 1 with another country of the operator's own, 0
    // with the own country (a multiplier all the same). Multipliers: CQ zones and countries by
    // the DXCC and WAE lists (a WAE-only entity such as Sicily counts apart from Italy); a
    // maritime mobile is a zone alone.
    Worth cqWw(const Seen& s) const {
        Worth w;
        if (const std::optional<int> z = zoneOf(s.item1, 40)) w.mults << QStringLiteral("cqzone:%1").arg(*z);
        if (isMaritimeMobile(s.call)) return w;
        const std::optional<Country> c = countries.lookup(s.call);
        if (!c || !own.country) return w;
        w.points = c->entity == own.country->entity ? 0 : c->continent == own.country->continent ? 1 : 3;
        w.mults << QStringLiteral("country:") + QString::number(c->entity);
        return w;
    }

    // CQ WPX on 20 m: 3 points with another continent, 1 on the operator's own continent, the
    // own country included. Multipliers: WPX prefixes, each once.
    Worth wpx(const Seen& s) const {
        Worth w;
        const QString prefix = wpxPrefix(s.call);
        if (!prefix.isEmpty()) w.mults << QStringLiteral("prefix:") + prefix;
        const std::optional<Country> c = countries.lookup(s.call);
        if (c && own.country) w.points = c->continent == own.country->continent ? 1 : 3;
        return w;
    }

    // IARU HF: 1 point in the operator's own ITU zone, 3 in another zone of the own continent,
    // 5 on another continent. Multipliers: ITU zones.
    Worth iaruHf(const Seen& s) const {
        Worth w;
        const std::optional<int> z = zoneOf(s.item1, 90);
        if (!z || !own.country) return w;
        w.mults << QStringLiteral("ituzone:%1").arg(*z);
        const std::optional<Country> c = countries.lookup(s.call);
        w.points = *z == own.country->ituZone ? 1 : c && c->continent == own.country->continent ? 3 : 5;
        return w;
    }

    // WAG from outside Germany: 3 points a contact. Multipliers: the German districts, the
    // first letter of the DOK (a special DOK's too); "NM", a non-member, is none.
    Worth wag(const Seen& s) const {
        const QString dok = s.item1.trimmed().toUpper();
        Worth w{3, {}};
        if (!dok.isEmpty() && dok != QLatin1String("NM") && dok[0] >= QChar('A') && dok[0] <= QChar('Z'))
            w.mults << QStringLiteral("district:") + dok[0];
        return w;
    }

    const contests::Contest* row;
    const Own& own;
    const CountryFile& countries;
};

bool unset(const QString& s) {
    return s.trimmed().isEmpty();
}

// Reads the setting the mode needs; false when it is unset or cannot be read.
bool readOwn(int mode, const Settings& st, const CountryFile& countries, Own& own) {
    const std::optional<Setting> setting = needs(mode).setting;
    if (!setting) return true;
    switch (*setting) {
    case Setting::District: {
        if (unset(st.district)) return false;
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

// One pass over the log, claimed or verified, that takes the contacts one at a time.
class Pass {
  public:
    explicit Pass(bool verified) : verified(verified) {}

    // The points the contact scores in this pass.
    long long add(const Rules& rules, int mode, const Contact& c) {
        if (verified && !allRight(mode, c)) return 0;
        // The log holds the station's own call (a contact is logged only after an exactly right
        // call; callCopied is the operator's first try), and the exchange as copied.
        const Seen s = verified ? Seen{c.callSent, c.item1Sent, c.item2Sent, c.item1IsNumber, c.wpm}
                                : Seen{c.callSent, c.item1Copied, c.item2Copied, c.item1IsNumber, c.wpm};
        if (worked.contains(s.call)) {
            ++t.dupes;
            return 0;
        }
        worked.insert(s.call);
        const Worth w = rules.worth(s);
        ++t.qsos;
        t.points += w.points;
        for (const QString& m : w.mults)
            if (!mults.contains(m)) {
                mults.insert(m);
                ++byKind[m.section(QChar(':'), 0, 0)];
            }
        return w.points;
    }

    const std::map<QString, int>& kinds() const { return byKind; }

    Totals totals(const Rules& rules) const {
        Totals done = t;
        done.mults = static_cast<int>(mults.size());
        done.score = rules.total(done.points, done.mults, done.qsos);
        return done;
    }

  private:
    bool verified;
    Totals t;
    QSet<QString> worked, mults;
    std::map<QString, int> byKind;
};

Totals count(const Rules& rules, const Log& log, bool verified, int mode, std::vector<long long>& perContact,
             std::map<QString, int>* kinds = nullptr) {
    Pass pass(verified);
    perContact.assign(log.size(), 0);
    for (std::size_t i = 0; i < log.size(); ++i)
        perContact[i] = pass.add(rules, mode, log[i]);
    if (kinds) *kinds = pass.kinds();
    return pass.totals(rules);
}

} // namespace

QString settingName(Setting s) {
    switch (s) {
    case Setting::District:
        return QStringLiteral("RDA");
    case Setting::Coordinates:
        return QStringLiteral("Координаты");
    case Setting::Locator:
        return QStringLiteral("QTH-Локатор");
    case Setting::Call:
        return QStringLiteral("Позывной");
    }
    return {};
}

Needs needs(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    if (!row) return {};
    return {row->scoreNeeds, row->needsCountryFile};
}

Score scoreLog(int mode, const Log& log, const Settings& settings, const CountryFile& countries) {
    Score result;
    const Needs n = needs(mode);
    Own own;
    if (!readOwn(mode, settings, countries, own)) result.missing = n.setting;
    if (n.countryFile && countries.empty()) result.countryFileMissing = true;
    result.claimedPoints.assign(log.size(), 0);
    result.verifiedPoints.assign(log.size(), 0);
    if (!result.ready()) return result;
    const Rules rules(mode, own, countries);
    result.claimed = count(rules, log, false, mode, result.claimedPoints, &result.claimedMultsByKind);
    result.verified = count(rules, log, true, mode, result.verifiedPoints);
    return result;
}

struct RunningScore::Passes {
    Passes(int mode, const Own& own, const CountryFile& countries)
        : own(own), rules(mode, this->own, countries) {}
    Own own;
    Rules rules;
    Pass claimed{false}, verified{true};
};

RunningScore::RunningScore(int mode, const Settings& settings, const CountryFile& countries) : mode_(mode) {
    const Needs n = needs(mode);
    Own own;
    if (!readOwn(mode, settings, countries, own)) score_.missing = n.setting;
    if (n.countryFile && countries.empty()) score_.countryFileMissing = true;
    if (score_.ready()) passes_ = std::make_unique<Passes>(mode, own, countries);
}

RunningScore::~RunningScore() = default;

void RunningScore::add(const Contact& c) {
    if (!passes_) {
        score_.claimedPoints.push_back(0);
        score_.verifiedPoints.push_back(0);
        return;
    }
    score_.claimedPoints.push_back(passes_->claimed.add(passes_->rules, mode_, c));
    score_.verifiedPoints.push_back(passes_->verified.add(passes_->rules, mode_, c));
    score_.claimed = passes_->claimed.totals(passes_->rules);
    score_.claimedMultsByKind = passes_->claimed.kinds();
    score_.verified = passes_->verified.totals(passes_->rules);
}

} // namespace score
