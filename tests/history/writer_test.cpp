// The history's writer: the store is written on the writer's own thread, never on the caller's;
// contacts are committed in the order told, awaitKept means committed (another connection sees
// them), and finishing writes everything still queued.

#include "history/store.h"
#include "history/writer.h"
#include "history_support.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace history;
using history_test::loggedContact;
using history_test::rowCount;
using namespace std::chrono_literals;

namespace {

struct Folder {
    QTemporaryDir tmp;
    QString path() const { return tmp.filePath(QStringLiteral("dashwell")); }
    QString file() const { return QDir(path()).filePath(Store::fileName()); }
};

// Holds the writer at a job of its own until opened: what is told meanwhile stays queued.
struct Gate {
    std::promise<void> opener;
    std::shared_future<void> opened = opener.get_future().share();
    void hold(Writer& w) {
        w.post([f = opened](Recorder&) { f.wait(); });
    }
    void open() { opener.set_value(); }
};

// The numbers of the stored contacts, in the order the store holds them.
std::vector<int> storedNumbers(const QString& file) {
    Store s(file);
    std::vector<int> numbers;
    if (!s.open(false)) return numbers;
    s.eachContact([&](long long, const Contact& c) {
        numbers.push_back(c.contact.number);
        return true;
    });
    return numbers;
}

} // namespace

TEST(Writer, TheStoreIsWrittenOnTheWritersThreadAndTheCallerGoesOnMeanwhile) {
    Folder d;
    Writer w(d.path());
    ASSERT_TRUE(w.call([](Recorder& r) { return r.turnOn(); }));
    EXPECT_TRUE(w.on());
    const auto on = w.call([](Recorder&) { return std::this_thread::get_id(); });
    EXPECT_EQ(on, w.threadId());
    EXPECT_NE(on, std::this_thread::get_id());

    // Another program holds the store locked: a write made on this thread would wait here for
    // it (the busy timeout is two seconds); told to the writer, it is queued and this thread goes on.
    const QString other = QStringLiteral("writer-test-other");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(d.file());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        w.contactLogged(loggedContact(0, 0));
        EXPECT_FALSE(w.awaitKept(0ms)) << "not kept while the store is locked";
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(other);
    ASSERT_TRUE(w.awaitKept(30s));
    EXPECT_EQ(storedNumbers(d.file()), std::vector<int>{1});
}

TEST(Writer, ContactsAreCommittedInTheOrderToldAndAwaitKeptMeansInTheStore) {
    Folder d;
    Writer w(d.path());
    ASSERT_TRUE(w.call([](Recorder& r) { return r.turnOn(); }));
    std::vector<int> told;
    for (int i = 0; i < 30; ++i) {
        w.contactLogged(loggedContact(std::size_t(i), i));
        told.push_back(i + 1);
        if (i % 10 == 9) {
            // Kept means committed: a connection of its own reads every contact told so far.
            ASSERT_TRUE(w.awaitKept(30s));
            EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), i + 1);
        }
    }
    ASSERT_TRUE(w.awaitKept(30s));
    EXPECT_EQ(storedNumbers(d.file()), told);
}

TEST(Writer, FinishingWritesEveryContactStillQueued) {
    Folder d;
    auto w = std::make_unique<Writer>(d.path());
    ASSERT_TRUE(w->call([](Recorder& r) { return r.turnOn(); }));
    Gate gate;
    gate.hold(*w);
    for (int i = 0; i < 5; ++i)
        w->contactLogged(loggedContact(std::size_t(i), i));
    EXPECT_FALSE(w->awaitKept(0ms));
    EXPECT_EQ(rowCount(d.file(), QStringLiteral("contacts")), 0) << "queued, not written yet";
    std::thread opener([&gate] {
        std::this_thread::sleep_for(50ms);
        gate.open();
    });
    w->finish();
    opener.join();
    EXPECT_FALSE(w->post([](Recorder&) {})) << "nothing is taken once finished";
    EXPECT_TRUE(w->awaitKept(0ms));
    w.reset();
    EXPECT_EQ(storedNumbers(d.file()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Writer, AFailureIsToldWithHistoryAlreadyOff) {
    Folder d;
    std::promise<bool> onWhenTold;
    auto told = onWhenTold.get_future();
    Writer* writer = nullptr;
    Writer w(d.path(), [&](const QString&) { onWhenTold.set_value(writer->on()); });
    writer = &w;
    ASSERT_TRUE(w.call([](Recorder& r) { return r.turnOn(); }));
    // Another program holds the store locked past the two seconds a write waits: the write fails.
    const QString other = QStringLiteral("writer-test-lock");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(d.file());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        w.contactLogged(loggedContact(0, 0));
        ASSERT_EQ(told.wait_for(30s), std::future_status::ready);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(other);
    EXPECT_FALSE(told.get());
    EXPECT_FALSE(w.on());
}

// The window ticks its item by on() right after the call that turned history on or off: the
// answer comes only once on() tells what the call left (a tick on a loaded machine once read
// history still off after it had been turned on).
TEST(Writer, OnTellsWhatACallLeftAsSoonAsTheCallReturns) {
    Folder d;
    Writer w(d.path());
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(w.call([](Recorder& r) { return r.turnOn(); }));
        ASSERT_TRUE(w.on()) << "after turning on, round " << i;
        w.call([](Recorder& r) { r.turnOff(false); });
        ASSERT_FALSE(w.on()) << "after turning off, round " << i;
    }
}
