/*
 * Fills a contact with values worked out from its arguments, and counts a table's rows over a
 * separate SQLite connection, so a test can compare what it logged with what reached the file.
 */
#include "history_support.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace history_test {

// With logIndex 11 the number is 12, the call DL1ABC and the exchange 018. Calls repeat after ten
// contacts. A busted copy, DL0XYZ, differs from every call sent here.
contest::LoggedContact loggedContact(std::size_t logIndex, int minute, bool busted, int mode) {
    contest::LoggedContact l;
    score::Contact& c = l.contact;
    c.number = static_cast<int>(logIndex) + 1;
    c.loggedUtc = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC).addSecs(60 * minute);
    c.callSent = QStringLiteral("DL%1ABC").arg(logIndex % 10);
    c.callCopied = busted ? QStringLiteral("DL0XYZ") : c.callSent;
    c.item1Sent = QStringLiteral("%1").arg(logIndex + 7, 3, 10, QChar('0'));
    c.item1Copied = c.item1Sent;
    c.item1IsNumber = true;
    c.wpm = 30;
    c.repeats = 1;
    c.enterDelayMs = 420;
    l.cells = QStringList{QStringLiteral("%1").arg(c.number, 3, 10, QChar('0')),
                          QStringLiteral("11 : 00"),
                          c.callSent,
                          QStringLiteral("599"),
                          c.item1Sent,
                          QStringLiteral("+")};
    l.logIndex = logIndex;
    l.mode = mode;
    l.modeName = QStringLiteral("CQ - M");
    l.level = QStringLiteral("Любитель");
    l.rxSpeed = QStringLiteral("Случайная 25 - 35");
    l.txWpm = 30;
    l.txPitchHz = 600;
    l.pitchHz = 650;
    l.strength = 20000;
    l.myRDA = QStringLiteral("MA07");
    return l;
}

int rowCount(const QString& path, const QString& table) {
    // A new name for each call, since addDatabase replaces a connection that already has the name.
    static std::atomic<int> n{0};
    const QString name = QStringLiteral("history-test-reader-%1").arg(++n);
    int count = -1;
    {
        // The handle and its query live in this scope because removeDatabase needs both gone
        // first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read-only, so a missing file is not created: the open fails and the count stays -1.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next())
                count = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

} // namespace history_test
