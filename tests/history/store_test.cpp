// The store on a temporary data folder: made only when asked, WAL, the schema brought up from
// its first version, a damaged file refused, two trainers writing at once.

#include "history/recorder.h"
#include "history/schema.h"
#include "history/store.h"
#include "history_support.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace history;
using history_test::loggedContact;
using history_test::rowCount;

namespace {

// The fields are given by position, so their order here must match the order Contact takes them
// in: the contact itself, its log cells, pitch, then strength.
Contact contactOf(const contest::LoggedContact& l) {
    return {l.contact, l.cells, l.pitchHz, l.strength};
}

// Start and end are the same moment, so the session has zero length until a contact is added.
// pileup is left unset, which lets the tests tell a missing value from a stored one.
Session sessionAt(const QDateTime& t) {
    Session s;
    s.startedUtc = s.endedUtc = t;
    s.mode = 2;
    s.modeName = QStringLiteral("CQ - M");
    s.level = QStringLiteral("Любитель");
    s.rxSpeed = QStringLiteral("Случайная 25 - 35");
    s.conditions = QStringLiteral("{}");
    s.station = QStringLiteral("{}");
    return s;
}

// A raw connection to the file, apart from any Store.
class RawDb {
  public:
    explicit RawDb(const QString& path) {
        // Qt keeps connections in a registry by name, and adding one under a name in use replaces
        // the old connection. The counter gives each RawDb its own name, so two can be alive at
        // once.
        static int n = 0;
        name_ = QStringLiteral("raw-%1").arg(++n);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawDb() {
        // The false stops database() from opening the connection just to hand it over. The
        // temporary handle dies with this statement, so no handle from here is left when
        // removeDatabase runs; a copy taken through db() must likewise be gone before the RawDb
        // is.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    // A failed statement and an empty result both give an invalid QVariant, which reads as 0 or an
    // empty string in the comparisons.
    QVariant value(const QString& sql) const {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString& sql) const { return QSqlQuery(db()).exec(sql); }

  private:
    QString name_;
};

} // namespace

TEST(Store, OpeningWithoutCreateMakesNothing) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("data/dashwell"));
    Store s(QDir(folder).filePath(Store::fileName()));
    EXPECT_FALSE(s.open(false));
    // The parent folder is checked, not only the file: a refused open must not leave even the
    // first directory of the path behind.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("data"))));
}

TEST(Store, CreatesItsFolderAndFileInWalModeAtTheLatestVersion) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("data/dashwell/history.sqlite"));
    {
        // The block closes the store before the raw connection looks. WAL mode and user_version
        // are both kept in the database file, so a connection that never set them still reports
        // them.
        Store s(path);
        ASSERT_TRUE(s.open(true)) << s.error().toStdString();
        ASSERT_GT(s.addSession(sessionAt(QDateTime::currentDateTimeUtc())), 0);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    RawDb raw(path);
    EXPECT_EQ(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    EXPECT_EQ(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), latestVersion());
}

TEST(Store, ContactsAndSessionsComeBackAsWritten) {
    QTemporaryDir tmp;
    Store s(tmp.filePath(Store::fileName()));
    ASSERT_TRUE(s.open(true));
    const contest::LoggedContact a = loggedContact(0, 1), b = loggedContact(1, 2, true);
    Session session = sessionAt(a.contact.loggedUtc);
    session.runMinutes = 10;
    const long long id = s.addSession(session);
    ASSERT_GT(id, 0);
    const Summary summary{2, 4, 2, 0.5, 12, 30};
    ASSERT_TRUE(s.addContact(id, contactOf(a), a.contact.loggedUtc, {}));
    // The first contact came with an empty summary and this one with real numbers; the session
    // must read back the summary given last.
    ASSERT_TRUE(s.addContact(id, contactOf(b), b.contact.loggedUtc, summary));

    const std::vector<Session> sessions = s.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].summary, summary);
    // The session was written with its end at a's time, so adding b must have moved the end
    // forward. The two contacts are a minute apart, hence the 60 seconds below.
    EXPECT_EQ(sessions[0].endedUtc, b.contact.loggedUtc);
    EXPECT_EQ(sessions[0].lengthSeconds(), 60);
    EXPECT_EQ(sessions[0].runMinutes, 10.0);
    EXPECT_FALSE(sessions[0].pileup.has_value());
    const std::vector<Contact> back = s.contacts(id);
    ASSERT_EQ(back.size(), 2u);
    const score::Contact& k = back[1].contact;
    EXPECT_EQ(k.callSent, b.contact.callSent);
    EXPECT_EQ(k.callCopied, "DL0XYZ");
    EXPECT_EQ(k.item1Sent, b.contact.item1Sent);
    EXPECT_TRUE(k.item1IsNumber);
    EXPECT_EQ(k.loggedUtc, b.contact.loggedUtc);
    EXPECT_EQ(k.wpm, 30);
    EXPECT_EQ(k.repeats, 1);
    EXPECT_EQ(k.enterDelayMs, 420);
    EXPECT_EQ(back[1].pitchHz, 650);
    EXPECT_EQ(back[1].strength, 20000);
    EXPECT_EQ(back[1].cells, b.cells);
}

// A store made by the first version of the schema, with a session and a contact in it, is
// brought up to the latest version keeping both.
TEST(Store, MigratesFromTheFirstVersion) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(Store::fileName());
    {
        RawDb raw(path);
        QSqlDatabase db = raw.db();
        QString error;
        // The last argument stops the migration at version 1, leaving a store as the first schema
        // made it. The raw connection closes with this block, before the Store opens the same
        // file.
        ASSERT_TRUE(migrate(db, &error, 1)) << error.toStdString();
        ASSERT_EQ(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        ASSERT_TRUE(raw.exec(QStringLiteral(
            "INSERT INTO sessions (started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
            "tx_pitch_hz, "
            "conditions, station, qsos) VALUES ('2026-01-05T10:00:00.000Z', '2026-01-05T10:30:00.000Z', 3, "
            "'R-DX-C', 'Спортсмен', 'Фикс 40', 34, 600, '{}', '{}', 1)")));
        // The contact points at session 1, the id the single row inserted above gets in a fresh
        // table. The log row is one text with tabs between its cells: five tabs make the six cells
        // expected after the migration.
        ASSERT_TRUE(
            raw.exec(QStringLiteral("INSERT INTO contacts (session_id, number, logged_utc, log_row, "
                                    "call_sent, call_copied, item1_sent, "
                                    "item1_copied, item1_is_number, item2_sent, item2_copied, exchange_sent, "
                                    "wpm, pitch_hz, strength, "
                                    "repeats, enter_delay_ms) VALUES (1, 1, '2026-01-05T10:01:00.000Z', "
                                    "'001\t13 : 01\tUA9XX\t599\tNS\t+', "
                                    "'UA9XX', 'UA9XX', 'NS', 'NS', 0, '', '', '', 40, 700, 30000, 0, 350)")));
        // Preparing a query on an unknown column fails, which proves the store really starts
        // without the column that the migrated one is read with below.
        ASSERT_FALSE(raw.exec(QStringLiteral("SELECT pileup FROM sessions")))
            << "version 1 has no pile-up column";
    }
    Store s(path);
    // Opening without create is enough to migrate: the flag is about making a missing store, not
    // about raising an existing one.
    ASSERT_TRUE(s.open(false)) << s.error().toStdString();
    EXPECT_EQ(RawDb(path).value(QStringLiteral("PRAGMA user_version")).toInt(), latestVersion());
    const std::vector<Session> sessions = s.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].modeName, "R-DX-C");
    EXPECT_EQ(sessions[0].level, "Спортсмен");
    EXPECT_FALSE(sessions[0].pileup.has_value());
    const std::vector<Contact> contacts = s.contacts(sessions[0].id);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].contact.callSent, "UA9XX");
    EXPECT_EQ(contacts[0].cells.size(), 6);
    // And the migrated store takes new rows.
    EXPECT_GT(s.addSession(sessionAt(QDateTime::currentDateTimeUtc())), 0);
}

TEST(Store, EveryStepRaisesTheVersionByOne) {
    int expected = 1;
    for (const Migration& m : migrations())
        EXPECT_EQ(m.version, expected++);
}

TEST(Store, RefusesAStoreOfANewerTrainer) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(Store::fileName());
    RawDb(path).exec(QStringLiteral("PRAGMA user_version = %1").arg(latestVersion() + 1));
    Store s(path);
    EXPECT_FALSE(s.open(false));
    EXPECT_FALSE(s.error().isEmpty());
}

TEST(Store, RefusesADamagedFile) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(Store::fileName());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A full block of one repeated byte has no SQLite header, so the file exists but cannot be
    // read as a database.
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    Store s(path);
    EXPECT_FALSE(s.open(false));
    EXPECT_FALSE(s.error().isEmpty());
}

TEST(Store, AWriteWaitsForTheBusyTimeoutThenFails) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(Store::fileName());
    // A short busy timeout makes the blocked write below give up soon.
    Store s(path, 100);
    ASSERT_TRUE(s.open(true));
    const long long id = s.addSession(sessionAt(QDateTime::currentDateTimeUtc()));
    RawDb other(path);
    // The other connection takes the write lock at once and keeps it until the rollback, so the
    // store's write can only wait and fail.
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_FALSE(s.addContact(id, contactOf(loggedContact(0, 0)), QDateTime::currentDateTimeUtc(), {}));
    EXPECT_FALSE(s.error().isEmpty());
    ASSERT_TRUE(other.exec(QStringLiteral("ROLLBACK")));
    // The same contact goes in through the same Store, so the failure must leave its connection
    // usable. One row at the end, not two, shows the first try was undone.
    EXPECT_TRUE(s.addContact(id, contactOf(loggedContact(0, 0)), QDateTime::currentDateTimeUtc(), {}));
    EXPECT_EQ(rowCount(path, QStringLiteral("contacts")), 1) << "the failed write left nothing behind";
}

// Two trainers writing into one store at once (two processes, each with its own recorder and
// connection, one transaction per contact): every contact of both is there and the database
// is sound.
TEST(Store, TwoTrainersAtOnceLoseNothing) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("dashwell"));
    {
        // The store is made and closed before the fork, since an SQLite connection must not be
        // carried into a child process. The children then only call start().
        Recorder first(folder);
        ASSERT_TRUE(first.turnOn());
    }
    constexpr int perTrainer = 150;
    std::vector<pid_t> children;
    for (int trainer = 0; trainer < 2; ++trainer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The status is kept outside the block so that the recorder is destroyed before _exit,
            // which runs no destructors itself.
            int status = 0;
            {
                bool told = false;
                Recorder r(folder, [&told](const QString&) { told = true; });
                // The exit code tells the parent which step failed: 10 for the start, 11 for a
                // failure told while logging, 0 when all contacts went through.
                if (!r.start()) _exit(10);
                for (int i = 0; i < perTrainer && !told; ++i)
                    r.contactLogged(loggedContact(std::size_t(i), i));
                status = told ? 11 : 0;
            }
            // _exit keeps the child out of the rest of the test and skips the destructor of its
            // copy of tmp, which would delete the folder while the other trainer is still writing.
            _exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    Store s(QDir(folder).filePath(Store::fileName()));
    ASSERT_TRUE(s.open(false));
    EXPECT_TRUE(s.integrityOk());
    const std::vector<Session> sessions = s.sessions();
    ASSERT_EQ(sessions.size(), 2u);
    for (const Session& session : sessions) {
        EXPECT_EQ(s.contacts(session.id).size(), std::size_t(perTrainer));
        EXPECT_EQ(session.summary.qsos, perTrainer);
    }
}

TEST(Store, SettingsAreKeptAndReadByPrefix) {
    QTemporaryDir tmp;
    Store s(tmp.filePath(Store::fileName()));
    ASSERT_TRUE(s.open(true));
    ASSERT_TRUE(s.setSettings({{QStringLiteral("trainer.mode"), QStringLiteral("rDXCToolStripMenuItem")},
                               {QStringLiteral("trainer.call"), QStringLiteral("RA3XX")},
                               {QStringLiteral("history"), QStringLiteral("on")}}));
    ASSERT_TRUE(s.setSetting(QStringLiteral("trainer.call"), QStringLiteral("UA3XX")));
    // Three settings are stored but only two begin with the prefix. The call written twice counts
    // once, with the later value.
    const auto m = s.settings(QStringLiteral("trainer."));
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at(QStringLiteral("trainer.call")), "UA3XX");
    EXPECT_EQ(s.setting(QStringLiteral("history")), QStringLiteral("on"));
    EXPECT_FALSE(s.setting(QStringLiteral("nothing")).has_value());
}

// The window's reads of a long history: pages newest first that go on where the last ended
// (sessions started at one moment kept apart by their id), one session by its id, and every
// session oldest first in parts.
TEST(Store, SessionsReadInPagesAndPartsComeInOrderWithoutGapsOrRepeats) {
    QTemporaryDir tmp;
    Store s(tmp.filePath(Store::fileName()));
    ASSERT_TRUE(s.open(true));
    const QDateTime t0(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    std::vector<long long> ids; // oldest first
    for (int i = 0; i < 23; ++i) {
        // Integer division puts sessions 0 to 2 at minute 0 and 21 and 22 at minute 7. Pages of
        // five cut through these groups: the second page ends at session 13, while 12 has the same
        // start, so paging by time alone would lose or repeat it.
        Session session = sessionAt(t0.addSecs(60 * (i / 3))); // three at each minute
        session.conditions = QStringLiteral("{\"agcOn\":true}");
        ids.push_back(s.addSession(session));
    }
    EXPECT_EQ(s.sessionCount(), 23);
    std::vector<long long> paged;
    std::vector<Session> page = s.newestSessions(5);
    while (!page.empty()) {
        for (const Session& x : page) {
            paged.push_back(x.id);
            EXPECT_TRUE(x.conditions.isEmpty()) << "a list does without the long texts";
        }
        const Session last = page.back();
        page = s.newestSessions(5, &last);
    }
    EXPECT_EQ(paged, std::vector<long long>(ids.rbegin(), ids.rend()));
    // Session 7 falls in minute 7 / 3 = 2, hence the 120 seconds. Read singly, it brings the
    // conditions that the pages leave out.
    const std::optional<Session> one = s.session(ids[7]);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->startedUtc, t0.addSecs(120));
    EXPECT_EQ(one->conditions, "{\"agcOn\":true}");
    EXPECT_FALSE(s.session(9999).has_value());
    std::vector<Session> all;
    auto reader = s.readSessions();
    int parts = 0;
    // Each read appends up to four sessions and returns false at the end. Of 23, five reads bring
    // 20 and return true; the sixth adds the last three and returns false, so what a false read
    // appended still counts.
    while (reader->read(all, 4))
        ++parts;
    // The loop would also stop on a failed read, so the empty error is what shows a true end.
    EXPECT_TRUE(reader->error().isEmpty());
    EXPECT_EQ(parts, 5);
    ASSERT_EQ(all.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(all[i].id, ids[i]);
}
