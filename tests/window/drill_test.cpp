// "Режим › Тренировка…": the dialog starts a drill, the drill's level and reversals stand beside
// the mode caption while it runs, and its length ends it with the trainer as it was.

#include "history/recorder.h"
#include "history/store.h"
#include "history/writer.h"
#include "window/drill_dialog.h"
#include "window/drill_result_window.h"
#include "window/drill_view.h"
#include "window/history_drills.h"
#include "window/history_keeper.h"
#include "window/history_window.h"
#include "window/menus.h"

#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace window_tests {
namespace {

// Fixture for drills driven through a real window. Contacts are not keyed: logContact() writes the
// state of a finished contact into the form and ends it, so a test can run a whole staircase at
// once. Dialogs are handled by a timer armed beforehand, and the outcome is read back from the
// drill label, the form and the result window.
class Drills : public ::testing::Test {
  protected:
    WindowRig rig;
    // Looked up by object name on each call and null when the window has no such label, so a test
    // that relies on it checks it once before using it.
    QLabel* line() { return rig.win().findChild<QLabel*>(QStringLiteral("lblDrill")); }
    // A contact of the warm-up logged with its call copied right (or wrong at the first try).
    void logContact(bool right) {
        {
            // The lock covers only the field writes and is released at the closing brace, before
            // _endQSO() is called.
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = QStringLiteral("DL1AA");
            rig.form().ownSending.txCall = QStringLiteral("DL1AA");
            rig.form().ownSending.firstCallSentTo = QStringLiteral("DL1AA");
            // txCall is right in both cases; only the first try differs. With DL1AB here the
            // contact still ends with the correct call, yet the drill takes it as a miss.
            rig.form().ownSending.firstCallSent = right ? QStringLiteral("DL1AA") : QStringLiteral("DL1AB");
        }
        rig.form()._endQSO();
        // The label is checked right after this returns, so the window is told of the new state
        // here.
        rig.win().windowStateChanged();
    }
    // Answers the next drill dialog that opens as `answer` does.
    void answerDialog(std::function<void(dashwin::DrillDialog*)> answer, QTimer& act) {
        // The timer belongs to the caller because it has to go on firing after this function
        // returns. Arm it before choosing the menu item that opens the dialog.
        act.setInterval(20);
        QObject::connect(&act, &QTimer::timeout, [answer, &act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<dashwin::DrillDialog*>(w); d && d->isVisible()) {
                    // Stopped before answering, so that a tick arriving while the answer runs
                    // cannot answer the same dialog a second time.
                    act.stop();
                    answer(d);
                }
        });
        act.start();
    }
};

TEST_F(Drills, TheMenuItemIsTheLastOfTheModeMenuAndTheDialogNamesEveryControl) {
    QAction* item = rig.win().menus().item(QStringLiteral("тренировкаToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Тренировка…"));
    QAction* mode = rig.win().menus().item(QStringLiteral("режимToolStripMenuItem"));
    EXPECT_EQ(mode->menu()->actions().back(), item);
    dashwin::DrillDialog d(&rig.win(), rig.win().scale(), false);
    // Direct children only: the inner parts of a spin box or combo box are not controls of their
    // own and need no name.
    for (QWidget* c : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    // The dialog is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear once the dialog did.
    EXPECT_FALSE(d.stop->isVisibleTo(&d)) << "nothing to stop";
    d.kind->setCurrentIndex(1);
    d.startSnr->setValue(7);
    d.fixedWpm->setValue(33);
    const drills::Settings s = d.settings();
    EXPECT_EQ(s.kind, drills::Kind::Snr);
    EXPECT_EQ(s.startSnrDb, 7.0);
    EXPECT_EQ(s.fixedWpm, 33);
    // The second kind is the signal-to-noise drill, which starts from startSnr and runs at
    // fixedWpm, so the starting speed does not apply.
    EXPECT_FALSE(d.startWpm->isEnabled());
}

// The staircase traced: contacts 1 and 2 are right at 22 WPM and raise the level to 24; contact 3
// is wrong at 24, which drops it to 22 and counts one reversal; contact 4 is right at 22 and uses
// up the length of 4.
TEST_F(Drills, ASpeedDrillShowsItsLevelBesideTheCaptionAndEndsAfterItsLength) {
    ASSERT_NE(line(), nullptr);
    EXPECT_FALSE(line()->isVisible()) << "no drill at start-up";
    std::optional<drills::Result> ended;
    auto& view = rig.win().drills();
    const auto before = view.onResult;
    // Replaces the window's own handler for the length of the drill so that the result lands in a
    // local variable. The label alone could not show how many trials were recorded.
    view.onResult = [&](const drills::Result& r) { ended = r; };
    QTimer act;
    answerDialog(
        [](dashwin::DrillDialog* d) {
            d->kind->setCurrentIndex(0);
            d->length->setValue(4);
            d->startWpm->setValue(22);
            d->start->click();
        },
        act);
    rig.choose(QStringLiteral("тренировкаToolStripMenuItem"));
    ASSERT_TRUE(waitUntil([&] { return line()->isVisible(); }));
    EXPECT_EQ(line()->accessibleName(), QStringLiteral("22 WPM · развороты: 0"));
    EXPECT_EQ(line()->text(), QStringLiteral("22 WPM\nразвороты: 0")) << "in two lines";
    logContact(true);
    logContact(true);
    // Two right copies in a row make one step of 2 WPM. The level is still on its first climb, so
    // there is no reversal yet.
    EXPECT_EQ(line()->accessibleName(), QStringLiteral("24 WPM · развороты: 0"));
    logContact(false);
    EXPECT_EQ(line()->accessibleName(), QStringLiteral("22 WPM · развороты: 1"));
    EXPECT_FALSE(ended);
    logContact(true);
    ASSERT_TRUE(ended) << "the fourth contact ends the drill";
    EXPECT_EQ(ended->trials.size(), 4u);
    EXPECT_FALSE(line()->isVisible());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.drill.running == nullptr; }));
    // The temporary handler refers to the local `ended`, so the former one is put back once the
    // result has arrived.
    view.onResult = before;

    // The result window: the staircase with its reversal and threshold, saved as PNG and CSV.
    dashwin::DrillResultWindow* w = view.resultWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->summary->text(), QStringLiteral("Порог: 24.0 WPM ± 0.0 (разворотов: 1)"));
    auto* chart = w->findChild<QChartView*>(QStringLiteral("drillChart"));
    ASSERT_NE(chart, nullptr);
    const QList<QAbstractSeries*> series = chart->chart()->series();
    ASSERT_EQ(series.size(), 3) << "levels, reversals, threshold";
    EXPECT_EQ(static_cast<QXYSeries*>(series[0])->count(), 4);
    // The point sits at the contact's number, counted from 1, and at the level that contact was
    // sent at: the third at 24, not the 22 that follows it.
    EXPECT_EQ(static_cast<QXYSeries*>(series[1])->points(), QList<QPointF>{QPointF(3, 24)});
    // With a single reversal the threshold is that reversal's level, 24, and the spread is 0.
    EXPECT_EQ(static_cast<QXYSeries*>(series[2])->at(0).y(), 24.0);
    // Every mark of the level's axis stands on a whole level, where its label says.
    auto* y = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    // The marks are worked out the way the axis places them. Dynamic ticks go up from the anchor
    // by the interval, with 1e-9 to keep the last one despite rounding. Fixed ticks split the
    // range evenly: 22 to 24 with 3 ticks gives 22, 23, 24, while 4 ticks would put one at 22.67
    // and fail below.
    std::vector<double> marks;
    if (y->tickType() == QValueAxis::TicksDynamic)
        for (double v = y->tickAnchor(); v <= y->max() + 1e-9; v += y->tickInterval())
            marks.push_back(v);
    else
        for (int i = 0; i < y->tickCount(); ++i)
            marks.push_back(y->min() + i * (y->max() - y->min()) / (y->tickCount() - 1));
    ASSERT_GE(marks.size(), 3u);
    for (double v : marks)
        EXPECT_EQ(v, std::round(v)) << "a mark between two levels";
    EXPECT_LE(y->min(), 22.0);
    EXPECT_GE(y->max(), 24.0);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("drill.png")),
                  csv = dir.filePath(QStringLiteral("drill.csv"));
    ASSERT_TRUE(w->savePng(png));
    ASSERT_TRUE(w->saveCsv(csv));
    EXPECT_FALSE(QImage(png).isNull());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each row holds the level its contact was sent at, so the wrong copy in row 3 reads 24.0 and
    // the drop to 22.0 shows only in row 4.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("contact,wpm,right,reversal\n1,22.0,1,0\n2,22.0,1,0\n"
                             "3,24.0,0,1\n4,22.0,1,0\nthreshold,24.00,spread,0.00\n"));
}

TEST_F(Drills, TheDialogStopsTheDrillThatRuns) {
    drills::Settings s;
    s.kind = drills::Kind::WeakCharacters;
    // Started on the form directly, without the dialog, so the window has to be told before the
    // label can appear.
    rig.form().startDrill(s, {});
    rig.win().windowStateChanged();
    EXPECT_TRUE(line()->isVisible());
    bool offered = false;
    QTimer act;
    answerDialog(
        [&](dashwin::DrillDialog* d) {
            // Noted while the dialog is on the screen, because the click that follows may close
            // it; the check itself waits until the menu action is over.
            offered = d->stop->isVisible();
            d->stop->click();
        },
        act);
    rig.choose(QStringLiteral("тренировкаToolStripMenuItem"));
    ASSERT_TRUE(waitUntil([&] { return !line()->isVisible(); }));
    EXPECT_TRUE(offered);
    // The weak-character result: its characters in a table, no staircase.
    dashwin::DrillResultWindow* w = rig.win().drills().resultWindow();
    // No contact was logged, so a drill stopped at once still has to bring up its result window.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->characters->isVisible());
    EXPECT_FALSE(w->plot->isVisible());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.drill.running == nullptr; }));
}

// With history kept, each result is stored and the history window plots it over time per mode.
TEST(DrillsHistory, AResultIsKeptAndPlottedInTheHistoryWindow) {
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    // Set before the rig is built, so that the history kept here goes to the temporary directory
    // and not to the user's own data. The inner block destroys the rig before the variable is
    // restored and the directory removed.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    {
        WindowRig rig;
        ASSERT_TRUE(rig.win().history().writer().call([](history::Recorder& rec) { return rec.turnOn(); }));
        drills::Result r;
        r.kind = drills::Kind::Speed;
        r.mode = 1;
        r.contacts = 20;
        r.estimate = drills::Threshold{27.5, 1.2, 6};
        dashwin::keepDrillResult(rig.win().history(), r);
        // The same result is reused with only its kind and estimate changed. Both therefore carry
        // mode 1, and each chart below is expected to hold exactly one series.
        r.kind = drills::Kind::Snr;
        r.estimate = drills::Threshold{-3.0, 1.0, 6};
        dashwin::keepDrillResult(rig.win().history(), r);
        const std::vector<history::DrillRecord> kept = rig.win().history().writer().call(
            [](history::Recorder& rec) { return rec.store()->drillResults(); }); // after the writes
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].kind, QStringLiteral("speed"));
        EXPECT_EQ(kept[0].threshold, 27.5);
        EXPECT_EQ(kept[1].threshold, -3.0);
        rig.win().history().openWindow();
        dashwin::HistoryWindow* w = rig.win().history().window();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->drillsPage, nullptr);
        auto* speed = w->drillsPage->findChild<QChartView*>(QStringLiteral("drillSpeedChart"));
        auto* snr = w->drillsPage->findChild<QChartView*>(QStringLiteral("drillSnrChart"));
        ASSERT_TRUE(speed && snr);
        ASSERT_EQ(speed->chart()->series().size(), 1);
        EXPECT_EQ(static_cast<QXYSeries*>(speed->chart()->series()[0])->at(0).y(), 27.5);
        ASSERT_EQ(snr->chart()->series().size(), 1);
        auto* axis = qobject_cast<QValueAxis*>(snr->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr);
        EXPECT_LE(axis->min(), -3.0) << "a threshold below 0 dB stays on the plot";
        rig.win().history().writer().call([](history::Recorder& rec) { rec.turnOff(true); });
    }
    qputenv("XDG_DATA_HOME", before);
}

// With history kept, the weak-character drill aims at what was missed in earlier sessions too.
TEST(DrillsHistory, TheWeakCharacterDrillAimsFromEarlierSessions) {
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Does the work of logContact() for tests without the fixture, taking the rig as an argument
    // because two are built in turn. The first try, RZ9, lacks the last character of RZ9Z, while
    // the call finally sent is right.
    const auto logMissed = [](WindowRig& rig) {
        {
            const auto lock = rig.form().lockForTests();
            rig.form().worked.call = rig.form().ownSending.txCall = rig.form().ownSending.firstCallSentTo =
                QStringLiteral("RZ9Z");
            rig.form().ownSending.firstCallSent = QStringLiteral("RZ9");
        }
        rig.form()._endQSO();
        rig.win().windowStateChanged();
    };
    {
        WindowRig rig;
        // History has to be on before the contacts are logged, or nothing of them would be left
        // for the second rig.
        ASSERT_TRUE(rig.win().history().writer().call([](history::Recorder& rec) { return rec.turnOn(); }));
        logMissed(rig);
        logMissed(rig);
    }
    {
        // A second rig over the same data directory stands for the next start of the program.
        // History is not turned on again here: it has to come back on by itself.
        WindowRig rig;
        ASSERT_TRUE(rig.win().history().writer().on()) << "history kept from the last start";
        ASSERT_TRUE(rig.win().drills().keptCharacters);
        const auto kept = rig.win().drills().keptCharacters(1);
        ASSERT_TRUE(kept);
        ASSERT_FALSE(kept->empty());
        // RZ9 matches the first three characters of RZ9Z, so R, 9 and the first Z count as copied
        // and only the final Z as missed. Two such contacts leave Z as the only character worth
        // aiming at.
        EXPECT_EQ(drills::aimAt(*kept), QStringLiteral("Z")) << "the last Z of RZ9Z, missed twice";
        rig.win().history().writer().call([](history::Recorder& rec) { rec.turnOff(true); });
    }
    qputenv("XDG_DATA_HOME", before);
}

} // namespace
} // namespace window_tests
