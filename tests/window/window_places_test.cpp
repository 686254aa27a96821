// Where the statistics, conditions and history windows open: beside the trainer's window where
// the screen has room, smaller where it has less, at the screen's edge where it has none; and
// where the operator left them at the next start, when the history is kept (and only then).

#include "window/conditions_dialog.h"
#include "window/history_keeper.h"
#include "window/history_window.h"
#include "window/statistics.h"
#include "window/stats_window.h"
#include "window/window_place.h"
#include "window_rig.h"

#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// Each case is judged twice: against the exact place expected, and against the rule that the place
// lies wholly on the screen.
TEST(Places, BesideTheMainWindowWhereThereIsRoomSmallerWhereLessAtTheEdgeWhereNone) {
    const QRect screen(0, 0, 1920, 1040);
    const QSize wanted(800, 600);
    struct Case {
        const char* name;
        QRect main;
        QSize least;
        QRect place;
    };
    // The room on a side is the gap between the trainer and the screen's edge. In the first case
    // the trainer ends at 1100, which leaves 820 for the wanted 800. In the fourth, 394 are left
    // on the right and 393 on the left, so the window narrows to 394, still above its smallest
    // 390. In the fifth, 220 and 200 are both under 500, so it goes to 1920 - 500 = 1420 and
    // covers part of the trainer. In the last, 800 + 600 passes 1040, so the top moves up to 440.
    const Case cases[] = {
        {"room on the right", QRect(0, 100, 1100, 700), QSize(500, 400), QRect(1100, 100, 800, 600)},
        {"room on the left only", QRect(900, 100, 1000, 700), QSize(500, 400), QRect(100, 100, 800, 600)},
        {"room on both sides: the right", QRect(500, 50, 600, 500), QSize(500, 400),
         QRect(1100, 50, 800, 600)},
        {"room for less than it wants", QRect(393, 174, 1133, 691), QSize(390, 400),
         QRect(1526, 174, 394, 600)},
        {"less room still: at its smallest", QRect(200, 0, 1500, 700), QSize(500, 400),
         QRect(1420, 0, 500, 600)},
        {"low on the screen: kept on it", QRect(0, 800, 1100, 200), QSize(500, 400),
         QRect(1100, 440, 800, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect got = dashwin::placeBeside(c.main, screen, wanted, c.least);
        EXPECT_EQ(got, c.place) << got.x() << "," << got.y() << " " << got.width() << "x" << got.height();
        EXPECT_TRUE(screen.contains(got));
    }
    const QSize least(500, 400);
    // A window bigger than the screen is cut to it, and to the room beside.
    EXPECT_EQ(dashwin::placeBeside(QRect(0, 0, 400, 300), QRect(0, 0, 1000, 700), QSize(1200, 900), least),
              QRect(400, 0, 600, 700));
}

// The rigs of one test share a data folder, and no two tests do. A rig is a local of the test
// body, so it is gone before the destructor restores the variable and the folder is removed.
class PlacesInTheWindow : public ::testing::Test {
  protected:
    PlacesInTheWindow() : before_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    ~PlacesInTheWindow() override { qputenv("XDG_DATA_HOME", before_); }

    static std::vector<QWidget*> openAll(WindowRig& rig) {
        rig.win().statistics().open();
        rig.win().openConditions();
        rig.win().history().openWindow();
        return {rig.win().statistics().window(), rig.win().conditionsDialog(), rig.win().history().window()};
    }

    QTemporaryDir data;

  private:
    QByteArray before_;
};

TEST_F(PlacesInTheWindow, TheTrainersWindowsOpenBesideItWhereTheScreenHasRoom) {
    WindowRig rig;
    rig.win().show();
    const QRect screen = rig.win().screen()->availableGeometry();
    const QRect main = rig.win().frameGeometry();
    for (QWidget* w : openAll(rig)) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        const QRect frame = w->frameGeometry();
        const QSize least = w->minimumSizeHint();
        // A window whose smallest size exceeds the screen cannot lie wholly on it, so the check is
        // left out for it.
        if (least.width() <= screen.width() && least.height() <= screen.height()) {
            EXPECT_TRUE(screen.contains(frame)) << "on the screen";
        }
        // QRect::right() is left + width - 1, but the difference of two right edges is still the
        // exact gap.
        const int room = std::max(screen.right() - main.right(), main.left() - screen.left());
        if (room >= least.width()) {
            EXPECT_FALSE(frame.intersects(main)) << "beside the trainer, not over it";
        } else {
            // No room beside: at the screen's edge, over as little of the trainer as may be.
            EXPECT_TRUE(frame.left() == screen.left() || frame.right() == screen.right())
                << frame.left() << ".." << frame.right();
        }
    }
}

TEST_F(PlacesInTheWindow, WhereTheOperatorLeftThemComesBackWhenTheHistoryIsKept) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Keyed by object name, since the next rig's windows are new objects; the names must differ,
    // or one entry would overwrite another.
    std::map<QString, QRect> left;
    {
        WindowRig rig;
        ASSERT_TRUE(rig.win().history().writer().call([](history::Recorder& r) { return r.turnOn(); }));
        int i = 0;
        for (QWidget* w : openAll(rig)) {
            // Forty less than the screen leaves space for the offsets below, which reach 25 across
            // and 23 down for the third window.
            const QSize size = w->size().boundedTo(screen.size() - QSize(40, 40));
            const QPoint at(screen.left() + 11 + 7 * i, screen.top() + 13 + 5 * i);
            w->resize(size);
            w->move(at);
            // Read back from the widget, since its minimum size may have overruled the size asked
            // for.
            left[w->objectName()] = QRect(w->pos(), w->size());
            ++i;
        }
        rig.win().close();
    }
    {
        WindowRig next;
        for (QWidget* w : openAll(next)) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_EQ(QRect(w->pos(), w->size()), left.at(w->objectName()));
        }
        // The history turned off forgets them: nothing of it stays on disk.
        next.win().history().writer().call([](history::Recorder& r) { r.turnOff(true); });
        // Closed after the turn-off, so that places written on closing would be found by the third
        // rig.
        next.win().close();
    }
    WindowRig fresh;
    for (QWidget* w : openAll(fresh)) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Only the corner is compared: the size a window opens with by itself may equal the one it
        // had.
        EXPECT_NE(w->pos(), left.at(w->objectName()).topLeft());
    }
}

} // namespace
} // namespace window_tests
