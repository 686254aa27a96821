// Timed runs through the real window: the run begins with the next CQ, its countdown shows in
// the statistics window, at its end nobody new calls and the report offers to save; a mode
// change with unsaved rows of the run asks first.

#include "console/qt/key_strip.h"
#include "console/qt/menus.h"
#include "console/qt/run_dialog.h"
#include "console/qt/statistics.h"
#include "console/qt/stats_window.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// Each test gets a fixture of its own, hence a freshly built window, and closes it through the
// rig's destructor.
class TimedRun : public ::testing::Test {
  protected:
    WindowRig rig;
    dashwin::Statistics& stats() { return rig.win().statistics(); }

    // Logs one contact without typing it: the same call goes into both fields, then _endQSO()
    // finishes it and windowStateChanged() tells the window. The inner block ends before those two
    // calls, so neither runs with mtx held.
    void logContact(const QString& call) {
        {
            std::lock_guard lock(rig.form().mtx);
            rig.form().rxCall = call;
            rig.form().txCall = call;
        }
        rig.form()._endQSO();
        rig.win().windowStateChanged();
    }
    // Answers the next message box that opens with `button`; returns its text through `told`.
    void answerNextBox(QMessageBox::StandardButton button, QString& told, QTimer& act) {
        act.setInterval(20);
        // A timer does the answering because a modal box runs its own event loop and the test's
        // next line waits for it to close. The timer repeats, so it answers further boxes too
        // until the caller stops it, and told keeps the text of the last. Both told and act are
        // held by reference and must outlive the timer's run. The box must have the given button,
        // since box->button() returns null for one it lacks.
        QObject::connect(&act, &QTimer::timeout, [&told, button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // The text is read before the click, which closes the box.
                    told = box->text();
                    box->button(button)->click();
                }
        });
        act.start();
    }
};

TEST_F(TimedRun, BeginsWithTheNextCqAndEndsWithNobodyNewCalling) {
    stats().startRun(0.01); // 600 ms
    dashwin::StatsWindow* w = stats().window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->countdown->text().contains(QStringLiteral("начнётся с CQ")))
        << w->countdown->text().toStdString();
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.runStartUtc.isNull(); })) << "the clock waits for the CQ";

    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.rxCall().isNull(); })) << "during the run stations call as ever";
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.runStartUtc.isValid(); }));
    // This text has to be caught while the run lasts, because at its end the same label reads "Тур
    // окончен".
    EXPECT_TRUE(waitUntil([&] { return w->countdown->text().startsWith(QStringLiteral("Осталось")); }));
    // rig.rxCall() takes and releases the lock while the argument is evaluated, before
    // logContact() locks again.
    logContact(rig.rxCall());

    ASSERT_TRUE(waitUntil([&] { return rig.read([](mainForm& f) { return f.runOver; }); }));
    // A second wait, since the flag above is the form's and the label is the window's.
    // isVisibleTo(w) asks only whether the label is hidden within w, whatever the state of w
    // itself.
    EXPECT_TRUE(waitUntil([&] { return w->report->isVisibleTo(w); }));
    EXPECT_TRUE(w->report->text().contains(QStringLiteral("QSO: 1"))) << w->report->text().toStdString();
    EXPECT_TRUE(w->save->isVisibleTo(w)) << "the report offers to save the log";
    EXPECT_EQ(w->countdown->text(), QStringLiteral("Тур окончен"));

    // Back in the trainer's window, a CQ now goes out, and nobody answers it.
    const std::size_t plays = rig.player.plays().size();
    // Triggers the action directly, so it works whichever window has the focus. The count of
    // sounds is taken beforehand because the first CQ has already left some in the list.
    rig.win().keyStrip().f1->trigger();
    EXPECT_TRUE(waitUntil([&] { return rig.player.plays().size() > plays; }));
    EXPECT_TRUE(rig.rxCall().isNull());
}

TEST_F(TimedRun, TheDialogOffersTheThreeLengthsAndOneOfTheOperatorsOwn) {
    dashwin::RunDialog d(&rig.win(), rig.win().scale());
    EXPECT_EQ(d.minutes(), 10);
    d.sixty->setChecked(true);
    EXPECT_EQ(d.minutes(), 60);
    d.thirty->setChecked(true);
    EXPECT_EQ(d.minutes(), 30);
    // Only the value is set here; the choice has to move from thirty to own by itself.
    d.ownLength->setValue(1.5); // tenths of a minute are taken
    EXPECT_TRUE(d.own->isChecked());
    EXPECT_DOUBLE_EQ(d.minutes(), 1.5);
    // Direct children only, which leaves out the inner parts of composite widgets, such as the
    // edit field inside a spin box.
    for (QWidget* c : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    QAction* item = rig.win().menus().item(QStringLiteral("турToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Тур…"));
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    EXPECT_EQ(mode->menu()->actions().back(), item) << "the last item of its menu";
}

TEST_F(TimedRun, AModeChangeWithUnsavedRowsOfTheRunAsksFirst) {
    // Thirty minutes, so that the run cannot reach its end by itself during the test.
    stats().startRun(30);
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.rxCall().isNull(); }));
    logContact(rig.rxCall());
    QString told;
    QTimer act;
    // Armed before the command, because choose() may not return until the box has been answered.
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    // After the answer No the mode change still goes through: the rows are gone and the run length
    // is back to zero.
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.contacts.empty() && f.runLengthMs == 0; }))
        << "the mode change ends the run";
}

TEST_F(TimedRun, TheExitWithUnsavedRowsOfTheRunAsksFirstThenEnds) {
    stats().startRun(30);
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.rxCall().isNull(); }));
    logContact(rig.rxCall());
    QString told;
    QTimer act;
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("выходToolStripMenuItem"));
    act.stop();
    EXPECT_EQ(told, QStringLiteral("Сохранить журнал тура?"));
    // The rig still owns the window after the exit, so its state can be read here.
    EXPECT_FALSE(rig.win().isVisible());
    EXPECT_TRUE(rig.form().closing());
}

TEST_F(TimedRun, WithoutARunAModeChangeAsksNothing) {
    // The contact is logged with no run started, so there is a row to lose but no run to ask
    // about.
    logContact(QStringLiteral("UA3ABC"));
    QString told;
    QTimer act;
    // Armed although no box is expected: if one opened, it would be closed and its text would fail
    // the check below instead of holding up the test.
    answerNextBox(QMessageBox::No, told, act);
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    act.stop();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.contacts.empty(); }));
}

} // namespace
} // namespace window_tests
