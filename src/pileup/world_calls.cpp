/*
 * Builds callbook records as text from two sources. worldRecords() groups the known calls by
 * continent, takes the list's length from the European ones and fills each weight's share;
 * wagRecords() reads the DOK file line by line and keeps the lines whose two fields pass the
 * character checks.
 */
#include "pileup/world_calls.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace pileup {
namespace {

bool callChar(QChar c) {
    return (c >= QChar('0') && c <= QChar('9')) || (c >= QChar('A') && c <= QChar('Z')) || c == QChar('/');
}

bool atSea(const QString& call) {
    return call.endsWith(QLatin1String("/MM")) || call.endsWith(QLatin1String("/AM"));
}

} // namespace

QStringList worldRecords(const RealCalls& calls, const score::CountryFile& countries, WorldRecord kind,
                         std::span<const ContinentWeight> weights) {
    // Each call with what follows it in its record, by continent.
    QHash<QString, QStringList> byContinent;
    for (const QString& call : calls.all()) {
        if (atSea(call)) continue;
        const std::optional<score::Country> c = countries.lookup(call);
        if (!c) continue;
        QString record = call;
        if (kind == WorldRecord::CqZone) record += QChar(';') + QString::number(c->cqZone);
        if (kind == WorldRecord::ItuZone) record += QChar(';') + QString::number(c->ituZone);
        byContinent[c->continent].append(record);
    }
    // The list's length: the European calls once each, at Europe's share.
    int europe = 0;
    for (const ContinentWeight& w : weights)
        if (QLatin1String(w.continent) == QLatin1String("EU")) europe = w.percent;
    // With 6000 European calls at 60 per cent the length is 10000, so a weight of 15 gives 1500
    // records. Without European calls or a weight for them it is 0 and the list comes out empty.
    const double length = europe > 0 ? byContinent.value(QStringLiteral("EU")).size() * 100.0 / europe : 0.0;
    QStringList out;
    for (const ContinentWeight& w : weights) {
        const QStringList& these = byContinent[QString::fromLatin1(w.continent)];
        if (these.isEmpty()) continue;
        // From 3000 calls, 1500 records take every second one; from 1000, they take all once and
        // the first 500 again.
        const auto n = static_cast<qsizetype>(std::lround(length * w.percent / 100.0));
        // n records spread evenly over the continent's calls: thinned out, or each repeated.
        for (qsizetype i = 0; i < n; ++i)
            out.append(these[n <= these.size() ? i * these.size() / n : i % these.size()]);
    }
    return out;
}

QStringList wagRecords(const QByteArray& text) {
    QStringList out;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed().toUpper();
        if (line.isEmpty() || line.startsWith(QChar('#'))) continue;
        const QString call = line.section(QChar(','), 0, 0).trimmed();
        QString dok = line.section(QChar(','), 1, 1).trimmed();
        if (call.isEmpty() || !std::all_of(call.begin(), call.end(), callChar)) continue;
        // This comes before the tests below, since dok[0] needs a character to look at.
        if (dok.isEmpty()) dok = QStringLiteral("NM");
        // callChar lets "/" through for the sake of calls, so a DOK needs its own test against it.
        if (dok[0].isDigit() || !std::all_of(dok.begin(), dok.end(), callChar) || dok.contains(QChar('/')))
            continue;
        out.append(call + QChar(';') + dok);
    }
    return out;
}

} // namespace pileup
