// Timed runs through the real window: the run begins with the next CQ, its countdown shows in
// the statistics window, at its end nobody new calls and the report offers to save; a mode
// change with unsaved rows of the run asks first.

#include "score/rules.h"
#include "window/key_strip.h"
#include "window/menus.h"
#include "window/run_dialog.h"
#include "window/statistics.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace window_tests {
namespace {

class TimedRun : public ::testing::Test {
  protected:
    WindowRig rig;
    dashwin::Statistics& stats() { return rig.win().statistics(); }

    void logContact(const QString& call) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = call;
            rig.form().ownSending.txCall = call;
        }
        rig.form()._endQSO();
        rig.win().windowStateChanged();
    }
    // Answers the next message box that opens with `button`; returns its text through `told`.
    void answerNextBox(QMessageBox::StandardButton button, QString& told, QTimer& act) {
        answerNextBox([button](QMessageBox* box) { box->button(button)->click(); }, told, act);
    }
    // Answers it as `answer` does (a click, a key).
    void answerNextBox(std::function<void(QMessageBox*)> answer, QString& told, QTimer& act) {
        act.setInterval(20);
        QObject::disconnect(&act, &QTimer::timeout, nullptr, nullptr); // an earlier answer goes
        QObject::connect(&act, &QTimer::timeout, [&told, answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    told = box->text();
                    answer(box);
                }
        });
        act.start();
    }
    // The operator back in the trainer's window (the offscreen platform activates every window
    // it shows, the statistics window too).
    void backToTrainer() {
        rig.win().activateWindow();
        ASSERT_TRUE(
            waitUntil([&] { return rig.win().isActiveWindow() && rig.field("textBoxCall")->hasFocus(); }));
    }
    // A run of `minutes` begun with a CQ that a station answers.
    void runWithAStationCalling(double minutes) {
        ASSERT_TRUE(stats().startRun(minutes));
        backToTrainer();
        rig.key(Qt::Key_F1);
        ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    }
    bool runOver() {
        return rig.read([](mainForm& f) { return f.run.over; });
    }
    bool waitForTheEnd() {
        return waitUntil([&] { return runOver(); }, std::chrono::seconds(30));
    }
    std::size_t received(std::size_t from = 0) {
        std::size_t n = 0;
        const auto plays = rig.player.plays();
        for (std::size_t i = from; i < plays.size(); ++i)
            n += plays[i].received;
        return n;
    }
};

TEST_F(TimedRun, BeginsWithTheNextCqAndEndsWithNobodyNewCalling) {
    // Six seconds of the player's stream, which runs ahead of the clock by the sounds' time.
    stats().startRun(0.1);
    dashwin::StatsWindow* w = stats().window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->countdown->text().contains(QStringLiteral("начнётся с CQ")))
        << w->countdown->text().toStdString();
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.run.startUtc.isNull(); }))
        << "the clock waits for the CQ";

    backToTrainer();
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }))
        << "during the run stations call as ever";
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.run.startUtc.isValid(); }));
    EXPECT_TRUE(waitUntil([&] { return w->countdown->text().startsWith(QStringLiteral("Осталось")); }));
    logContact(rig.workedCall());

    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(waitUntil([&] { return w->report->isVisibleTo(w); }));
    EXPECT_TRUE(w->report->text().contains(QStringLiteral("QSO: 1"))) << w->report->text().toStdString();
    EXPECT_TRUE(w->save->isVisibleTo(w)) << "the report offers to save the log";
    EXPECT_EQ(w->countdown->text(), QStringLiteral("Тур окончен"));
}

// The log before a run is offered for saving, and the run has a log of its own: the rows, the
// saved file (its contacts and claimed score) and the report hold the run's contacts only.
TEST_F(TimedRun, ARunStartsOnAFreshLogOfItsOwnOnceTheLogBeforeIsOffered) {
    logContact(QStringLiteral("UA3ABC"));
    logContact(QStringLiteral("UA9XYZ"));
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    EXPECT_TRUE(stats().startRun(30));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал?"));
    EXPECT_TRUE(
        rig.read([](mainForm& f) { return f.logRecord.contacts.empty() && f.listView.rows.empty(); }));

    backToTrainer();
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    const QString call = rig.workedCall();
    logContact(call);
    EXPECT_EQ(rig.read([](mainForm& f) { return f.listView.rows.at(0).cells.at(0); }), QStringLiteral("001"));
    const logbook::LogFile file = stats().logFile();
    ASSERT_EQ(file.log.size(), 1u);
    EXPECT_EQ(file.log[0].callSent, call);
    const score::Score one = score::scoreLog(file.mode, file.log, {}, score::CountryFile::load());
    EXPECT_EQ(file.claimedScore, one.ready() ? one.claimed.score : 0);
    EXPECT_EQ(stats().window()->qsos->text(), QStringLiteral("QSO: 1"));

    // A log saved (or offered and declined) is not asked about again; a fresh one is.
    told.clear();
    answerNextBox(QMessageBox::No, told, act);
    EXPECT_TRUE(stats().startRun(10));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал?"));
    told.clear();
    answerNextBox(QMessageBox::No, told, act);
    EXPECT_TRUE(stats().startRun(10));
    act.stop();
    EXPECT_TRUE(told.isEmpty()) << "an empty log is not offered";
}

// "Отмена" and Esc keep everything as it is: the log before stays, and no run begins; at the
// exit the trainer stays open.
TEST_F(TimedRun, CancelAndEscKeepTheLogAndTheTrainer) {
    const std::function<void(QMessageBox*)> answers[] = {
        [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
    };
    for (const auto& answer : answers) {
        logContact(QStringLiteral("UA3ABC"));
        const std::size_t rows = rig.read([](mainForm& f) { return f.logRecord.contacts.size(); });
        QString told;
        QTimer act;
        answerNextBox(answer, told, act);
        EXPECT_FALSE(stats().startRun(30));
        act.stop();
        EXPECT_EQ(told, QStringLiteral("Сохранить журнал?"));
        EXPECT_EQ(rig.read([](mainForm& f) { return f.logRecord.contacts.size(); }), rows);
        EXPECT_EQ(rig.read([](mainForm& f) { return f.run.lengthMs; }), 0);
    }

    // The exit's question about the run's unsaved rows.
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    runWithAStationCalling(30);
    act.stop();
    logContact(rig.workedCall());
    for (const auto& answer : answers) {
        told.clear();
        QStringList buttons;
        answerNextBox(
            [&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
                answer(box);
            },
            told, act);
        rig.choose(QStringLiteral("выходToolStripMenuItem"));
        act.stop();
        EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
        EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(',').toStdString();
        EXPECT_TRUE(rig.win().isVisible()) << "the trainer goes on";
        EXPECT_FALSE(rig.form().closing());
    }
}

// After the end the main window says the run is over and what F1 does: it begins the run again,
// on a fresh log, once the run's unsaved log has been offered. Never a CQ that nobody answers.
TEST_F(TimedRun, AfterTheEndTheWindowSaysSoAndF1BeginsTheRunAgain) {
    auto* note = rig.widget<QLabel>(QStringLiteral("runNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible()) << "nothing of it shows without a run";
    runWithAStationCalling(0.1);
    logContact(rig.workedCall());
    EXPECT_FALSE(note->isVisible());
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(waitUntil([&] { return note->isVisible(); }));
    EXPECT_TRUE(note->text().contains(QStringLiteral("Тур окончен"))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("F1"))) << note->text().toStdString();
    EXPECT_FALSE(note->accessibleName().isEmpty());

    // "Отмена" keeps the run as it is: no CQ goes out.
    const std::uint32_t run = rig.read([](mainForm& f) { return f.run.number; });
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::Cancel, told, act);
    backToTrainer();
    rig.player.clear();
    rig.key(Qt::Key_F1);
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    EXPECT_TRUE(rig.player.plays().empty());
    EXPECT_TRUE(runOver());

    told.clear();
    answerNextBox(QMessageBox::No, told, act);
    backToTrainer();
    rig.key(Qt::Key_F1);
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    EXPECT_EQ(rig.read([](mainForm& f) { return f.run.number; }), run + 1);
    EXPECT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }))
        << "a station answers the new run's CQ";
    EXPECT_TRUE(rig.read(
        [](mainForm& f) { return f.logRecord.contacts.empty() && !f.run.over && f.run.startUtc.isValid(); }));
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(stats().window()->report->isVisibleTo(stats().window()));
}

// The end is heard on the player's stream, whatever holds the window thread: a " TU" that goes
// out across the end closes the contact under way, which counts in the run, and nobody new
// calls after it. The report and the figures under it say the same.
TEST(TimedRunInRealTime, AContactClosedAcrossTheEndCountsAndNobodyNewCalls) {
    WindowRig rig(1.0); // every sound takes its real time, holding the window thread
    dashwin::Statistics& stats = rig.win().statistics();
    ASSERT_TRUE(stats.startRun(0.1));
    rig.win().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    // The call was sent right: the contact is under way, to be closed with Enter.
    {
        const auto lock = rig.form().lockForTests();
        rig.form().ownSending.txCall = rig.form().worked.call;
        rig.form().logRecord.qsoErr = true;
    }
    rig.win().activateWindow();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    ASSERT_TRUE(
        waitUntil([&] { return rig.form().runLeftMs().value_or(0) < 300; }, std::chrono::seconds(20)));
    const std::size_t before = rig.player.plays().size();
    rig.key(Qt::Key_Return); // " TU", about 800 ms: it ends after the run has
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.run.over; }));
    EXPECT_TRUE(rig.workedCall().isNull()) << "no station drawn after the end";
    EXPECT_EQ(rig.read([](mainForm& f) { return f.logRecord.contacts.size(); }), 1u)
        << "the contact under way counts";
    waitUntil([] { return false; }, std::chrono::milliseconds(1500));
    const auto plays = rig.player.plays();
    for (std::size_t i = before; i < plays.size(); ++i)
        EXPECT_FALSE(plays[i].received) << "a station sounded after the end";
    dashwin::StatsWindow* w = stats.window();
    ASSERT_TRUE(waitUntil([&] { return w->report->isVisibleTo(w); }));
    EXPECT_TRUE(w->report->text().split(QChar('\n')).contains(w->qsos->text()))
        << w->report->text().toStdString();
    EXPECT_EQ(w->qsos->text(), QStringLiteral("QSO: 1"));
    for (QLabel* figure : {w->points, w->mults, w->claimed, w->verified, w->best10, w->repeats})
        EXPECT_TRUE(w->report->text().split(QChar('\n')).contains(figure->text()))
            << figure->text().toStdString();
}

// The end disperses the pile-up: F5 with an empty field brings nobody back, a caller who was in
// the pile is not worked when called, and nothing is logged after the end.
TEST_F(TimedRun, AfterTheEndThePileHasLeftAndNobodyIsWorked) {
    rig.form().setPileUp(true, 6);
    ASSERT_TRUE(stats().startRun(0.1));
    backToTrainer();
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(
        waitUntil([&] { return rig.read([](mainForm& f) { return !f.pile.pool.waiting().empty(); }); }));
    const QString caller = rig.read([](mainForm& f) { return f.pile.pool.waiting().front().station.call; });
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.pile.pool.waiting().empty(); })) << "the pile has left";
    backToTrainer();

    auto* call = rig.field("textBoxCall");
    call->setFocus();
    std::size_t from = rig.player.plays().size();
    rig.key(Qt::Key_F5);
    waitUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(received(from), 0u) << "F5 brought callers back";
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.pile.pool.waiting().empty(); }));

    for (const QString& copy : {QStringLiteral("UA?"), caller, caller.left(2) + QStringLiteral("?")}) {
        SCOPED_TRACE(copy.toStdString());
        call->clear();
        from = rig.player.plays().size();
        rig.type(copy);
        rig.key(Qt::Key_Return);
        waitUntil([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_EQ(received(from), 0u) << "a caller answered after the end";
        EXPECT_TRUE(rig.workedCall().isNull()) << "a caller is being worked after the end";
    }
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.logRecord.contacts.empty(); }));
}

// Enter starts the length the dialog shows as chosen: the one ticked, or the own length once
// typed into its box.
TEST_F(TimedRun, EnterStartsTheLengthTheDialogShows) {
    struct Case {
        const char* what;
        std::function<void(dashwin::RunDialog&)> choose;
        double minutes;
    };
    const Case cases[] = {
        {"as it opens", [](dashwin::RunDialog&) {}, 10},
        {"30 ticked",
         [](dashwin::RunDialog& d) {
             d.thirty->click();
             d.thirty->setFocus();
         },
         30},
        {"60 ticked, then the own box entered",
         [](dashwin::RunDialog& d) {
             d.sixty->click();
             d.ownLength->setFocus();
         },
         60},
        {"a length typed", [](dashwin::RunDialog& d) { QTest::keyClicks(d.ownLength, "2"); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dashwin::RunDialog d(&rig.win(), rig.win().scale());
        d.show();
        ASSERT_TRUE(waitUntil([&] { return d.isVisible() && d.focusWidget() != nullptr; }));
        c.choose(d);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(d.minutes(), c.minutes);
    }
}

TEST_F(TimedRun, TheDialogOffersTheThreeLengthsAndOneOfTheOperatorsOwn) {
    dashwin::RunDialog d(&rig.win(), rig.win().scale());
    EXPECT_EQ(d.minutes(), 10);
    d.sixty->setChecked(true);
    EXPECT_EQ(d.minutes(), 60);
    d.thirty->setChecked(true);
    EXPECT_EQ(d.minutes(), 30);
    d.ownLength->setValue(1.5); // tenths of a minute are taken
    EXPECT_TRUE(d.own->isChecked());
    EXPECT_DOUBLE_EQ(d.minutes(), 1.5);
    for (QWidget* c : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    QAction* item = rig.win().menus().item(QStringLiteral("турToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Тур…"));
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    // The last item of the described part of its menu: the world's contests follow it, behind
    // a separator.
    const QList<QAction*> actions = mode->menu()->actions();
    const qsizetype at = actions.indexOf(item);
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, actions.size());
    EXPECT_TRUE(actions[at + 1]->isSeparator()) << "the separator after it";
    for (qsizetype i = 0; i < at; ++i)
        EXPECT_FALSE(actions[i]->isSeparator());
}

TEST_F(TimedRun, AModeChangeWithUnsavedRowsOfTheRunAsksFirst) {
    stats().startRun(30);
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    logContact(rig.workedCall());
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.logRecord.contacts.empty() && f.run.lengthMs == 0; }))
        << "the mode change ends the run";
}

TEST_F(TimedRun, TheExitWithUnsavedRowsOfTheRunAsksFirstThenEnds) {
    stats().startRun(30);
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    logContact(rig.workedCall());
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("выходToolStripMenuItem"));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    EXPECT_FALSE(rig.win().isVisible());
    EXPECT_TRUE(rig.form().closing());
}

TEST_F(TimedRun, WithoutARunAModeChangeAsksNothing) {
    logContact(QStringLiteral("UA3ABC"));
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    act.stop();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.logRecord.contacts.empty(); }));
}

} // namespace
} // namespace window_tests
