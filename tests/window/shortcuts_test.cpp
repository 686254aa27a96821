// The key strip's keys act from whichever control has the focus, and on a click; F10 is the
// repeat request, never the way into the menu bar.

#include "support/morse_decoder.h"
#include "window/key_entry.h"
#include "window/key_strip.h"
#include "window/language.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

// The parameter is the object name of the control that holds the focus when the key is pressed.
// Each TEST_P runs once for each name in the list below, with a fresh window.
class Shortcuts : public ::testing::TestWithParam<const char*> {
  protected:
    WindowRig rig;
    QLabel* label(const char* name) { return rig.widget<QLabel>(QString::fromUtf8(name)); }
    void focusOn() {
        QWidget* w = rig.widget(QString::fromUtf8(GetParam()));
        ASSERT_NE(w, nullptr);
        w->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([&] { return w->hasFocus(); }));
        // The trainer keeps its own record of the focused entry field. None shows that the focus
        // has really left those fields, so the key cannot be working through one of them.
        EXPECT_EQ(rig.read([](mainForm& f) { return f.focus; }), contest::Focus::None);
    }
};

TEST_P(Shortcuts, CtrlUpStepsTheLevelFromAnyControl) {
    focusOn();
    rig.key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(label("lbl_Lev")->text(), dashwin::trainerText(QStringLiteral("Спортсмен")));
    rig.key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(label("lbl_Lev")->text(), dashwin::trainerText(QStringLiteral("Новичок")));
    EXPECT_TRUE(label("lblHelp")->isVisible());
}

TEST_P(Shortcuts, F12ShowsTheCallingStationFromAnyControl) {
    rig.choose(QStringLiteral("нвичокToolStripMenuItem")); // the hint is seen at this level only
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
    // The focus moves only after F1 has brought a station, so F12 is the one key pressed from the
    // control under test.
    focusOn();
    rig.key(Qt::Key_F12);
    EXPECT_EQ(label("lblHelp")->text(), rig.workedCall());
    EXPECT_TRUE(label("lblHelp")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(FromControl, Shortcuts,
                         ::testing::Values("comboBoxTone", "comboBoxNoise", "listView", "radioRnd"));

class KeyStrip : public ::testing::Test {
  protected:
    WindowRig rig;
};

TEST_F(KeyStrip, F12BeforeAnyStationEmptiesTheHint) {
    rig.key(Qt::Key_F12);
    EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lblHelp"))->text(), QString());
}

TEST_F(KeyStrip, F10AsksForARepeatAndLeavesTheMenuBarAlone) {
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return rig.player.plays().size() >= 2; })); // CQ and the station
    // Drops the CQ and the station's first call, so that plays 0 and 1 below are the repeat
    // request and its answer.
    rig.player.clear();
    rig.type(QStringLiteral("UA"));
    rig.key(Qt::Key_F10);
    EXPECT_EQ(rig.win().menus().menuStrip1->activeAction(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(rig.field("textBoxCall")->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return rig.player.plays().size() >= 2; }));
    const auto plays = rig.player.plays();
    EXPECT_EQ(support::decodeMorse(plays[0].samples), QStringLiteral("CALL?"));
    EXPECT_EQ(support::decodeMorse(plays[1].samples), QStringLiteral("DE ") + rig.workedCall());
}

TEST_F(KeyStrip, ClickingAKeyRunsItsOperation) {
    auto* up = rig.widget<QToolButton>(QStringLiteral("upButton"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->text(), QStringLiteral("Ctr+Up"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(rig.widget<QLabel>(QStringLiteral("lbl_Lev"))->text(),
              dashwin::trainerText(QStringLiteral("Спортсмен")));
    EXPECT_TRUE(rig.field("textBoxCall")->hasFocus()); // the strip takes no focus
    QTest::mouseClick(rig.widget<QToolButton>(QStringLiteral("f1Button")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !rig.workedCall().isNull(); }));
}

// A key of the strip held down counts once, however its repeats reach the window: flagged by
// Qt, or as a release and a press at one time (a busy X server). Each press goes the way a
// keyboard's does: through the shortcuts first, then to the focused control.
enum class Held { Flagged, ReleasePressPairs };

// Plays a whole hold without waiting, since time passes only in the event timestamps. With 4
// repeats the first press is at 5000, the repeats come at 5033 to 5132 and the release at 5182;
// with none it is one press at 5000 and a release at 5050.
void holdStripKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, int repeats, Held how) {
    quint64 time = 5000;
    auto press = [&](bool autorep) {
        // True means a shortcut has taken the press. The control must then not get it as well, or
        // one press could act twice.
        if (qt_sendShortcutOverrideEvent(w, time, key, mods, QString(), autorep)) return;
        QKeyEvent e(QEvent::KeyPress, key, mods, QString(), autorep);
        e.setTimestamp(time);
        QApplication::sendEvent(w, &e);
    };
    auto release = [&] {
        QKeyEvent e(QEvent::KeyRelease, key, mods, QString(), false);
        e.setTimestamp(time);
        QApplication::sendEvent(w, &e);
    };
    press(false);
    for (int i = 0; i < repeats; ++i) {
        // Advanced before the pair, so the release and the press after it carry the same time,
        // 5033 in the first round. That equal stamp is what marks the pair as a repeat and not as
        // two presses.
        time += 33;
        if (how == Held::ReleasePressPairs) release();
        press(how == Held::Flagged);
    }
    time += 50;
    release();
}

TEST_F(KeyStrip, AHeldKeyCountsOnce) {
    for (const Held how : {Held::Flagged, Held::ReleasePressPairs}) {
        SCOPED_TRACE(how == Held::Flagged ? "repeats flagged" : "repeats as release-press pairs");
        rig.player.clear();
        holdStripKey(rig.focused(), Qt::Key_F1, Qt::NoModifier, 30, how);
        // The condition never holds, so this just runs the event loop for half a second, giving
        // any surplus CQ time to sound before the count.
        waitUntil([] { return false; }, std::chrono::milliseconds(500));
        int cqs = 0;
        // Only plays that decode to the CQ text are counted, as a station's answer may be among
        // them.
        for (const auto& play : rig.player.plays())
            cqs += support::decodeMorse(play.samples) == QStringLiteral("WSEM");
        EXPECT_EQ(cqs, 1);

        // Read afresh because the level carries over from one round to the next, so no fixed name
        // could be expected here.
        const QString level = rig.widget<QLabel>(QStringLiteral("lbl_Lev"))->text();
        holdStripKey(rig.focused(), Qt::Key_Up, Qt::ControlModifier, 4, how);
        const QString next = rig.widget<QLabel>(QStringLiteral("lbl_Lev"))->text();
        EXPECT_NE(next, level);
        // No repeats: a single press at 5000, which differs from the 5182 of the last release, so
        // it is not taken for the second half of a pair.
        holdStripKey(rig.focused(), Qt::Key_Up, Qt::ControlModifier, 0, how);
        EXPECT_NE(rig.widget<QLabel>(QStringLiteral("lbl_Lev"))->text(), next) << "a new press counts";
    }
    // Two presses apart are two.
    rig.player.clear();
    // The first call ends with a release at 5050 and the second starts with a press at 5000. The
    // stamps differ, so both presses must count even though they follow at once in real time.
    holdStripKey(rig.focused(), Qt::Key_F1, Qt::NoModifier, 0, Held::ReleasePressPairs);
    holdStripKey(rig.focused(), Qt::Key_F1, Qt::NoModifier, 0, Held::ReleasePressPairs);
    waitUntil([] { return false; }, std::chrono::milliseconds(500));
    int cqs = 0;
    for (const auto& play : rig.player.plays())
        cqs += support::decodeMorse(play.samples) == QStringLiteral("WSEM");
    EXPECT_EQ(cqs, 2);
}

} // namespace
} // namespace window_tests
