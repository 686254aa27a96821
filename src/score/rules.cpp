/*
 * Scores a log twice with the same code, once as copied and once with only the right contacts.
 * Pass holds the running state (stations worked, multipliers seen, sums) and must get the contacts
 * in log order, because the first contact with a station is the one that scores. scoreLog runs
 * both passes over a whole log; RunningScore keeps them alive and feeds them each new contact.
 * When a needed setting or the country file is missing, neither runs the passes and each contact
 * gets zero points.
 */
#include "score/rules.h"

#include "score/contact_points.h"

#include <QCoreApplication>
#include <QSet>

#include <map>

namespace score {
namespace {

using points::Own;
using points::readOwn;
using points::Rules;
using points::Seen;
using points::Worth;

// One pass over the log, claimed or verified, that takes the contacts one at a time.
class Pass {
  public:
    explicit Pass(bool verified) : verified(verified) {}

    // The points the contact scores in this pass.
    long long add(const Rules& rules, int mode, const Contact& c) {
        // Returns before the call is put in worked, so a later right contact with the same station
        // still scores when verified, though it is a dupe in the claimed pass.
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
                // The kind is the text before the first colon, so a multiplier starting "country:"
                // counts under "country", once however often it is worked.
                ++byKind[m.section(QChar(':'), 0, 0)];
            }
        return w.points;
    }

    const std::map<QString, int>& kinds() const { return byKind; }

    Totals totals(const Rules& rules) const {
        // t carries no multipliers or score; they are worked out on a copy, so totals can be asked
        // for after any contact.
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
        return QCoreApplication::translate("mainForm", "Координаты");
    case Setting::Locator:
        return QCoreApplication::translate("mainForm", "QTH-Локатор");
    case Setting::Call:
        return QCoreApplication::translate("mainForm", "Позывной");
    }
    return {};
}

Needs needs(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    // A mode without a contest row needs nothing.
    if (!row) return {};
    return {row->scoreNeeds, row->needsCountryFile};
}

Score scoreLog(int mode, const Log& log, const Settings& settings, const CountryFile& countries) {
    Score result;
    const Needs n = needs(mode);
    Own own;
    if (!readOwn(mode, settings, countries, own)) result.missing = n.setting;
    if (n.countryFile && countries.empty()) result.countryFileMissing = true;
    // Sized before the early return, so the vectors match the log even when nothing can be scored.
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
    // Must stay above rules: members are initialised in this order, and rules is built from this
    // own, not from the constructor's parameter.
    Own own;
    Rules rules;
    Pass claimed{false}, verified{true};
};

RunningScore::RunningScore(int mode, const Settings& settings, const CountryFile& countries) : mode_(mode) {
    const Needs n = needs(mode);
    Own own;
    if (!readOwn(mode, settings, countries, own)) score_.missing = n.setting;
    if (n.countryFile && countries.empty()) score_.countryFileMissing = true;
    // Left null when the score is not ready, which is what add() tests.
    if (score_.ready()) passes_ = std::make_unique<Passes>(mode, own, countries);
}

// Defined here because unique_ptr needs the complete Passes to delete it.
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
