// The training history in the window, on a data folder of the test's own: nothing made until
// "Хранить историю тренировок" is ticked and the opt-in taken, contacts kept, the settings
// back at the next start, unticking with and without deleting, a damaged store told once with
// the trainer working on, and the history window over what is stored.

#include "history/recorder.h"
#include "history/remembered.h"
#include "history/schema.h"
#include "history/store.h"
#include "window/history_keeper.h"
#include "window/history_window.h"
#include "window/language.h"
#include "window/menus.h"
#include "window/session_log_window.h"
#include "window/session_table.h"
#include "window/statistics.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace window_tests {
namespace {

class History : public ::testing::Test {
  protected:
    // data is declared before before_, so the folder exists and the old value is saved by the time
    // the body overwrites the variable.
    History() : before_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    // Runs before the members are destroyed, so the variable no longer names the folder when data
    // removes it.
    ~History() override { qputenv("XDG_DATA_HOME", before_); }

    QString folder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    QString file() const { return QDir(folder()).filePath(history::Store::fileName()); }
    // The contacts in the store, read on a connection of the test's own (-1: unreadable).
    long long storedContacts() const {
        history::Store s(file());
        return s.inspect(false, false) ? s.contactCount() : -1;
    }
    bool dataEmpty() const {
        return QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    static QAction* keepItem(WindowRig& rig) {
        return rig.win().menus().item(QStringLiteral("хранитьИсториюToolStripMenuItem"));
    }
    static void logContact(WindowRig& rig, const QString& call) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = call;
            rig.form().ownSending.txCall = call;
        }
        rig.form()._endQSO();
        // The writer commits it on its own thread, as it would before the next contact began.
        EXPECT_TRUE(rig.win().history().awaitKept(std::chrono::seconds(10)));
        rig.win().windowStateChanged();
    }
    // Clicks `button` of every message box that shows while it runs; keeps their names and texts.
    struct Answerer {
        explicit Answerer(QMessageBox::StandardButton b) {
            timer.setInterval(10);
            QObject::connect(&timer, &QTimer::timeout, [this, b] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w);
                        box && box->isVisible() && box->button(b)) {
                        names << box->objectName();
                        texts << box->text();
                        box->button(b)->click();
                    }
            });
            timer.start();
        }
        QTimer timer;
        QStringList names, texts;
    };
    static QString cell(dashwin::HistoryWindow* w, int row, int column) {
        return w->sessionTable->model()->index(row, column).data().toString();
    }
    static void tick(WindowRig& rig, bool on, QMessageBox::StandardButton answer,
                     QStringList* shown = nullptr) {
        Answerer a(answer);
        keepItem(rig)->setChecked(on);
        if (shown) *shown = a.names;
    }

    QTemporaryDir data;

  private:
    QByteArray before_;
};

TEST_F(History, NeverTickedNothingIsMadeAndTheItemsAreAtTheEndOfFile) {
    {
        WindowRig rig;
        QAction* keep = keepItem(rig);
        ASSERT_NE(keep, nullptr);
        EXPECT_TRUE(keep->isCheckable());
        EXPECT_FALSE(keep->isChecked());
        QAction* open = rig.win().menus().item(QStringLiteral("историяToolStripMenuItem"));
        ASSERT_NE(open, nullptr);
        const QList<QAction*> file =
            rig.win().menus().item(QStringLiteral("toolStripMenuItemFile"))->menu()->actions();
        EXPECT_EQ(file.back(), open);
        EXPECT_EQ(file[file.size() - 2], keep);
        logContact(rig, QStringLiteral("DL1ABC"));
        open->trigger();
        ASSERT_NE(rig.win().history().window(), nullptr);
        EXPECT_EQ(rig.win().history().window()->sessionTable->model()->rowCount(), 0);
    }
    EXPECT_TRUE(dataEmpty()) << "no file and no folder without the operator's word";
}

TEST_F(History, TheOptInSaysWhereAndMakesTheStoreCancelMakesNothing) {
    WindowRig rig;
    QStringList shown;
    tick(rig, true, QMessageBox::Cancel, &shown);
    EXPECT_EQ(shown, QStringList{QStringLiteral("historyOptIn")});
    EXPECT_FALSE(keepItem(rig)->isChecked());
    EXPECT_TRUE(dataEmpty());

    // Used directly instead of tick because the text of the box is needed too. The same rig goes
    // from the refused opt-in to the accepted one.
    Answerer a(QMessageBox::Ok);
    keepItem(rig)->setChecked(true);
    ASSERT_EQ(a.texts.size(), 1);
    EXPECT_TRUE(a.texts[0].contains(file())) << a.texts[0].toStdString();
    EXPECT_TRUE(keepItem(rig)->isChecked());
    EXPECT_TRUE(QFileInfo::exists(file()));
    logContact(rig, QStringLiteral("DL1ABC"));
    // A second Store reads the file while the trainer still runs, so the contact must be there
    // without waiting for a close.
    history::Store s(file());
    ASSERT_TRUE(s.open(false));
    ASSERT_EQ(s.sessions().size(), 1u);
    EXPECT_EQ(s.contacts(s.sessions()[0].id).size(), 1u);
}

// SIGTERM, SIGINT and SIGHUP end the trainer at once, a timed run too, asking nothing: the run's
// unsaved rows are not in a file, but with the history on each contact is in it already.
TEST_F(History, ASignalDuringATimedRunAsksNothingAndItsContactsAreKept) {
    WindowRig rig;
    tick(rig, true, QMessageBox::Ok);
    ASSERT_TRUE(rig.win().statistics().startRun(30));
    rig.win().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    logContact(rig, rig.workedCall());
    logContact(rig, QStringLiteral("DL1ABC"));
    ASSERT_TRUE(rig.win().statistics().unsavedRunRows());
    Answerer a(QMessageBox::No);
    rig.win().exitProgram(); // what the signals do
    EXPECT_TRUE(a.names.isEmpty()) << a.names.join(',').toStdString();
    EXPECT_TRUE(rig.form().closing());
    history::Store s(file());
    ASSERT_TRUE(s.open(false));
    ASSERT_EQ(s.sessions().size(), 1u);
    EXPECT_EQ(s.sessions()[0].runMinutes, 30.0);
    EXPECT_EQ(s.contacts(s.sessions()[0].id).size(), 2u);
}

TEST_F(History, SettingsComeBackAtTheNextStart) {
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        rig.choose(QStringLiteral("rDXCToolStripMenuItem"));
        rig.choose(QStringLiteral("СпортсменToolStripMenuItem"));
        mainForm& f = rig.form();
        f.cbTone_SelectedIndexChanged(8);
        f.comboBoxRx_SelectedIndexChanged(20);
        f.radioFix_CheckedChanged();
        band::Conditions c;
        c.agcOn = true;
        c.filterOn = true;
        c.filterWidthHz = 300;
        f.setConditions(c);
        {
            const auto lock = f.lockForTests();
            f.toolStripTextBox1 = QStringLiteral("RA3XYZ");
            f.toolStripTextBox4 = QStringLiteral("MA07");
        }
        bool handled = false;
        f.toolStripTextBox1_KeyPress(QChar('\r'), handled);
        f.toolStripTextBox4_KeyPress(QChar('\r'), handled);
        {
            const auto lock = f.lockForTests();
            f.checkBoxRDA.checked = true;
        }
        f.checkBoxRDA_CheckedChanged();
        rig.win().close();
    }
    WindowRig next;
    const auto lock = next.form().lockForTests();
    const mainForm& f = next.form();
    EXPECT_EQ(f.contestChoice.mode, 3);
    EXPECT_EQ(f.lbl_R.text, "R-DX-C");
    EXPECT_EQ(f.lbl_Lev.text, "Спортсмен");
    EXPECT_EQ(f.ownSending.txWPM, 35);
    EXPECT_EQ(f.comboBoxTone.index, 8);
    EXPECT_EQ(f.ownSending.txFreq, 800);
    EXPECT_TRUE(f.radioFix);
    EXPECT_EQ(f.comboBoxRx.index, 20);
    EXPECT_EQ(f.ranges.rxFix, 60000 / (35 * 50));
    EXPECT_TRUE(f.bandState.conditions.agcOn);
    EXPECT_EQ(f.bandState.conditions.filterWidthHz, 300);
    EXPECT_EQ(f.ownStation.myCall, "RA3XYZ");
    EXPECT_EQ(f.checkBoxCall.caption, "RA3XYZ");
    EXPECT_TRUE(f.checkBoxCall.enabled);
    EXPECT_FALSE(f.checkBoxCall.checked);
    EXPECT_EQ(f.ownStation.myRDA, "MA07");
    EXPECT_TRUE(f.checkBoxRDA.checked);
    EXPECT_EQ(f.ownSending.txNum_2_Fix, "MA07");
    EXPECT_EQ(f.toolStripTextBox4, "MA07");
}

// The language the operator chose comes back with the settings; the command line's stands over it.
TEST_F(History, TheChosenLanguageComesBackAtTheNextStart) {
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        rig.win().menus().item(QStringLiteral("language_en"))->trigger();
        rig.win().close();
    }
    dashwin::setLanguage(QStringLiteral("ru")); // as a new run starts
    {
        WindowRig next;
        EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("en"));
        EXPECT_EQ(next.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Warm-up"));
        next.win().menus().item(QStringLiteral("language_ru"))->trigger();
        next.win().close();
    }
    {
        WindowRig again;
        EXPECT_EQ(dashwin::currentLanguage(), QStringLiteral("ru"));
        EXPECT_EQ(again.widget<QLabel>(QStringLiteral("lbl_R"))->text(), QStringLiteral("Разминка"));
    }
}

// Remembered settings that the operator could never have entered (too long for the box, a
// character the box refuses, a level or tone that is none of the list's) come back as the
// trainer starts without them, with one word naming them; the sound ones come back as kept.
TEST_F(History, StoredSettingsBeyondTheEntryLimitsFallBackWithOneWord) {
    struct Case {
        const char* key;
        QString value;
        const char* named;
    };
    const Case cases[] = {
        {"call", QString(29, QChar('W')), "Позывной"},
        {"call", QString(1024, QChar('W')), "Позывной"},
        {"call", QString(1 << 20, QChar('W')), "Позывной"},
        {"call", QStringLiteral("RA3\nXYZ"), "Позывной"},
        {"call", QStringLiteral("ra3xyz"), "Позывной"},
        {"rda", QStringLiteral("<MA\">"), "RDA"},
        {"tone", QStringLiteral("99"), "Тон"},
        {"level", QStringLiteral("Гуру"), "Уровень"},
        {"fixedExchange", QStringLiteral("MA<07>"), "Передаваемый обмен"},
    };
    history::Remembered good;
    good.call = {QStringLiteral("RA3XYZ"), true};
    good.qth = {QStringLiteral("55N37E"), false};
    good.rda = {QStringLiteral("MA07"), true};
    good.modeItem = QStringLiteral("россияToolStripMenuItem1");
    good.level = QStringLiteral("Спортсмен");
    good.levelCycle = 3;
    good.tone = 8;
    good.fixedExchange = QStringLiteral("MA07");
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        rig.win().close();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            history::Store s(file());
            ASSERT_TRUE(s.open(false));
            std::map<QString, QString> kept = history::settingsOf(good);
            kept[history::rememberedPrefix + QString::fromLatin1(c.key)] = c.value;
            ASSERT_TRUE(s.setSettings(kept));
        }
        const auto is = [&](const char* k) { return qstrcmp(c.key, k) == 0; };
        Answerer a(QMessageBox::Ok);
        WindowRig rig;
        ASSERT_TRUE(waitUntil([&] { return !a.names.isEmpty(); }));
        waitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(a.names, QStringList{QStringLiteral("historySettingsReset")}) << "told once";
        EXPECT_TRUE(a.texts.value(0).contains(QString::fromUtf8(c.named))) << a.texts.value(0).toStdString();
        EXPECT_LT(a.texts.value(0).size(), 200) << "names the settings, not their values";
        const auto lock = rig.form().lockForTests();
        const mainForm& f = rig.form();
        EXPECT_EQ(f.ownStation.myQTH, "55N37E") << "a sound setting comes back";
        if (is("call")) {
            EXPECT_TRUE(f.ownStation.myCall.isNull());
            EXPECT_FALSE(f.checkBoxCall.checked);
            EXPECT_FALSE(f.checkBoxCall.enabled);
            EXPECT_TRUE(f.toolStripTextBox1.isEmpty());
        } else {
            EXPECT_EQ(f.ownStation.myCall, "RA3XYZ");
            EXPECT_TRUE(f.checkBoxCall.checked);
        }
        EXPECT_EQ(f.ownStation.myRDA, is("rda") ? QString() : QStringLiteral("MA07"));
        EXPECT_EQ(f.checkBoxRDA.checked, !is("rda"));
        EXPECT_EQ(f.comboBoxTone.index, is("tone") ? 4 : 8);
        EXPECT_EQ(f.lbl_Lev.text, is("level") ? "Любитель" : "Спортсмен");
        EXPECT_EQ(f.contestChoice.mode, 4);
        EXPECT_FALSE(f.ownSending.txNum_2_Fix.contains(QChar('<')));
    }
}

// A setting left unset at the start because what was kept could not be taken is remembered
// unset at the exit: the next start is told nothing more.
TEST_F(History, ASettingResetAtTheStartIsNotToldAgain) {
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        rig.win().close();
    }
    {
        history::Store s(file());
        ASSERT_TRUE(s.open(false));
        ASSERT_TRUE(
            s.setSetting(history::rememberedPrefix + QStringLiteral("call"), QString(29, QChar('W'))));
    }
    {
        Answerer a(QMessageBox::Ok);
        WindowRig rig;
        ASSERT_TRUE(waitUntil([&] { return !a.names.isEmpty(); }));
        rig.win().close();
    }
    Answerer a(QMessageBox::Ok);
    WindowRig rig;
    waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(a.names.isEmpty()) << a.names.join(' ').toStdString();
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.ownStation.myCall.isNull(); }));
}

// A missing store, or one that cannot be read, gives exactly the trainer's own start.
TEST_F(History, ADamagedStoreIsToldOnceAndTheTrainerStartsAsEverAndWorks) {
    QDir().mkpath(folder());
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, '\x01'));
    }
    Answerer a(QMessageBox::Ok);
    WindowRig rig;
    ASSERT_TRUE(waitUntil([&] { return !a.names.isEmpty(); }));
    EXPECT_EQ(a.names, QStringList{QStringLiteral("historyMessage")});
    EXPECT_TRUE(a.texts[0].contains(QStringLiteral("без истории")));
    EXPECT_FALSE(keepItem(rig)->isChecked());
    {
        const auto lock = rig.form().lockForTests();
        EXPECT_EQ(rig.form().contestChoice.mode, 1);
        EXPECT_EQ(rig.form().lbl_Lev.text, "Любитель");
        EXPECT_EQ(rig.form().comboBoxTone.index, 4);
    }
    logContact(rig, QStringLiteral("DL1ABC"));
    logContact(rig, QStringLiteral("OK1XY"));
    waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(a.names.size(), 1) << "told once";
    EXPECT_EQ(rig.read([](mainForm& f) { return f.listView.rows.size(); }), 2u);
}

// Another trainer holds the store locked past the two seconds a write waits: one message, the
// log goes on, and nothing more is written or told.
TEST_F(History, AStoreLockedByAnotherTrainerIsToldOnceAndTheTrainerWorksOn) {
    WindowRig rig;
    tick(rig, true, QMessageBox::Ok);
    logContact(rig, QStringLiteral("DL1ABC"));
    const QString other = QStringLiteral("another-trainer");
    {
        // Opened under its own connection name so that it does not replace another connection in
        // the process.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(file());
        ASSERT_TRUE(db.open());
        // Holds the lock until the ROLLBACK below, so writes from the trainer's own connection
        // fail meanwhile.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        Answerer a(QMessageBox::Ok);
        logContact(rig, QStringLiteral("OK1XY"));
        // The second contact under the lock must bring no second message.
        logContact(rig, QStringLiteral("K1AR"));
        ASSERT_TRUE(waitUntil([&] { return !a.names.isEmpty(); }));
        waitUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(a.names, QStringList{QStringLiteral("historyMessage")});
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    // Comes after the block because Qt wants no QSqlDatabase copy alive when a connection is
    // removed.
    QSqlDatabase::removeDatabase(other);
    EXPECT_FALSE(keepItem(rig)->isChecked());
    EXPECT_EQ(rig.read([](mainForm& f) { return f.listView.rows.size(); }), 3u);
    history::Store s(file());
    ASSERT_TRUE(s.open(false));
    // The log list has three rows but the store one contact: DL1ABC, written before the lock was
    // taken.
    EXPECT_EQ(s.contacts(s.sessions().at(0).id).size(), 1u);
}

// Holds the history's writer at a job of its own until opened: what is told meanwhile is queued.
struct WriterGate {
    std::promise<void> opener;
    std::shared_future<void> opened = opener.get_future().share();
    explicit WriterGate(history::Writer& w) {
        w.post([f = opened](history::Recorder&) { f.wait(); });
    }
    void open() { opener.set_value(); }
};

// The store is written on the history's own thread: with that thread held, the window goes on
// answering, the contact closed on the operator's line is in the log but not yet in the store, and
// the next station is drawn only once it is committed.
TEST_F(History, TheWindowAnswersWhileTheStoreWritesAndTheNextContactWaitsForTheCommit) {
    WindowRig rig;
    tick(rig, true, QMessageBox::Ok);
    rig.win().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    const QString first = rig.workedCall();
    rig.type(first);
    rig.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return rig.read([](mainForm& f) { return f.logRecord.qsoErr; }); }));

    WriterGate gate(rig.win().history().writer());
    // " TU", the row, and the contact handed to the writer (rig.key would wait for the line).
    QTest::keyClick(rig.focused(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return rig.read([](mainForm& f) { return f.logRecord.contacts.size(); }) == 1u; }));
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    EXPECT_TRUE(waitUntil([&] { return answered; })) << "the window answers while the store is held";
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(storedContacts(), 0) << "written by the held thread, not the window's";
    EXPECT_TRUE(rig.form().operatorBusy()) << "the line waits for the commit";
    EXPECT_EQ(rig.workedCall(), first) << "no next station before the contact is in the store";

    gate.open();
    ASSERT_TRUE(waitUntil([&] { return rig.workedCall() != first && !rig.form().operatorBusy(); }));
    EXPECT_EQ(storedContacts(), 1);
}

// Closed with contacts still queued for the store (its thread held): the close writes them all,
// in order, before the trainer goes.
TEST_F(History, AClosedWindowWritesTheContactsStillQueued) {
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        WriterGate gate(rig.win().history().writer());
        for (const char* call : {"DL1ABC", "OK1XY", "K1AR"}) {
            {
                const auto lock = rig.form().lockForTests();
                rig.form().worked.call = QString::fromLatin1(call);
                rig.form().ownSending.txCall = rig.form().worked.call;
            }
            rig.form()._endQSO();
        }
        EXPECT_FALSE(rig.win().history().awaitKept(std::chrono::milliseconds(0)));
        EXPECT_EQ(storedContacts(), 0);
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.open();
        });
        rig.win().close();
        opener.join();
        EXPECT_TRUE(rig.form().closing());
    }
    history::Store s(file());
    ASSERT_TRUE(s.open(false));
    ASSERT_EQ(s.sessions().size(), 1u);
    QStringList calls;
    for (const history::Contact& c : s.contacts(s.sessions()[0].id))
        calls << c.contact.callSent;
    EXPECT_EQ(calls, (QStringList{"DL1ABC", "OK1XY", "K1AR"}));
}

TEST_F(History, UntickingAsksAndDeletesOnlyOnYes) {
    {
        WindowRig rig;
        tick(rig, true, QMessageBox::Ok);
        logContact(rig, QStringLiteral("DL1ABC"));
        QStringList shown;
        tick(rig, false, QMessageBox::No, &shown);
        EXPECT_EQ(shown, QStringList{QStringLiteral("historyDelete")});
        EXPECT_FALSE(keepItem(rig)->isChecked());
        EXPECT_TRUE(QFileInfo::exists(file())) << "kept when told not to delete";
        logContact(rig, QStringLiteral("OK1XY"));
    }
    {
        WindowRig rig;
        EXPECT_FALSE(keepItem(rig)->isChecked()) << "unticked stays unticked at the next start";
        tick(rig, true, QMessageBox::Ok);
        rig.win().history().openWindow();
        EXPECT_EQ(rig.win().history().window()->sessionTable->model()->rowCount(), 1)
            << "one contact, kept before unticking";
        tick(rig, false, QMessageBox::Yes);
        for (const QString& f : history::Store::filesOf(file()))
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(rig.win().history().window()->sessionTable->model()->rowCount(), 0);
    }
    EXPECT_TRUE(dataEmpty());
}

TEST_F(History, TheWindowListsTheSessionsOpensALogAndExports) {
    WindowRig rig;
    tick(rig, true, QMessageBox::Ok);
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    logContact(rig, QStringLiteral("DL1ABC"));
    logContact(rig, QStringLiteral("OK1XY"));
    rig.choose(QStringLiteral("cWTМиниТестToolStripMenuItem"));
    logContact(rig, QStringLiteral("K1AR"));
    rig.win().menus().item(QStringLiteral("историяToolStripMenuItem"))->trigger();
    dashwin::HistoryWindow* w = rig.win().history().window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(w->sessionTable->model()->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, 1), "CWT") << "newest first";
    EXPECT_EQ(cell(w, 1, 1), "CQ - M");
    EXPECT_EQ(cell(w, 1, 4), "2");
    w->tabs->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return w->progressDrawn(); }));
    EXPECT_EQ(w->progressChart->chart()->series().size(), 2) << "a line per mode";
    w->tabs->setCurrentIndex(0);

    // A contact logged while the window is open shows there at once.
    logContact(rig, QStringLiteral("W1AW"));
    EXPECT_TRUE(waitUntil([&] { return cell(w, 0, 4) == "2"; }));

    QWidget* log = w->openSession(1);
    ASSERT_NE(log, nullptr);
    auto* rows = log->findChild<QTableWidget*>(QStringLiteral("sessionLogRows"));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->item(1, 2)->text(), "OK1XY");
    const logbook::LogFile file = static_cast<dashwin::SessionLogWindow*>(log)->logFile();
    EXPECT_EQ(file.mode, 2);
    EXPECT_EQ(file.log.size(), 2u);

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("history.csv"));
    EXPECT_EQ(w->exportCsv(csv), QString());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 5) << "a header and four contacts";
    QWidget* const controls[] = {w,
                                 w->tabs,
                                 w->sessionTable,
                                 w->openLog,
                                 w->exportAll,
                                 w->measure,
                                 w->progressChart,
                                 w->lastSessions,
                                 w->charTable,
                                 log,
                                 rows,
                                 static_cast<dashwin::SessionLogWindow*>(log)->save};
    for (QWidget* c : controls)
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// A store of `count` sessions, one an hour of a winter's days in three modes, each with a
// contact in its last ten, written in one transaction.
QString storeOf(const QString& folder, int count) {
    {
        history::Recorder r(folder);
        if (!r.turnOn()) return QString();
    }
    const QString path = QDir(folder).filePath(history::Store::fileName());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        if (!db.open()) return QString();
        QSqlQuery(db).exec(QStringLiteral("BEGIN"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO sessions (id, started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
            "tx_pitch_hz, conditions, station, qsos, verified, accuracy) "
            "VALUES (?, ?, ?, ?, ?, 'Любитель', '', 30, 600, '{}', '{}', ?, ?, 0.5)"));
        for (int i = 0; i < count; ++i) {
            const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(3600LL * i);
            for (const QVariant& v :
                 {QVariant(i + 1), QVariant(start.toString(Qt::ISODateWithMs)),
                  QVariant(start.addSecs(65).toString(Qt::ISODateWithMs)), QVariant(2 + i % 3),
                  QVariant(QStringLiteral("mode %1").arg(2 + i % 3)), QVariant(i), QVariant(i * 2)})
                q.addBindValue(v);
            q.exec();
        }
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return path;
}

// A long history is not read whole when the window opens: the table holds a page of the
// newest sessions and reads the next as it is scrolled to them, in order, to the last.
TEST(HistoryWindow, TheSessionsTableReadsAPageAtATimeAsItIsScrolled) {
    QTemporaryDir tmp;
    const int count = 2 * dashwin::SessionTableModel::pageRows + 50;
    const QString path = storeOf(tmp.filePath(QStringLiteral("data")), count);
    ASSERT_FALSE(path.isEmpty());
    dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), path);
    w.refresh();
    w.show();
    QApplication::processEvents();
    QAbstractItemModel* m = w.sessionTable->model();
    EXPECT_LT(m->rowCount(), count) << "not every session read at once";
    EXPECT_TRUE(w.note->text().contains(QString::number(count))) << w.note->text().toStdString();
    // Scrolled to the end until everything is there.
    for (int i = 0; i < 10 && m->rowCount() < count; ++i) {
        w.sessionTable->scrollToBottom();
        QApplication::processEvents();
        if (m->canFetchMore({})) m->fetchMore({});
    }
    ASSERT_EQ(m->rowCount(), count);
    for (int r = 0; r < count; ++r)
        ASSERT_EQ(m->index(r, 4).data().toString(), QString::number(count - 1 - r))
            << "newest first, row " << r;
    EXPECT_FALSE(m->canFetchMore({}));
    // The session chosen stays chosen when the window reads the store again.
    w.sessionTable->selectRow(5);
    w.refresh();
    ASSERT_EQ(w.sessionTable->currentIndex().row(), 5);
    EXPECT_EQ(m->index(5, 4).data().toString(), QString::number(count - 6));
    QWidget* log = w.openSession(0);
    ASSERT_NE(log, nullptr) << "a session opens by its id";
    log->close();
}

// The progress plot reads every session a part at a time once its tab is shown, the window
// answering between the parts; a long history is drawn with a bounded number of points.
TEST(HistoryWindow, TheProgressPlotIsReadInPartsAndDrawnWithBoundedPoints) {
    QTemporaryDir tmp;
    const int count = 9000;
    const QString path = storeOf(tmp.filePath(QStringLiteral("data")), count);
    ASSERT_FALSE(path.isEmpty());
    dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), path);
    w.refresh();
    w.show();
    EXPECT_TRUE(w.progressChart->chart()->series().isEmpty()) << "nothing read before the tab is shown";
    w.tabs->setCurrentIndex(1);
    EXPECT_FALSE(w.progressDrawn()) << "the window goes back to its event loop before the plot is read";
    int turns = 0;
    bool answered = false;
    QTimer::singleShot(0, &w, [&] { answered = true; });
    while (!w.progressDrawn() && turns < 10000) {
        QApplication::processEvents();
        ++turns;
    }
    ASSERT_TRUE(w.progressDrawn());
    EXPECT_TRUE(answered) << "other events ran while the plot was read";
    const QList<QAbstractSeries*> series = w.progressChart->chart()->series();
    ASSERT_EQ(series.size(), 3);
    int points = 0;
    for (QAbstractSeries* s : series) {
        auto* line = static_cast<QLineSeries*>(s);
        EXPECT_LE(line->count(), 600);
        EXPECT_GT(line->count(), 100);
        points += line->count();
    }
    EXPECT_LT(points, count);
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// The progress plot's marks: dates once each on whole days, values on round steps; the table's
// lengths in minutes and seconds.
TEST(HistoryWindow, ThePlotMarksEachDateOnceAndRoundValuesAndLengthsShowSeconds) {
    for (int count : {1, 30, 400}) {
        SCOPED_TRACE(count);
        QTemporaryDir tmp;
        const QString path = storeOf(tmp.filePath(QStringLiteral("data")), count);
        ASSERT_FALSE(path.isEmpty());
        dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), path);
        w.refresh();
        EXPECT_EQ(w.sessionTable->model()->index(0, 3).data().toString(), "1:05") << "a 65-second session";
        for (int measure = 0; measure < 3; ++measure) {
            w.measure->setCurrentIndex(measure);
            w.tabs->setCurrentIndex(1);
            ASSERT_TRUE(waitUntil([&] { return w.progressDrawn(); }));
            QChart* chart = w.progressChart->chart();
            const auto xs = chart->axes(Qt::Horizontal);
            const auto ys = chart->axes(Qt::Vertical);
            ASSERT_EQ(xs.size(), 1);
            ASSERT_EQ(ys.size(), 1);
            auto* x = static_cast<QDateTimeAxis*>(xs[0]);
            auto* y = static_cast<QValueAxis*>(ys[0]);
            // The marks lie evenly over the range, as the chart draws them.
            const qint64 from = x->min().toMSecsSinceEpoch(), to = x->max().toMSecsSinceEpoch();
            QStringList labels;
            for (int i = 0; i < x->tickCount(); ++i)
                labels << QDateTime::fromMSecsSinceEpoch(from + (to - from) * i / (x->tickCount() - 1))
                              .toString(x->format());
            EXPECT_EQ(labels.removeDuplicates(), 0) << labels.join(' ').toStdString();
            const double step = (y->max() - y->min()) / (y->tickCount() - 1);
            double power = 1;
            while (power * 10 <= step)
                power *= 10;
            EXPECT_TRUE(step == power || step == 2 * power || step == 5 * power) << "step " << step;
            EXPECT_EQ(y->min(), 0);
            w.tabs->setCurrentIndex(0);
        }
    }
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// The window only reads: a store of the trainer's previous version, kept with history off,
// is shown and left as it was, its version too.
TEST(HistoryWindow, AStoreKeptWithHistoryOffIsShownAndLeftAsItWas) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(history::Store::fileName());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QString error;
        ASSERT_TRUE(history::migrate(db, &error, 2)) << error.toStdString();
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO settings VALUES ('history', 'off')")));
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral(
            "INSERT INTO sessions (started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
            "tx_pitch_hz, conditions, station, qsos) VALUES ('2026-01-05T10:00:00.000Z', "
            "'2026-01-05T10:30:00.000Z', 3, 'R-DX-C', 'Спортсмен', '', 34, 600, '{}', '{}', 7)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v2"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), path);
        w.refresh();
        w.tabs->setCurrentIndex(1);
        ASSERT_TRUE(waitUntil([&] { return w.progressDrawn(); }));
        ASSERT_EQ(w.sessionTable->model()->rowCount(), 1);
        EXPECT_EQ(w.sessionTable->model()->index(0, 4).data().toString(), "7");
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == before) << "the store was changed";
    for (const QString& side : history::Store::filesOf(path).mid(1))
        EXPECT_FALSE(QFileInfo::exists(side)) << side.toStdString();
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

// A store whose pages were overwritten inside is told as damaged, not shown as an empty one.
TEST(HistoryWindow, AStoreDamagedInsideIsToldAsDamaged) {
    QTemporaryDir tmp;
    const QString path = storeOf(tmp.filePath(QStringLiteral("data")), 3000);
    ASSERT_FALSE(path.isEmpty());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        ASSERT_GT(pages, 20);
        for (qint64 p = pages / 2; p < pages / 2 + 3; ++p) {
            f.seek(p * 4096);
            f.write(QByteArray(4096, '\x7f'));
        }
    }
    dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), path);
    w.refresh();
    EXPECT_TRUE(w.note->text().contains(QStringLiteral("повреждён"))) << w.note->text().toStdString();
    EXPECT_EQ(w.sessionTable->model()->rowCount(), 0);
}

} // namespace
} // namespace window_tests
