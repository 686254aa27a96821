/*
 * Writes sessions and their contacts as CSV, one row per contact with the session's cells repeated
 * in front. sessionCells() and row() build the cells for both the in-memory historyCsv() and the
 * streamed exportHistoryCsv(), so both give rows of the same shape. The header is built separately
 * and has to keep the same column order.
 */
#include "history/history_csv.h"

#include "history/conditions_text.h"
#include "history/store.h"
#include "logbook/checked_file.h"
#include "logbook/csv_writer.h"
#include "score/contact.h"

#include <unordered_map>

namespace history {

namespace {

QString utc(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The session's cells, the same in each of its rows.
QStringList sessionCells(const Session& s) {
    // The stored conditions text is parsed and listed again, so a session whose text lacks some
    // settings still fills every condition column, with defaults. A session without run minutes
    // gets an empty cell, which keeps the later columns in place.
    return QStringList{QString::number(s.id),
                       utc(s.startedUtc),
                       s.modeName,
                       s.level,
                       s.rxSpeed,
                       QString::number(s.txWpm),
                       QString::number(s.txPitchHz),
                       s.runMinutes ? QString::number(*s.runMinutes) : QString()} +
           conditionsValues(conditionsOf(s.conditions));
}

// Takes the session's cells ready made, so a caller with many contacts of one session builds them
// once. The mode is needed to judge whether the contact is all right, and a negative enter delay
// is written as an empty cell.
QByteArray row(const QStringList& session, int mode, const Contact& c) {
    const score::Contact& k = c.contact;
    return logbook::csvRow(session +
                           QStringList{QString::number(k.number), utc(k.loggedUtc), k.callSent, k.callCopied,
                                       k.item1Sent, k.item1Copied, k.item2Sent, k.item2Copied, k.exchangeSent,
                                       QString::number(k.wpm), QString::number(c.pitchHz),
                                       QString::number(c.strength), QString::number(k.repeats),
                                       k.enterDelayMs >= 0 ? QString::number(k.enterDelayMs) : QString(),
                                       score::allRight(mode, k) ? QStringLiteral("1") : QStringLiteral("0")})
        .toUtf8();
}

} // namespace

// The names line up with sessionCells() and row() by position alone: 8 session columns, the
// conditions, then 15 contact columns. A column added in one place must be added at the same spot
// in the other.
QByteArray historyCsvHeader() {
    return logbook::csvRow(
               QStringList{QStringLiteral("Session"), QStringLiteral("Session start UTC"),
                           QStringLiteral("Mode"), QStringLiteral("Level"), QStringLiteral("RX speed"),
                           QStringLiteral("Own WPM"), QStringLiteral("Own pitch"),
                           QStringLiteral("Run minutes")} +
               conditionsNames() +
               QStringList{QStringLiteral("Num"), QStringLiteral("Time UTC"), QStringLiteral("Call sent"),
                           QStringLiteral("Call copied"), QStringLiteral("Sent 1"),
                           QStringLiteral("Copied 1"), QStringLiteral("Sent 2"), QStringLiteral("Copied 2"),
                           QStringLiteral("Own exchange"), QStringLiteral("WPM"), QStringLiteral("Pitch"),
                           QStringLiteral("Strength"), QStringLiteral("Repeats"), QStringLiteral("Enter ms"),
                           QStringLiteral("All right")})
        .toUtf8();
}

QByteArray historyCsvRow(const Session& s, const Contact& c) {
    return row(sessionCells(s), s.mode, c);
}

QByteArray historyCsv(const std::vector<Session>& sessions,
                      const std::map<long long, std::vector<Contact>>& contacts) {
    QByteArray out = historyCsvHeader();
    for (const Session& s : sessions) {
        const auto it = contacts.find(s.id);
        // A session with no entry in the map adds no row.
        if (it == contacts.end()) continue;
        const QStringList cells = sessionCells(s);
        for (const Contact& c : it->second)
            out += row(cells, s.mode, c);
    }
    return out;
}

QString exportHistoryCsv(Store& store, const std::vector<Session>& sessions, const QString& path,
                         const std::function<bool(long long)>& progress) {
    // Holds what each row needs from its session, since the store hands over only a session id
    // with the contact. The pointer leads into the caller's `sessions`, which must stay unchanged
    // during the export.
    struct Known {
        const Session* session;
        QStringList cells;
    };
    std::unordered_map<long long, Known> known;
    for (const Session& s : sessions)
        known.emplace(s.id, Known{&s, sessionCells(s)});

    logbook::CheckedFile out(path);
    if (!out.open()) return out.error();
    // The header travels in the first batch, so an export without contacts still writes it.
    QByteArray batch = historyCsvHeader();
    long long rows = 0;
    int inBatch = 0;
    bool stopped = false;
    const bool read = store.eachContact([&](long long sessionId, const Contact& c) {
        const auto it = known.find(sessionId);
        if (it == known.end()) return true; // a session begun after the window read the list
        batch += row(it->second.cells, it->second.session->mode, c);
        ++rows;
        // With 4500 rows the batches go out after rows 2000 and 4000, and the last 500 are written
        // after the loop. Rows skipped above are not counted.
        if (++inBatch < historyCsvBatch) return true;
        inBatch = 0;
        if (!out.write(batch)) return false;
        batch.clear();
        if (progress && !progress(rows)) {
            stopped = true;
            return false;
        }
        return true;
    });
    // Tested before `read`, so that a cancel is reported as one whatever eachContact() returns
    // after being stopped. Leaving here skips commit(), which is what keeps the old file.
    if (stopped) return QStringLiteral("cancelled");
    if (!read) return store.error();
    if (!out.write(batch) || !out.commit()) return out.error();
    // The file is already committed, so the answer to this last call no longer matters.
    if (progress) progress(rows);
    return QString();
}

} // namespace history
