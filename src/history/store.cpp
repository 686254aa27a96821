// The store's file and its writes: opening and checking it, the schema brought up to date, the
// settings, a session and a contact written, the history cleared. The reading is in
// store_reading.cpp, the rows' columns and values in store_rows.cpp.

#include "history/store.h"

#include "history/schema.h"
#include "history/store_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

namespace history {

using namespace row;

namespace {

// Qt keeps connections in one registry for the whole process, looked up by name, so two stores
// sharing a name would share a connection. The atomic counter keeps the names distinct even when
// stores are made in several threads.
QString newConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("dashwell-history-%1").arg(++counter);
}

} // namespace

QString Store::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Store::fileName() {
    return QStringLiteral("history.sqlite");
}

// SQLite may keep these companions beside the database: -wal and -shm in WAL mode, -journal with a
// rollback journal. Whoever deletes the store has to delete the whole list, as Recorder does; some
// of the files may not exist.
QStringList Store::filesOf(const QString& path) {
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

// Touches neither the disk nor Qt's registry; the connection is registered in inspect.
Store::Store(const QString& path, int busyTimeoutMs)
    : path_(path), connection_(newConnectionName()), busyTimeoutMs_(busyTimeoutMs) {}

Store::~Store() {
    {
        // The handle lives in its own block because removeDatabase expects no QSqlDatabase copy to
        // be left in use. The false argument keeps the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

// Returns false so that a caller can record the reason and leave in one statement. A later success
// in exec does not clear the text, so error() is meaningful right after a failure.
bool Store::fail(const QString& what) {
    error_ = what;
    return false;
}

bool Store::exec(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (q.exec(sql)) return true;
    return fail(q.lastError().text());
}

// The && matters: a file refused by inspect never reaches prepare, which is where the journal mode
// and the schema are changed.
bool Store::open(bool create, bool check) {
    return inspect(create, check) && prepare();
}

// Both flags drop first, so a repeated inspection that fails leaves the store neither readable nor
// open. With create, a missing file or one at version 0 is accepted; without it both are refused.
bool Store::inspect(bool create, bool check) {
    open_ = false;
    readable_ = false;
    const QFileInfo file(path_);
    if (!file.exists()) {
        if (!create) return fail(QStringLiteral("файла нет"));
        // SQLite creates a missing file but not its folders.
        if (!QDir().mkpath(file.absolutePath()))
            return fail(QStringLiteral("папку %1 не создать").arg(file.absolutePath()));
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("нет драйвера SQLite для Qt (libqt6sql6-sqlite)"));
    // A second inspection takes the registered connection again, since addDatabase under a name in
    // use would replace it.
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // Connect options count only when the connection is opened, so they are set before open().
    // With 2000, a statement that meets another program's lock retries for up to two seconds
    // before it fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    if (!db.isOpen() && !db.open()) return fail(db.lastError().text());
    // Everything here only reads: a file that is no database, a store of a newer trainer, an
    // empty file nobody asked to make a store of, or a damaged one is refused as it is.
    QString why;
    // SQLite opens a file without reading it, so a file that is no database is usually found out
    // only here, at the first real read.
    const int version = schemaVersion(db, &why);
    if (version < 0) return fail(why);
    if (version > latestVersion()) return fail(QStringLiteral("версия %1 новее этой программы").arg(version));
    if (version == 0 && !create) return fail(QStringLiteral("файл пуст или не хранит историю"));
    // The check reads through the database, so a caller can skip it with check false; at version 0
    // there is no schema of ours to check. The first row is either "ok" or the first problem
    // found.
    if (version > 0 && check) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
            return fail(QStringLiteral("файл повреждён (%1)").arg(q.lastError().text()));
        const QString verdict = q.value(0).toString();
        if (verdict != QStringLiteral("ok")) return fail(QStringLiteral("файл повреждён (%1)").arg(verdict));
    }
    readable_ = true;
    return true;
}

bool Store::prepare() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen()) return fail(QStringLiteral("файл не открыт"));
    // SQLite holds this setting per connection, so it is made at each opening; the contacts
    // table's ON DELETE CASCADE depends on it.
    if (!exec(QStringLiteral("PRAGMA foreign_keys = ON"))) return false;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
            return fail(q.lastError().text());
        if (q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("журнал WAL не включить (%1)").arg(q.value(0).toString()));
    }
    // A committed transaction is on the disk before the call returns.
    if (!exec(QStringLiteral("PRAGMA synchronous = FULL"))) return false;
    QString why;
    if (!migrate(db, &why)) return fail(why);
    // Set only once the schema is up to date; a failure above leaves a store that is readable but
    // not open.
    open_ = true;
    return true;
}

// No value means either that the key is absent or that the query failed. Only a failure sets the
// error text, which is how Recorder::start tells them apart on its fresh store.
std::optional<QString> Store::setting(const QString& key) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    q.addBindValue(key);
    if (!q.exec()) {
        fail(q.lastError().text());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

bool Store::setSetting(const QString& key, const QString& value) {
    return setSettings({{key, value}});
}

std::map<QString, QString> Store::settings(const QString& prefix) {
    std::map<QString, QString> out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Comparing the first characters, 8 of them for "trainer.", is exact and case-sensitive, and
    // has no wildcards as LIKE would. On failure the map comes back empty, with the reason in
    // error_.
    q.prepare(QStringLiteral("SELECT key, value FROM settings WHERE substr(key, 1, ?) = ?"));
    q.addBindValue(prefix.size());
    q.addBindValue(prefix);
    if (!q.exec()) {
        fail(q.lastError().text());
        return out;
    }
    while (q.next())
        out[q.value(0).toString()] = q.value(1).toString();
    return out;
}

// Either all the values are stored or none. BEGIN IMMEDIATE takes the write lock at once, so
// waiting for another program happens before the first row is written. Stored keys that are not in
// the map stay as they are.
bool Store::setSettings(const std::map<QString, QString>& values) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    for (const auto& [key, value] : values) {
        q.addBindValue(key);
        q.addBindValue(text(value));
        // Running the query sets the binding position back to the first placeholder, so one
        // prepared statement serves each pair in turn.
        if (!q.exec()) {
            fail(q.lastError().text());
            exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if (exec(QStringLiteral("COMMIT"))) return true;
    // A failed COMMIT can leave the transaction open, hence the ROLLBACK. That may fail too and
    // overwrite error_, so the first reason is saved and put back.
    const QString why = error_;
    exec(QStringLiteral("ROLLBACK"));
    return fail(why);
}

// Returns the new row's id, or 0 on failure. The figures are not inserted: they start at the
// columns' default 0 until addContact writes them.
long long Store::addSession(const Session& s) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral(
        "INSERT INTO sessions (started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
        "tx_pitch_hz, conditions, station, run_minutes, pileup) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(utcText(s.startedUtc));
    q.addBindValue(utcText(s.endedUtc));
    q.addBindValue(s.mode);
    q.addBindValue(text(s.modeName));
    q.addBindValue(text(s.level));
    q.addBindValue(text(s.rxSpeed));
    q.addBindValue(s.txWpm);
    q.addBindValue(s.txPitchHz);
    q.addBindValue(text(s.conditions));
    q.addBindValue(text(s.station));
    // A typed QVariant without a value is bound as NULL, which is how an endless session differs
    // from a timed one.
    q.addBindValue(s.runMinutes ? QVariant(*s.runMinutes) : QVariant(QMetaType(QMetaType::Double)));
    q.addBindValue(s.pileup ? QVariant(*s.pileup) : QVariant(QMetaType(QMetaType::QString)));
    if (!q.exec()) {
        fail(q.lastError().text());
        return 0;
    }
    return q.lastInsertId().toLongLong();
}

// The contact's row and its session's figures go in one transaction, so the stored totals cannot
// run ahead of the rows or fall behind them. The summary replaces the old figures rather than
// adding to them, so it has to cover the whole session, this contact included.
bool Store::addContact(long long sessionId, const Contact& c, const QDateTime& endedUtc,
                       const Summary& summary) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    const score::Contact& k = c.contact;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO contacts (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(contactColumns()));
    // Values are bound by position, so their order has to match contactColumns(), one for each
    // placeholder. The log row's cells share one column, joined by tabs.
    for (const QVariant& v :
         {QVariant(sessionId), QVariant(k.number), QVariant(utcText(k.loggedUtc)),
          QVariant(c.cells.join(QChar('\t'))), text(k.callSent), text(k.callCopied), text(k.item1Sent),
          text(k.item1Copied), QVariant(k.item1IsNumber ? 1 : 0), text(k.item2Sent), text(k.item2Copied),
          text(k.exchangeSent), QVariant(k.wpm), QVariant(c.pitchHz), QVariant(c.strength),
          QVariant(k.repeats), QVariant(k.enterDelayMs)})
        q.addBindValue(v);
    bool ok = q.exec();
    if (ok) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE sessions SET ended_utc = ?, qsos = ?, claimed = ?, verified = ?, "
                                 "accuracy = ?, best_rate = ?, right_wpm = ? WHERE id = ?"));
        for (const QVariant& v :
             {QVariant(utcText(endedUtc)), QVariant(summary.qsos), QVariant(summary.claimed),
              QVariant(summary.verified), QVariant(summary.accuracy), QVariant(summary.bestRate),
              QVariant(summary.rightWpm), QVariant(sessionId)})
            u.addBindValue(v);
        ok = u.exec();
        if (!ok) fail(u.lastError().text());
    } else {
        fail(q.lastError().text());
    }
    // Reached with ok false after either statement failed; the rollback then takes back the
    // inserted contact as well.
    if (ok && exec(QStringLiteral("COMMIT"))) return true;
    const QString why = error_;
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return fail(why);
}

// Deletes contacts and sessions together or not at all. The settings table is left alone, so the
// opt-in and the remembered settings survive.
bool Store::clearHistory() {
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    if (exec(QStringLiteral("DELETE FROM contacts")) && exec(QStringLiteral("DELETE FROM sessions")) &&
        exec(QStringLiteral("COMMIT")))
        return true;
    const QString why = error_;
    exec(QStringLiteral("ROLLBACK"));
    return fail(why);
}

// A fuller test than the quick_check in inspect, as it also compares the indexes with their
// tables. False means damage or a check that could not run; only the second sets the error text.
bool Store::integrityOk() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()) return fail(q.lastError().text());
    return q.value(0).toString() == QStringLiteral("ok");
}

} // namespace history
