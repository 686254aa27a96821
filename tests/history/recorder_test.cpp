// The history as the trainer uses it, on a temporary data folder: nothing made until the
// operator asks, sessions from the first contact of a mode or a run, every contact kept at
// once, a store that fails told once, and the store deleted on the operator's word.

#include "history/recorder.h"
#include "history/remembered.h"
#include "history/schema.h"
#include "history_support.h"
#include "support/qt_printers.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace history;
using history_test::loggedContact;
using history_test::rowCount;

namespace {

struct Told {
    QStringList texts;
    Recorder::Tell tell() {
        return [this](const QString& t) { texts << t; };
    }
};

struct Folder {
    QTemporaryDir tmp;
    QString path() const { return tmp.filePath(QStringLiteral("share/dashwell")); }
    QString file() const { return QDir(path()).filePath(Store::fileName()); }
    bool anything() const {
        return !QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    }
};

void damage(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SQLite format 3\0 but not really, a torn file", 44);
    f.write(QByteArray(3000, '\xff'));
}

} // namespace

TEST(Recorder, NeverTurnedOnMakesNoFileOrFolder) {
    Folder d;
    Told told;
    Recorder r(d.path(), told.tell());
    EXPECT_FALSE(r.start());
    r.contactLogged(loggedContact(0, 0));
    r.remember(Remembered{});
    EXPECT_FALSE(r.remembered().has_value());
    EXPECT_FALSE(d.anything());
    EXPECT_TRUE(told.texts.isEmpty());
}

TEST(Recorder, TurningOnMakesTheStoreAndTheNextStartFindsHistoryOn) {
    Folder d;
    {
        Recorder r(d.path());
        ASSERT_TRUE(r.turnOn());
        EXPECT_TRUE(QFileInfo::exists(d.file()));
    }
    Recorder next(d.path());
    EXPECT_TRUE(next.start());
    EXPECT_TRUE(next.on());
}

TEST(Recorder, AContactIsInTheStoreWhenTheCallReturns) {
    Folder d;
    Recorder r(d.path());
    ASSERT_TRUE(r.turnOn());
    r.contactLogged(loggedContact(0, 0));
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), 1);
    r.contactLogged(loggedContact(1, 1, true));
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), 2);
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("sessions")), 1);
}

// A session begins with the first contact of a log (a mode chosen), of another mode, or of a
// timed run; the contacts after it belong to it, and its row follows their figures.
TEST(Recorder, SessionsBeginWithTheFirstContactOfAModeOrARun) {
    Folder d;
    Recorder r(d.path());
    ASSERT_TRUE(r.turnOn());
    r.contactLogged(loggedContact(0, 0));
    r.contactLogged(loggedContact(1, 1, true));
    r.contactLogged(loggedContact(2, 2));
    r.contactLogged(loggedContact(0, 10)); // the log was emptied: a mode was chosen again
    contest::LoggedContact run = loggedContact(1, 11);
    run.runStartUtc = run.contact.loggedUtc.addSecs(-30);
    run.runLengthMs = 10 * 60000;
    run.pileUpActivity = 4; // the run worked in a pile-up
    run.realCalls = true;
    r.contactLogged(run);
    contest::LoggedContact inRun = loggedContact(2, 12);
    inRun.runStartUtc = run.runStartUtc;
    inRun.runLengthMs = run.runLengthMs;
    r.contactLogged(inRun);
    r.contactLogged(loggedContact(3, 13, false, 8)); // another mode without a fresh log

    const std::vector<Session> s = r.store()->sessions();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].summary.qsos, 3);
    EXPECT_NEAR(s[0].summary.accuracy, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(s[0].lengthSeconds(), 120);
    EXPECT_EQ(s[0].summary.rightWpm, 30);
    EXPECT_EQ(s[0].summary.bestRate, 18) << "3 contacts in 10 minutes";
    EXPECT_EQ(s[1].summary.qsos, 1);
    EXPECT_EQ(s[2].summary.qsos, 2);
    EXPECT_EQ(s[2].startedUtc, run.runStartUtc);
    EXPECT_EQ(s[2].runMinutes, 10.0);
    EXPECT_EQ(s[3].mode, 8);
    EXPECT_EQ(s[0].modeName, "CQ - M");
    EXPECT_EQ(s[0].level, "Любитель");
    EXPECT_EQ(s[0].txPitchHz, 600);
    EXPECT_TRUE(s[0].station.contains("MA07"));
    EXPECT_FALSE(s[0].pileup.has_value()) << "one caller a CQ";
    ASSERT_TRUE(s[2].pileup.has_value());
    EXPECT_EQ(*s[2].pileup, R"({"activity":4,"realCalls":true})");
}

TEST(Recorder, ADamagedStoreIsToldOnceAtStartAndHistoryStaysOff) {
    Folder d;
    damage(d.file());
    Told told;
    Recorder r(d.path(), told.tell());
    EXPECT_FALSE(r.start());
    EXPECT_FALSE(r.on());
    r.contactLogged(loggedContact(0, 0));
    r.contactLogged(loggedContact(1, 1));
    ASSERT_EQ(told.texts.size(), 1);
    EXPECT_TRUE(told.texts[0].contains(d.file())) << told.texts[0].toStdString();
    EXPECT_TRUE(told.texts[0].contains(QStringLiteral("без истории")));
}

// Another trainer holds the store's write lock longer than the wait: the contact cannot be
// kept; that is told once, and later contacts go on without history and without a word.
TEST(Recorder, AStoreLockedByAnotherTrainerIsToldOnce) {
    Folder d;
    Told told;
    Recorder r(d.path(), told.tell(), 100);
    ASSERT_TRUE(r.turnOn());
    r.contactLogged(loggedContact(0, 0));
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-trainer"));
        other.setDatabaseName(d.file());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        r.contactLogged(loggedContact(1, 1));
        r.contactLogged(loggedContact(2, 2));
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-trainer"));
    EXPECT_EQ(told.texts.size(), 1);
    EXPECT_FALSE(r.on());
    r.contactLogged(loggedContact(3, 3));
    EXPECT_EQ(told.texts.size(), 1);
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), 1) << "the store holds what was kept before";
}

TEST(Recorder, AReadOnlyFolderIsToldOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder: the permission cannot bite";
    Folder d;
    {
        Recorder r(d.path());
        ASSERT_TRUE(r.turnOn());
    }
    ASSERT_TRUE(QFile::setPermissions(d.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(d.file(), QFileDevice::ReadOwner));
    Told told;
    Recorder r(d.path(), told.tell());
    r.start();
    r.contactLogged(loggedContact(0, 0));
    r.contactLogged(loggedContact(1, 1));
    EXPECT_EQ(told.texts.size(), 1);
    QFile::setPermissions(d.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A data folder that cannot be made (a file stands where it should be) fails even for root.
TEST(Recorder, AFolderThatCannotBeMadeIsTold) {
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath(QStringLiteral("share")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Told told;
    Recorder r(tmp.filePath(QStringLiteral("share/dashwell")), told.tell());
    EXPECT_FALSE(r.turnOn());
    EXPECT_FALSE(r.on());
    EXPECT_EQ(told.texts.size(), 1);
}

TEST(Recorder, UntickingWithDeleteRemovesTheStoreAndItsFolder) {
    Folder d;
    Recorder r(d.path());
    ASSERT_TRUE(r.turnOn());
    r.contactLogged(loggedContact(0, 0));
    r.turnOff(true);
    EXPECT_FALSE(r.on());
    for (const QString& f : Store::filesOf(d.file()))
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d.path()));
    Recorder next(d.path());
    EXPECT_FALSE(next.start());
}

TEST(Recorder, UntickingWithoutDeleteKeepsTheHistoryAndTheNextStartIsOff) {
    Folder d;
    {
        Recorder r(d.path());
        ASSERT_TRUE(r.turnOn());
        r.contactLogged(loggedContact(0, 0));
        r.turnOff(false);
        r.contactLogged(loggedContact(1, 1));
    }
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), 1);
    Recorder next(d.path());
    EXPECT_FALSE(next.start());
    ASSERT_TRUE(next.turnOn());
    EXPECT_EQ(next.store()->sessions().size(), 1u) << "ticked again, the old history is still there";
}

TEST(Recorder, RemembersTheSettings) {
    Folder d;
    Remembered r;
    r.call = {QStringLiteral("RA3XYZ"), true};
    r.rda = {QStringLiteral("MA07"), false};
    r.modeItem = QStringLiteral("rDXCToolStripMenuItem");
    r.level = QStringLiteral("Спортсмен");
    r.levelCycle = 3;
    r.fixedSpeed = true;
    r.fixedSpeedIndex = 20;
    r.noise = 2;
    r.tone = 7;
    r.fixedExchange = QStringLiteral("MA");
    r.conditions.filterOn = true;
    r.conditions.filterWidthHz = 300;
    r.conditions.qsbShare = 0.5;
    // The band's newer settings too: the AGC's hang, the blanker, QSK, the carpet, the imperfect
    // stations and the operator's own level.
    r.conditions.agcOn = true;
    r.conditions.agcHangMs = 250.0;
    r.conditions.noiseBlanker = true;
    r.conditions.qskListening = true;
    r.conditions.carpetSignals = 20;
    r.conditions.imperfectShare = 0.3;
    r.conditions.sidetoneDb = -9.0;
    r.pileUps = true;
    r.pileUpActivity = 5;
    r.realCalls = true;
    {
        Recorder rec(d.path());
        ASSERT_TRUE(rec.turnOn());
        EXPECT_FALSE(rec.remembered().has_value());
        rec.remember(r);
    }
    Recorder rec(d.path());
    ASSERT_TRUE(rec.start());
    const std::optional<Remembered> back = rec.remembered();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
    EXPECT_TRUE(back->qth.value.isNull()) << "an unset setting stays unset";
}

// A store kept before the pile-up was remembered has none of its keys: pile-ups come back off;
// an activity out of its range comes back within it.
TEST(Recorder, PileUpsRememberedOffWhereTheStoreHoldsNoneAndInRange) {
    Remembered kept;
    kept.modeItem = QStringLiteral("CQmToolStripMenuItem");
    kept.pileUps = true;
    kept.pileUpActivity = 6;
    std::map<QString, QString> settings = settingsOf(kept);
    settings[rememberedPrefix + QStringLiteral("pileUpActivity")] = QStringLiteral("9");
    std::optional<Remembered> back = rememberedOf(settings);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->pileUps);
    EXPECT_EQ(back->pileUpActivity, 6);
    for (const char* k : {"pileUps", "pileUpActivity", "realCalls"})
        settings.erase(rememberedPrefix + QString::fromLatin1(k));
    back = rememberedOf(settings);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->pileUps);
    EXPECT_EQ(back->pileUpActivity, 3);
    EXPECT_FALSE(back->realCalls);
}

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The store's files beside the database: none while nothing has it open.
QStringList sideFiles(const QString& path) {
    QStringList out;
    for (const QString& f : Store::filesOf(path).mid(1))
        if (QFileInfo::exists(f)) out << f;
    return out;
}

} // namespace

// A store whose pages were overwritten inside (its first page and the version intact) is
// found out when it is opened: told once, history off, and nothing written into it.
TEST(Recorder, AStoreDamagedInsideIsToldOnceAndNothingIsWrittenIntoIt) {
    Folder d;
    {
        Recorder r(d.path());
        ASSERT_TRUE(r.turnOn());
        Store* s = r.store();
        for (int i = 0; i < 600; ++i) {
            Session session;
            session.startedUtc = session.endedUtc =
                QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC).addDays(i);
            session.modeName = QStringLiteral("CQ - M");
            session.conditions = QString(300, QChar('c'));
            session.station = QStringLiteral("{}");
            ASSERT_GT(s->addSession(session), 0);
        }
    }
    ASSERT_TRUE(sideFiles(d.file()).isEmpty()) << "checkpointed at the close";
    {
        QFile f(d.file());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        ASSERT_GT(pages, 20);
        for (qint64 p = pages / 2; p < pages / 2 + 3; ++p) {
            f.seek(p * 4096);
            f.write(QByteArray(4096, '\x7f'));
        }
    }
    const QByteArray damaged = bytesOf(d.file());
    {
        Store s(d.file());
        EXPECT_FALSE(s.open(false));
        EXPECT_TRUE(s.error().contains(QStringLiteral("повреждён"))) << s.error().toStdString();
    }
    Told told;
    Recorder r(d.path(), told.tell());
    EXPECT_FALSE(r.start());
    EXPECT_FALSE(r.on());
    r.contactLogged(loggedContact(0, 0));
    r.remember(Remembered{});
    ASSERT_EQ(told.texts.size(), 1);
    EXPECT_TRUE(told.texts[0].contains(QStringLiteral("без истории")));
    EXPECT_TRUE(bytesOf(d.file()) == damaged) << "nothing written into a damaged store";
}

// With history off the store is only looked at: an empty file stays empty, a store of a newer
// trainer stays as that trainer left it (no WAL turned on before it is refused), and a store
// of an older version with history off is not brought up to date.
TEST(Recorder, AStoreThatIsNotUsedIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        bool told;
    };
    const Case cases[] = {
        {"an empty file",
         [](const QString& path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
         },
         true},
        {"a store of a newer trainer",
         [](const QString& path) {
             {
                 Recorder r(QFileInfo(path).absolutePath());
                 r.turnOn();
             }
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
             db.setDatabaseName(path);
             db.open();
             QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
             QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
             db.close();
             db = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("newer"));
         },
         true},
        {"an older store with history off",
         [](const QString& path) {
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
             db.setDatabaseName(path);
             db.open();
             QString error;
             migrate(db, &error, 1);
             QSqlQuery(db).exec(QStringLiteral("INSERT INTO settings VALUES ('history', 'off')"));
             db.close();
             db = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("older"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder d;
        QDir().mkpath(d.path());
        c.make(d.file());
        ASSERT_TRUE(sideFiles(d.file()).isEmpty());
        const QByteArray before = bytesOf(d.file());
        Told told;
        {
            Recorder r(d.path(), told.tell());
            EXPECT_FALSE(r.start());
            r.contactLogged(loggedContact(0, 0));
        }
        EXPECT_EQ(told.texts.size(), c.told ? 1 : 0);
        EXPECT_TRUE(bytesOf(d.file()) == before) << "the file is as it was";
        EXPECT_TRUE(sideFiles(d.file()).isEmpty()) << sideFiles(d.file()).join(' ').toStdString();
    }
}

// Turning history on where the disk is full (or all but full) either makes a whole store or
// fails with a word and leaves nothing behind: no database, no -wal, no -shm, no folder.
TEST(Recorder, TurningOnOnAFullDiskLeavesNothingBehind) {
    int failures = 0;
    for (std::size_t free : {0u, 4096u, 8192u, 16384u, 32768u}) {
        SCOPED_TRACE(free);
        testing_support::TinyDisk disk(128); // kilobytes
        if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
        disk.fill(free);
        Told told;
        Recorder r(QDir(disk.path()).filePath(QStringLiteral("dashwell")), told.tell());
        if (r.turnOn()) {
            EXPECT_TRUE(told.texts.isEmpty());
            continue;
        }
        ++failures;
        EXPECT_EQ(told.texts.size(), 1);
        EXPECT_FALSE(r.on());
        EXPECT_EQ(disk.entries(), QStringList()) << "left on the disk";
    }
    EXPECT_GT(failures, 0) << "a full disk must make turning on fail";
}

// A setting unset since it was last remembered (cleared by the operator, or left unset at the
// start because what was kept could not be taken) is unset in the store too.
TEST(Recorder, ASettingUnsetSinceIsUnsetInTheStore) {
    Folder d;
    Recorder rec(d.path());
    ASSERT_TRUE(rec.turnOn());
    Remembered r;
    r.modeItem = QStringLiteral("CQmToolStripMenuItem");
    r.call = {QString(1024, QChar('W')), true};
    r.rda = {QStringLiteral("MA07"), true};
    rec.remember(r);
    r.call = {};
    rec.remember(r);
    const std::optional<Remembered> back = rec.remembered();
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->call.value.isNull());
    EXPECT_FALSE(back->call.ticked);
    EXPECT_EQ(back->rda.value, "MA07");
}
