// The whole history as CSV: plain header names, a column each for the band conditions, and the
// export streamed out of the store a batch at a time, written whole or not at all.

#include "history/conditions_text.h"
#include "history/history_csv.h"
#include "history/store.h"
#include "support/tiny_disk.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace history;

namespace {

// Every session and contact time is counted from this fixed UTC moment, so no result depends on
// the clock.
const QDateTime start(QDate(2026, 11, 1), QTime(18, 0), Qt::UTC);

// A file that cannot be opened reads as a marker text, so a comparison with the expected contents
// fails visibly instead of looking like an empty file.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// A store of `sessions` sessions of `perSession` contacts each, in mode 2 with the conditions
// given; the sessions as the store reads them back.
std::vector<Session> fill(Store& store, int sessions, int perSession, const band::Conditions& cond) {
    for (int i = 0; i < sessions; ++i) {
        Session s;
        // Sessions start an hour apart (18:00, 19:00) and contact n is stamped n seconds in, so up
        // to 3600 contacts stay clear of the next session's start.
        s.startedUtc = s.endedUtc = start.addSecs(3600 * i);
        s.mode = 2;
        s.modeName = QStringLiteral("CQ - M");
        s.level = QStringLiteral("Любитель");
        s.rxSpeed = QStringLiteral("Случайная");
        s.conditions = conditionsText(cond);
        const long long id = store.addSession(s);
        // EXPECT, not ASSERT: gtest's ASSERT macros need a function returning void.
        EXPECT_GT(id, 0);
        for (int n = 1; n <= perSession; ++n) {
            Contact c;
            score::Contact& k = c.contact;
            k.number = n;
            k.loggedUtc = s.startedUtc.addSecs(n);
            k.callSent = QStringLiteral("UA%1ABC").arg(n % 10);
            // Contacts 7, 14, 21 and so on get the formula-like copy; the rest are copied as sent.
            k.callCopied = n % 7 ? k.callSent : QStringLiteral("=1+2"); // a copy that looks like a formula
            // Three digits is the least width: 7 gives 007, while 2100 stays 2100.
            k.item1Sent = QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
            k.item1Copied = k.item1Sent;
            k.wpm = 30;
            c.cells = QStringList{QString::number(n), k.callSent};
            EXPECT_TRUE(store.addContact(id, c, k.loggedUtc, {})) << store.error().toStdString();
        }
    }
    // Read back rather than collected in the loop, so that each session carries the id its
    // contacts are looked up by.
    return store.sessions();
}

TEST(HistoryCsv, HeaderNamesAreOneAColumnPlainAndNeverRepeated) {
    const QStringList header = QString::fromUtf8(historyCsvHeader()).trimmed().split(QChar(','));
    // A repeated name would collapse in the set and make it smaller than the list.
    EXPECT_EQ(QSet<QString>(header.begin(), header.end()).size(), header.size()) << "repeated";
    for (const QString& name : header) {
        EXPECT_FALSE(name.isEmpty());
        for (QChar c : name)
            EXPECT_TRUE(c.unicode() >= 32 && c.unicode() < 127) << name.toStdString();
    }
    for (const QString& name : conditionsNames())
        EXPECT_TRUE(header.contains(name)) << name.toStdString();
}

TEST(HistoryCsv, EachConditionIsAColumnOfItsOwn) {
    band::Conditions cond;
    cond.snrOn = true;
    cond.snrMinDb = -3;
    cond.snrMaxDb = 12;
    cond.qrnPerMinute = 2.5;
    // Conditions come back from their text clamped, so the expected values must be clamped too.
    cond = cond.clamped();
    Session s;
    s.id = 4;
    s.mode = 1;
    s.conditions = conditionsText(cond);
    Contact c;
    c.contact.callSent = c.contact.callCopied = QStringLiteral("DL1ABC");
    const QStringList header = QString::fromUtf8(historyCsvHeader()).trimmed().split(QChar(','));
    // Splitting at bare commas works only while no cell holds one; the size check below stops the
    // test before a shifted row is indexed.
    const QStringList row = QString::fromUtf8(historyCsvRow(s, c)).trimmed().split(QChar(','));
    ASSERT_EQ(row.size(), header.size()) << historyCsvRow(s, c).toStdString();
    const QStringList names = conditionsNames(), values = conditionsValues(cond);
    ASSERT_EQ(names.size(), values.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(row[header.indexOf(names[i])], values[i]) << names[i].toStdString();
    // Checked by literal name as well, because the loop takes both names and values from the
    // history code and would miss the same mistake in both.
    EXPECT_EQ(row[header.indexOf(QStringLiteral("snrOn"))], QStringLiteral("1"));
    EXPECT_EQ(row[header.indexOf(QStringLiteral("snrMinDb"))], QString::number(cond.snrMinDb));
}

// The streamed export holds what the whole history read at once holds, a batch at a time.
TEST(HistoryCsv, TheStreamedExportIsTheWholeHistoryInBatches) {
    QTemporaryDir dir;
    Store store(dir.filePath(QStringLiteral("history.sqlite")));
    ASSERT_TRUE(store.open(true)) << store.error().toStdString();
    // 4200 contacts in all: the first 2000 rows end inside session one, and the next 2000 run over
    // into session two.
    const std::vector<Session> sessions = fill(store, 2, 2100, band::Conditions{});
    std::vector<long long> ids;
    for (const Session& s : sessions)
        ids.push_back(s.id);
    const QByteArray whole = historyCsv(sessions, store.contactsOf(ids));

    std::vector<long long> told;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    // An empty string means success; the callback gets the running total of rows and returns true
    // to go on.
    EXPECT_EQ(exportHistoryCsv(store, sessions, path,
                               [&](long long rows) {
                                   told.push_back(rows);
                                   return true;
                               }),
              QString());
    EXPECT_EQ(read(path), whole);
    EXPECT_EQ(told, (std::vector<long long>{2000, 4000, 4200}));
    EXPECT_TRUE(whole.contains(",\"'=1+2\",")) << "a formula-like copy goes out as text";
}

TEST(HistoryCsv, ACancelledOrFailedExportLeavesTheOldFile) {
    QTemporaryDir dir;
    Store store(dir.filePath(QStringLiteral("history.sqlite")));
    ASSERT_TRUE(store.open(true));
    // 4500 contacts need more than two batches, so the cancel at the second comes with rows still
    // unwritten.
    const std::vector<Session> sessions = fill(store, 1, 4500, band::Conditions{});
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    int batches = 0;
    // The first call returns true (1 < 2), the second false, and no third may follow.
    EXPECT_EQ(exportHistoryCsv(store, sessions, path, [&](long long) { return ++batches < 2; }),
              QStringLiteral("cancelled"));
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(read(path), "old");
    // Names starting with a dot are listed only with QDir::Hidden; without it a leftover temporary
    // file would go unnoticed.
    EXPECT_EQ(
        QDir(dir.path())
            .entryList({QStringLiteral("*.csv*"), QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("history.csv")});

    testing_support::TinyDisk disk(64);
    // Only the full-disk part depends on the mount, so it comes last, after the cancel checks have
    // run.
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString full = disk.path(QStringLiteral("history.csv"));
    {
        // The old file has to be written before the disk is filled.
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    disk.fill();
    EXPECT_EQ(exportHistoryCsv(store, sessions, full, {}), QStringLiteral("на диске нет места"));
    EXPECT_EQ(read(full), "old");
}

} // namespace
