/*
 * Runs one drill from its settings to its result. Each logged contact feeds either a staircase,
 * whose level sets the speed or strength of the next station, or the counts per character, from
 * which the aim of the weak-character draw is renewed. The kind in the settings picks the path and
 * no method changes it. Only logged moves the drill on; the questions about the next station, the
 * caption and the result read what it left.
 */
#include "drills/drill.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace drills {

namespace {
// An aimed character counts as brought down once it has been sent this many times in the drill
// and miscopied at most kDownRate of them.
constexpr int kDownAfter = 5;
constexpr double kDownRate = 0.1;

// Fixed notation with a decimal point whatever the locale, so a number never brings an extra comma
// into the CSV.
QString number(double v, int decimals = 1) {
    return QString::number(v, 'f', decimals);
}
} // namespace

StaircaseRule speedRule() {
    StaircaseRule r;
    r.harder = +1;
    r.lowest = 10;
    r.highest = 60;
    return r;
}

// The sign is the reverse of speedRule's: a weaker signal is the harder one, so right copies lead
// the level down.
StaircaseRule snrRule() {
    StaircaseRule r;
    r.harder = -1;
    r.lowest = -10;
    r.highest = 40;
    return r;
}

bool copiedRight(int mode, const score::Contact& c) {
    return c.callRight() && score::allRight(mode, c);
}

// stairs_ is built for every kind; in the weak-character drill it gets the speed rule but no
// contacts.
Drill::Drill(Settings settings, int mode, const std::vector<score::CharRow>& before, QDateTime startedUtc)
    : settings_(settings), mode_(mode), started_(std::move(startedUtc)),
      stairs_(settings.kind == Kind::Snr ? snrRule() : speedRule(),
              settings.kind == Kind::Snr ? settings.startSnrDb : settings.startWpm),
      weak_(QString()) {
    for (const score::CharRow& r : before) {
        CharRates& c = rates_[r.ch];
        c.ch = r.ch;
        c.sentBefore = r.sent;
        // 20 sent and 17 right give 3 wrong. The counts from before stay apart from those of the
        // drill, so that the result can show both rates.
        c.wrongBefore = r.sent - r.right;
    }
    if (settings_.kind == Kind::WeakCharacters) {
        const QString aimed = aimAt(before);
        for (const QChar c : aimed)
            aimedEver_.push_back(c);
        weak_ = WeakDraw(aimed);
    }
}

std::optional<int> Drill::stationWpm() const {
    if (settings_.kind == Kind::Speed) return static_cast<int>(std::lround(stairs_.level()));
    return settings_.fixedWpm;
}

std::optional<double> Drill::stationSnrDb() const {
    if (settings_.kind == Kind::Snr) return stairs_.level();
    return std::nullopt;
}

// The pointer leads into the drill itself: it must not outlive it, and the draw behind it may
// change with the next logged contact.
const WeakDraw* Drill::weakDraw() const {
    return settings_.kind == Kind::WeakCharacters ? &weak_ : nullptr;
}

void Drill::logged(int mode, const score::Contact& c) {
    ++contacts_;
    if (settings_.kind != Kind::WeakCharacters) {
        stairs_.record(copiedRight(mode, c));
        return;
    }
    // A fresh tally for this contact alone; adding a running one to rates_ would count earlier
    // contacts again.
    score::CharTally tally;
    tally.add(mode, c);
    for (const score::CharRow& r : tally.table()) {
        CharRates& rates = rates_[r.ch];
        rates.ch = r.ch;
        rates.sentDuring += r.sent;
        rates.wrongDuring += r.sent - r.right;
    }
    aimAgain();
}

// The characters brought down leave the aim; with none left, the worst of the rest come in.
void Drill::aimAgain() {
    QString aimed;
    for (const QChar c : weak_.aimed()) {
        const CharRates& r = rates_[c];
        // One miss in 5 is 0.2 and keeps the character aimed; one in 10 is exactly 0.1 and lets it
        // go. Fewer than 5 sent keeps it whatever the rate.
        if (r.sentDuring < kDownAfter || r.during() > kDownRate) aimed.append(c);
    }
    if (aimed.isEmpty()) {
        std::vector<score::CharRow> rows;
        for (const auto& [ch, r] : rates_) {
            // A character aimed at once is not picked again, even if it is miscopied later.
            if (std::find(aimedEver_.begin(), aimedEver_.end(), ch) != aimedEver_.end()) continue;
            score::CharRow row;
            row.ch = ch;
            row.sent = r.sentBefore + r.sentDuring;
            // 20 sent and 3 wrong before, 10 sent and 1 wrong during, make 30 sent and 26 right.
            row.right = row.sent - r.wrongBefore - r.wrongDuring;
            rows.push_back(row);
        }
        aimed = aimAt(rows);
        for (const QChar c : aimed)
            aimedEver_.push_back(c);
    }
    // An unchanged aim keeps its draw; the loop above preserves the order of the characters, so
    // the texts compare equal.
    if (aimed != weak_.aimed()) weak_ = WeakDraw(aimed);
}

bool Drill::over() const {
    return contacts_ >= settings_.length;
}

// Can be asked before the drill is over. The weak-character drill leaves trials and estimate
// empty, the threshold drills leave characters empty.
Result Drill::result() const {
    Result r;
    r.kind = settings_.kind;
    r.mode = mode_;
    r.startedUtc = started_;
    r.contacts = contacts_;
    if (settings_.kind != Kind::WeakCharacters) {
        r.trials = stairs_.trials();
        r.estimate = stairs_.threshold();
    }
    // at() throws for a missing key, so a character put into aimedEver_ must have its entry in
    // rates_.
    for (const QChar c : aimedEver_)
        r.characters.push_back(rates_.at(c));
    return r;
}

QString kindName(Kind k) {
    switch (k) {
    case Kind::Speed:
        return QCoreApplication::translate("Drills", "Порог скорости");
    case Kind::Snr:
        return QCoreApplication::translate("Drills", "Порог по шуму");
    case Kind::WeakCharacters:
        return QCoreApplication::translate("Drills", "Слабые знаки");
    }
    return QString();
}

QString Drill::caption() const {
    switch (settings_.kind) {
    case Kind::Speed:
        // stationWpm returns a value for every kind, so it is dereferenced without a test.
        return QCoreApplication::translate("Drills", "%1 WPM · развороты: %2")
            .arg(*stationWpm())
            .arg(stairs_.reversals());
    case Kind::Snr:
        return QCoreApplication::translate("Drills", "%1 dB · развороты: %2")
            .arg(number(stairs_.level()))
            .arg(stairs_.reversals());
    case Kind::WeakCharacters: {
        QStringList chars;
        for (const QChar c : weak_.aimed())
            chars << QString(c);
        return QCoreApplication::translate("Drills", "знаки: %1").arg(chars.join(u' '));
    }
    }
    return QString();
}

// The kind decides the columns. Rates get three decimals, so one wrong of 8 is written 0.125.
QString resultCsv(const Result& r) {
    QString out;
    if (r.kind == Kind::WeakCharacters) {
        out += QStringLiteral("char,sent_before,error_rate_before,sent_during,error_rate_during\n");
        for (const CharRates& c : r.characters)
            out += QStringLiteral("%1,%2,%3,%4,%5\n")
                       .arg(c.ch)
                       .arg(c.sentBefore)
                       .arg(number(c.before(), 3))
                       .arg(c.sentDuring)
                       .arg(number(c.during(), 3));
        return out;
    }
    const QString unit = r.kind == Kind::Snr ? QStringLiteral("snr_db") : QStringLiteral("wpm");
    out += QStringLiteral("contact,%1,right,reversal\n").arg(unit);
    for (std::size_t i = 0; i < r.trials.size(); ++i) {
        const Trial& t = r.trials[i];
        out += QStringLiteral("%1,%2,%3,%4\n")
                   .arg(i + 1)
                   .arg(number(t.level))
                   .arg(t.right ? 1 : 0)
                   .arg(t.reversal ? 1 : 0);
    }
    // This closing line does not follow the header's columns: it holds name and value pairs, as in
    // "threshold,24.50,spread,1.20", and is left out when there is no estimate.
    if (r.estimate)
        out += QStringLiteral("threshold,%1,spread,%2\n")
                   .arg(number(r.estimate->level, 2), number(r.estimate->spread, 2));
    return out;
}

} // namespace drills
