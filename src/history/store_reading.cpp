// The store's reading: the sessions (whole, newest first a page at a time, or read a part at a
// time), the counts, and the contacts of sessions or of the whole history row by row.

#include "history/store.h"
#include "history/store_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace history {

using namespace row;

// An empty list can mean an empty store or a failed query. Sessions begun at the same millisecond
// are ordered by id, so the order is the same at each call.
std::vector<Session> Store::sessions() {
    std::vector<Session> out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM sessions ORDER BY started_utc, id").arg(sessionColumns()))) {
        fail(q.lastError().text());
        return out;
    }
    while (q.next())
        out.push_back(sessionOf(q));
    return out;
}

// A failed count gives -1, so that it is not taken for an empty table, which gives 0.
long long Store::sessionCount() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sessions")) || !q.next()) {
        fail(q.lastError().text());
        return -1;
    }
    return q.value(0).toLongLong();
}

long long Store::contactCount() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT count(*) FROM contacts")) || !q.next()) {
        fail(q.lastError().text());
        return -1;
    }
    return q.value(0).toLongLong();
}

// Pages by key rather than by offset, so a session added between two calls neither repeats nor
// skips a row. The pair compared is the pair sorted by: with sessions (10:00, id 4), (10:00, id 5)
// and (09:00, id 6) and most 1, the calls give 5, then 4, then 6. Comparing the time alone would
// lose 4.
std::vector<Session> Store::newestSessions(int most, const Session* after) {
    std::vector<Session> out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM sessions %2 ORDER BY started_utc DESC, id DESC LIMIT ?")
                  .arg(lightSessionColumns(),
                       after ? QStringLiteral("WHERE (started_utc, id) < (?, ?)") : QString()));
    // The values are bound by position: the time and id of the WHERE come before the LIMIT.
    // Without `after` the LIMIT holds the only placeholder.
    if (after) {
        q.addBindValue(utcText(after->startedUtc));
        q.addBindValue(after->id);
    }
    q.addBindValue(most);
    if (!q.exec()) {
        fail(q.lastError().text());
        return out;
    }
    while (q.next())
        out.push_back(sessionOf(q));
    return out;
}

std::optional<Session> Store::session(long long id) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT %1 FROM sessions WHERE id = ?").arg(sessionColumns()));
    q.addBindValue(id);
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    // An unknown id also gives nullopt, but without going through fail().
    if (!q.next()) return std::nullopt;
    return sessionOf(q);
}

struct Store::SessionReader::Query {
    QSqlQuery q;
    bool done = false;
};

// Defined here, where Query is a complete type, as the unique_ptr that deletes it needs.
Store::SessionReader::~SessionReader() = default;

// A false return may still have appended rows, so the caller must use `out` before it stops: with
// 5 sessions and most 2, the calls append 2 and 2 (true), then 1 (false). With 4 sessions the
// third call appends none.
bool Store::SessionReader::read(std::vector<Session>& out, int most) {
    if (q_->done) return false;
    for (int n = 0; n < most; ++n) {
        if (!q_->q.next()) {
            // next() is false both at the end of the rows and on an error; only lastError() tells
            // them apart.
            if (q_->q.lastError().isValid()) error_ = q_->q.lastError().text();
            q_->done = true;
            // Ends the statement at once rather than with the reader, so that it no longer holds
            // its read of the database.
            q_->q.finish();
            return false;
        }
        out.push_back(sessionOf(q_->q));
    }
    return true;
}

std::unique_ptr<Store::SessionReader> Store::readSessions() {
    auto r = std::unique_ptr<SessionReader>(new SessionReader);
    r->q_ = std::make_unique<SessionReader::Query>();
    r->q_->q = QSqlQuery(QSqlDatabase::database(connection_, false));
    r->q_->q.setForwardOnly(true);
    if (!r->q_->q.exec(
            QStringLiteral("SELECT %1 FROM sessions ORDER BY started_utc, id").arg(lightSessionColumns()))) {
        // The failure is kept in the reader, not the store: the first read() returns false and the
        // reader's error() says why.
        r->error_ = r->q_->q.lastError().text();
        r->q_->done = true;
    }
    return r;
}

std::vector<Contact> Store::contacts(long long sessionId) {
    auto all = contactsOf({sessionId});
    // A session with no contacts has no entry in the map; the [] makes an empty one to return.
    return std::move(all[sessionId]);
}

// A session without contacts is missing from the result, and an id given twice still yields its
// contacts once. The ids are joined into the SQL as plain decimal numbers, so they need no
// quoting.
std::map<long long, std::vector<Contact>> Store::contactsOf(const std::vector<long long>& sessionIds) {
    std::map<long long, std::vector<Contact>> out;
    if (sessionIds.empty()) return out;
    QStringList ids;
    for (long long id : sessionIds)
        ids << QString::number(id);
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM contacts WHERE session_id IN (%2) ORDER BY session_id, id")
                    .arg(contactColumns(), ids.join(QChar(','))))) {
        fail(q.lastError().text());
        return out;
    }
    while (q.next())
        out[q.value(0).toLongLong()].push_back(contactOf(q));
    return out;
}

// Being stopped by f counts as success. The query stays open while f runs, so a slow f prolongs
// the read.
bool Store::eachContact(const std::function<bool(long long, const Contact&)>& f) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM contacts ORDER BY session_id, id").arg(contactColumns())))
        return fail(q.lastError().text());
    while (q.next())
        if (!f(q.value(0).toLongLong(), contactOf(q))) break;
    if (q.lastError().isValid()) return fail(q.lastError().text());
    return true;
}

} // namespace history
