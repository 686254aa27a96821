// "Пайлап…" through the real window: the ticked item after the band conditions, its dialog with
// the activity and "Реальные позывные", named for screen readers, and the trainer told.

#include "window/menus.h"
#include "window/pileup_dialog.h"
#include "window_rig.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace window_tests {
namespace {

// Gives an empty string both when Qt has no accessible interface for the widget and when the
// interface has no name, so one isEmpty() check covers either case.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Runs `act` on the pile-up dialog once it is open (from within its own event loop).
void onDialog(const std::function<void(dashwin::PileUpDialog&)>& act, QTimer& timer) {
    // Polls every 20 ms because the caller is held inside the dialog's event loop after trigger().
    // The timer therefore has to be armed before the item is triggered. It is captured by
    // reference and must outlive the dialog, while `act` is copied into the slot.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [act, &timer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<dashwin::PileUpDialog*>(w); d && d->isVisible()) {
                // Stopped before `act` runs, so that a later tick cannot run it a second time on
                // the same dialog.
                timer.stop();
                act(*d);
            }
    });
    timer.start();
}

TEST(PileUpDialog, TheTickedItemOpensTheDialogAndTellsTheTrainer) {
    WindowRig rig;
    QAction* item = rig.win().menus().item(QStringLiteral("пайлапToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Пайлап…"));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "off at start-up";
    EXPECT_FALSE(rig.read([](mainForm& f) { return f.pile.on; }));

    // Each dialog gets its own timer. Connecting a second action to the same one would run both,
    // the old one included, on the next dialog.
    auto timer = std::make_unique<QTimer>();
    onDialog(
        [](dashwin::PileUpDialog& d) {
            for (QWidget* w : std::initializer_list<QWidget*>{&d, d.pileUp, d.activity, d.realCalls,
                                                              d.realCallsHint, d.ok, d.cancel})
                EXPECT_FALSE(accessibleName(w).isEmpty()) << w->objectName().toStdString();
            EXPECT_FALSE(d.activity->isEnabled()) << "the activity counts only with pile-ups on";
            d.pileUp->setChecked(true);
            EXPECT_TRUE(d.activity->isEnabled());
            d.activity->setValue(5);
            d.ok->click();
        },
        *timer);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.pile.on && f.pile.activity == 5; }));

    // Cancelled, nothing changes; turned off, the item is no longer ticked.
    timer = std::make_unique<QTimer>();
    onDialog([](dashwin::PileUpDialog& d) { d.cancel->click(); }, *timer);
    // Triggering a checkable action flips its tick before the slots run, so after a cancel the
    // tick has to be put back for the next check to hold.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    timer = std::make_unique<QTimer>();
    onDialog(
        [](dashwin::PileUpDialog& d) {
            // The dialog opens with what the first one confirmed, on and 5, which also shows that
            // the cancelled one in between stored nothing.
            EXPECT_TRUE(d.pileUp->isChecked());
            EXPECT_EQ(d.activity->value(), 5);
            d.pileUp->setChecked(false);
            d.ok->click();
        },
        *timer);
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(rig.read([](mainForm& f) { return f.pile.on; }));
}

TEST(PileUpDialog, RealCallsAreGreyedOutWithAHintWithoutTheFile) {
    WindowRig rig;
    // Both dialogs are handed the same choice with real calls wanted. Only the last argument
    // differs, whether the file is there, and without it choice() must answer false despite the
    // stored wish.
    dashwin::PileUpDialog missing(&rig.win(), rig.win().scale(), {true, 3, true}, false);
    EXPECT_FALSE(missing.realCalls->isEnabled());
    EXPECT_FALSE(missing.choice().realCalls);
    EXPECT_TRUE(missing.realCallsHint->text().contains(QStringLiteral("MASTER.SCP")));
    dashwin::PileUpDialog found(&rig.win(), rig.win().scale(), {true, 3, true}, true);
    EXPECT_TRUE(found.realCalls->isEnabled());
    EXPECT_TRUE(found.choice().realCalls);
}

} // namespace
} // namespace window_tests
