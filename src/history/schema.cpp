#include "history/schema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace history {

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> steps = {
        {1,
         {
             // What the trainer keeps of itself between runs: whether history is on, the settings.
             QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
             // One row per session: the contacts of one mode, or of one timed run, from the first.
             QStringLiteral("CREATE TABLE sessions ("
                            "id INTEGER PRIMARY KEY,"
                            "started_utc TEXT NOT NULL,"
                            "ended_utc TEXT NOT NULL,"
                            "mode INTEGER NOT NULL,"
                            "mode_name TEXT NOT NULL,"
                            "level TEXT NOT NULL,"
                            "rx_speed TEXT NOT NULL,"
                            "tx_wpm INTEGER NOT NULL,"
                            "tx_pitch_hz INTEGER NOT NULL,"
                            "conditions TEXT NOT NULL,"
                            "station TEXT NOT NULL,"
                            "run_minutes REAL,"
                            "qsos INTEGER NOT NULL DEFAULT 0,"
                            "claimed INTEGER NOT NULL DEFAULT 0,"
                            "verified INTEGER NOT NULL DEFAULT 0,"
                            "accuracy REAL NOT NULL DEFAULT 0,"
                            "best_rate INTEGER NOT NULL DEFAULT 0,"
                            "right_wpm REAL NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE TABLE contacts ("
                            "id INTEGER PRIMARY KEY,"
                            "session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                            "number INTEGER NOT NULL,"
                            "logged_utc TEXT NOT NULL,"
                            "log_row TEXT NOT NULL,"
                            "call_sent TEXT NOT NULL,"
                            "call_copied TEXT NOT NULL,"
                            "item1_sent TEXT NOT NULL,"
                            "item1_copied TEXT NOT NULL,"
                            "item1_is_number INTEGER NOT NULL,"
                            "item2_sent TEXT NOT NULL,"
                            "item2_copied TEXT NOT NULL,"
                            "exchange_sent TEXT NOT NULL,"
                            "wpm INTEGER NOT NULL,"
                            "pitch_hz INTEGER NOT NULL,"
                            "strength INTEGER NOT NULL,"
                            "repeats INTEGER NOT NULL,"
                            "enter_delay_ms INTEGER NOT NULL)"),
         }},
        {2,
         {
             // Pile-up settings of a session, for when the band holds more than one caller;
             // NULL for sessions worked one station at a time.
             QStringLiteral("ALTER TABLE sessions ADD COLUMN pileup TEXT"),
             // The history window opens a session's log by its id.
             QStringLiteral("CREATE INDEX contacts_of_session ON contacts(session_id, number)"),
         }},
        {3,
         {
             // The history window lists the sessions newest first, a page at a time.
             QStringLiteral("CREATE INDEX sessions_by_start ON sessions(started_utc, id)"),
         }},
        {4,
         {
             // The drills' results: a threshold drill's threshold and spread (NULL when it found
             // none), the weak-character drill's with no threshold.
             QStringLiteral(
                 "CREATE TABLE drill_results (id INTEGER PRIMARY KEY, finished_utc TEXT NOT NULL, "
                 "mode INTEGER NOT NULL, mode_name TEXT NOT NULL, kind TEXT NOT NULL, threshold REAL, "
                 "spread REAL, reversals INTEGER NOT NULL, contacts INTEGER NOT NULL)"),
         }},
    };
    return steps;
}

int latestVersion() {
    return migrations().back().version;
}

// Works on a new file too, as SQLite reports user_version 0 until one is set. The query ends with
// the function, so no read is left open on the connection when migrate() goes on to begin or
// commit.
int schemaVersion(QSqlDatabase& db, QString* error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (error) *error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

bool migrate(QSqlDatabase& db, QString* error, int upTo) {
    if (upTo < 0) upTo = latestVersion();
    const int now = schemaVersion(db, error);
    if (now < 0) return false;
    if (now > latestVersion()) {
        if (error) *error = QCoreApplication::translate("history", "версия %1 новее этой программы").arg(now);
        return false;
    }
    for (const Migration& m : migrations()) {
        if (m.version <= now || m.version > upTo) continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            if (error) *error = q.lastError().text();
            return false;
        }
        // Another trainer may have brought the store up while this one waited for it.
        const int current = schemaVersion(db, error);
        bool ok = current >= 0;
        if (ok && current < m.version) {
            QStringList steps = m.statements;
            steps << QStringLiteral("PRAGMA user_version = %1").arg(m.version);
            for (const QString& s : steps) {
                if (!q.exec(s)) {
                    if (error) *error = q.lastError().text();
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        if (!q.exec(QStringLiteral("COMMIT"))) {
            if (error) *error = q.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

} // namespace history
