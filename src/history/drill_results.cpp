// The store's table of the drills' results.

#include "history/store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace history {

namespace {
// An absent value becomes a null QVariant of type double, which is bound as SQL NULL rather than
// as 0.
QVariant orNull(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}
std::optional<double> optional(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}
} // namespace

bool Store::addDrillResult(const DrillRecord& r) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(
        QStringLiteral("INSERT INTO drill_results (finished_utc, mode, mode_name, kind, threshold, spread, "
                       "reversals, contacts) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are bound by position, so their order must stay that of the column list in the
    // INSERT.
    for (const QVariant& v : {QVariant(r.finishedUtc.toUTC().toString(Qt::ISODateWithMs)), QVariant(r.mode),
                              QVariant(r.modeName), QVariant(r.kind), orNull(r.threshold), orNull(r.spread),
                              QVariant(r.reversals), QVariant(r.contacts)})
        q.addBindValue(v);
    if (q.exec()) return true;
    return fail(q.lastError().text());
}

std::vector<DrillRecord> Store::drillResults() {
    std::vector<DrillRecord> all;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The times are stored as UTC text of one fixed format, so sorting the text sorts by time; id
    // settles equal times.
    if (!q.exec(QStringLiteral(
            "SELECT finished_utc, mode, mode_name, kind, threshold, spread, reversals, contacts "
            "FROM drill_results ORDER BY finished_utc, id"))) {
        fail(q.lastError().text());
        // A failed query gives an empty vector, just as an empty table does; the error text passed
        // to fail() is what tells them apart.
        return all;
    }
    while (q.next()) {
        DrillRecord r;
        // The column numbers follow the SELECT list, so a change there must be carried through the
        // reads below.
        r.finishedUtc = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs).toUTC();
        r.mode = q.value(1).toInt();
        r.modeName = q.value(2).toString();
        r.kind = q.value(3).toString();
        r.threshold = optional(q.value(4));
        r.spread = optional(q.value(5));
        r.reversals = q.value(6).toInt();
        r.contacts = q.value(7).toInt();
        all.push_back(r);
    }
    return all;
}

} // namespace history
