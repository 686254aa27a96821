/*
 * Pairs a name with a function for each window: the function brings the trainer into the needed
 * state, opens the window, passes it to the caller's check and closes it. Windows that block in a
 * loop of their own go through whileOpen, whose timer finds them while the opening call has not
 * yet returned; the others go through lookAndClose, and the main window is handed over directly.
 * Rows keep their state in the rig they are given, so with one rig for several rows, what a row
 * logs or leaves running is still there for the next. Hence rows that start a drill also see it
 * ended.
 */
#include "every_window.h"

#include "history/recorder.h"
#include "history/records.h"
#include "history/writer.h"
#include "window/about_box.h"
#include "window/conditions_dialog.h"
#include "window/drill_dialog.h"
#include "window/drill_result_window.h"
#include "window/drill_view.h"
#include "window/history_keeper.h"
#include "window/keys_dialog.h"
#include "window/log_saving.h"
#include "window/menus.h"
#include "window/own_key_dialog.h"
#include "window/pileup_dialog.h"
#include "window/run_dialog.h"
#include "window/session_log_window.h"
#include "window/statistics.h"
#include "window/stats_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>

#include <gtest/gtest.h>

namespace window_tests {

// An object without a name goes by its class, and unnamed parents are skipped: an unnamed QLabel
// in an unnamed frame inside "outer" gives "outer/QLabel". With no named parent at all, the
// object's own part stands alone.
QString whereOf(const QObject* o) {
    QString path =
        o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    for (const QObject* p = o->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty()) return p->objectName() + QChar('/') + path;
    return path;
}

void whileOpen(const std::function<bool(QWidget*)>& isIt, const std::function<void()>& act,
               const Look& look) {
    // The timer's handler holds these locals by reference. That works because act() returns only
    // after the window's loop has ended, while this frame still exists.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (seen || !modal || !isIt(modal)) return;
        seen = true;
        // Stopped before look runs, since look may spin an event loop itself: the "key refused"
        // row opens a second modal window from inside its look.
        poll.stop();
        look(modal);
        // Rejecting ends the dialog's loop, and that is what lets act() below return.
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject(); // Esc: "Отмена", "Нет", nothing done
    });
    // Must run before act(), which blocks; the timeouts are then delivered by the opened window's
    // own loop.
    poll.start();
    act();
    EXPECT_TRUE(seen) << "the window did not open";
}

namespace {

// Accepts subclasses of T too, so is<QMessageBox> also matches a box class derived from it.
template <typename T> bool is(QWidget* w) {
    return qobject_cast<T*>(w) != nullptr;
}

// The returned function keeps the pointer, not a copy of the text, so the name has to outlive it;
// the callers pass string literals.
std::function<bool(QWidget*)> named(const char* objectName) {
    return [objectName](QWidget* w) { return w->objectName() == QLatin1String(objectName); };
}

// The menu command of that item opens a window with its own loop.
void openByMenu(WindowRig& rig, const char* item, const std::function<bool(QWidget*)>& isIt,
                const Look& look) {
    // trigger() runs the command's handler directly, so it comes back only once the dialog has
    // been closed by the poll in whileOpen. The item names hold Cyrillic letters, hence the UTF-8
    // conversion.
    whileOpen(
        isIt, [&] { rig.win().menus().item(QString::fromUtf8(item))->trigger(); }, look);
}

// A window that stays open beside the main one: looked at, then closed.
void lookAndClose(QWidget* w, const Look& look) {
    // A failed ASSERT leaves this function only; the calling row carries on with its next
    // statement.
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents(); // the layouts' requests, as the window's own loop runs them
    look(w);
    // For a window with WA_DeleteOnClose, such as the session log, this also has it deleted, so w
    // must not be used afterwards.
    w->close();
}

// A contact of the warm-up logged, its call copied right at the first try or not.
void logContact(WindowRig& rig, bool right) {
    {
        // The lock covers the field writes alone and is released at the end of the block, before
        // _endQSO() runs.
        const auto lock = rig.form().lockForTests();
        rig.form().worked.call = rig.form().ownSending.txCall = rig.form().ownSending.firstCallSentTo =
            QStringLiteral("DL1AA");
        // Whatever right says, the call finally sent matches the worked one. A miss differs only
        // in the first attempt, by its last letter: DL1AB for DL1AA.
        rig.form().ownSending.firstCallSent = right ? QStringLiteral("DL1AA") : QStringLiteral("DL1AB");
    }
    rig.form()._endQSO();
    // The form was driven directly and not through the window's controls, so the window is told of
    // the change here.
    rig.win().windowStateChanged();
}

void startDrill(WindowRig& rig, drills::Kind kind, int length) {
    drills::Settings s;
    s.kind = kind;
    // Rows that need a drill still running pass 40 and log one contact at most; the staircase row
    // passes 4 and logs four.
    s.length = length;
    rig.form().startDrill(s, {});
    rig.win().windowStateChanged();
}

// A stored session's log as the history window opens it.
dashwin::SessionLogWindow* sessionLog(WindowRig& rig) {
    history::Session s;
    s.id = 1;
    s.mode = 1;
    s.modeName = QStringLiteral("Разминка");
    s.startedUtc = QDateTime(QDate(2026, 12, 31), QTime(18, 0), QTimeZone::utc());
    // 600 seconds make the session run from 18:00 to 18:10, so the contact at 18:01 falls inside
    // it.
    s.endedUtc = s.startedUtc.addSecs(600);
    history::Contact c;
    c.cells = {QStringLiteral("1"), QStringLiteral("18:01"), QStringLiteral("DL1AA"), QStringLiteral("599"),
               QStringLiteral("001")};
    // The main window owns the log as its parent, and WA_DeleteOnClose frees it earlier, when
    // lookAndClose closes it.
    auto* w = new dashwin::SessionLogWindow(&rig.win(), rig.win().scale(), s, {c});
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

} // namespace

const std::vector<WindowOpener>& everyWindow() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The row functions capture nothing and work only on the arguments they are given.
    static const std::vector<WindowOpener> windows = {
        {"main", [](WindowRig& rig, const Look& look) { look(&rig.win()); }},
        {"main, a drill running",
         [](WindowRig& rig, const Look& look) {
             startDrill(rig, drills::Kind::Speed, 40);
             look(&rig.win());
             // Stopped only after the look, so that the check sees the running state and a later
             // row on the same rig starts without a drill.
             rig.form().stopDrill();
             rig.win().windowStateChanged();
         }},
        {"conditions",
         [](WindowRig& rig, const Look& look) {
             rig.win().openConditions();
             lookAndClose(rig.win().conditionsDialog(), look);
         }},
        {"statistics",
         [](WindowRig& rig, const Look& look) {
             rig.win().statistics().open();
             lookAndClose(rig.win().statistics().window(), look);
         }},
        {"history",
         [](WindowRig& rig, const Look& look) {
             rig.win().history().openWindow();
             // Found by object name among the main window's descendants; if there is none, the
             // null pointer fails the assertion in lookAndClose.
             lookAndClose(rig.win().findChild<QWidget*>(QStringLiteral("historyForm")), look);
         }},
        {"session log", [](WindowRig& rig, const Look& look) { lookAndClose(sessionLog(rig), look); }},
        {"drill",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "тренировкаToolStripMenuItem", is<dashwin::DrillDialog>, look);
         }},
        {"drill, one running",
         [](WindowRig& rig, const Look& look) {
             startDrill(rig, drills::Kind::WeakCharacters, 40);
             openByMenu(rig, "тренировкаToolStripMenuItem", is<dashwin::DrillDialog>, look);
             // Closing the dialog by reject() leaves the drill to be ended here.
             rig.form().stopDrill();
             rig.win().windowStateChanged();
         }},
        {"drill result, staircase",
         [](WindowRig& rig, const Look& look) {
             // The length equals the four contacts logged below, so the last one ends the drill
             // and no stop() is called before the result is read.
             startDrill(rig, drills::Kind::Speed, 4);
             for (const bool right : {true, true, false, true})
                 logContact(rig, right); // one reversal, and the drill's end
             lookAndClose(rig.win().drills().resultWindow(), look);
         }},
        {"drill result, characters",
         [](WindowRig& rig, const Look& look) {
             startDrill(rig, drills::Kind::WeakCharacters, 40);
             logContact(rig, false);
             // Only one contact of 40 is logged, so the drill has to be ended by hand before its
             // result window is asked for.
             rig.win().drills().stop();
             lookAndClose(rig.win().drills().resultWindow(), look);
         }},
        {"drill result, its picture saved", // Qt's own file dialog
         [](WindowRig& rig, const Look& look) {
             startDrill(rig, drills::Kind::WeakCharacters, 40);
             rig.win().drills().stop();
             dashwin::DrillResultWindow* result = rig.win().drills().resultWindow();
             ASSERT_NE(result, nullptr);
             // click() runs the button's handler at once and returns after the file dialog is
             // rejected, so the result window is still open for the close below.
             whileOpen(
                 is<QFileDialog>, [&] { result->png->click(); }, look);
             // The qualified name picks QWidget's close() whatever DrillResultWindow itself
             // declares under that name.
             result->QWidget::close();
         }},
        {"keys",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "клавишиToolStripMenuItem", is<dashwin::KeysDialog>, look);
         }},
        {"key refused",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "клавишиToolStripMenuItem", is<dashwin::KeysDialog>, [&](QWidget* w) {
                 // The cast relies on is<KeysDialog> having accepted this widget.
                 auto* keys = static_cast<dashwin::KeysDialog*>(w);
                 const std::vector<contest::Action> rows = keys->set().actionsInSet();
                 ASSERT_GE(rows.size(), 2u);
                 // Row 0 is offered the key that row 1 already holds, which makes change() show
                 // the refusal and return false once the box is closed. That is why two rows are
                 // required above.
                 const QString held = keys->set().keyOf(rows[1]);
                 whileOpen(
                     named("keyRefused"), [&] { EXPECT_FALSE(keys->change(0, held)); }, look);
             });
         }},
        {"own key",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "ключToolStripMenuItem", is<dashwin::OwnKeyDialog>, look);
         }},
        {"pile-up",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "пайлапToolStripMenuItem", is<dashwin::PileUpDialog>, look);
         }},
        {"run",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "турToolStripMenuItem", is<dashwin::RunDialog>, look);
         }},
        {"about",
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "toolStripMenuItem1", is<dashwin::AboutBox>, look);
         }},
        {"save", // Qt's own file dialog
         [](WindowRig& rig, const Look& look) {
             openByMenu(rig, "сохранитьЖурналToolStripMenuItem", is<dashwin::SaveDialog>, look);
         }},
        {"CWT exchange",
         [](WindowRig& rig, const Look& look) {
             logbook::LogFile file;
             whileOpen(
                 named("cwtExchangeDialog"), [&] { dashwin::askCwtExchange(&rig.win(), file); }, look);
         }},
        {"save question", // a log not saved when a timed run begins
         [](WindowRig& rig, const Look& look) {
             // Has to come before startRun(): this contact is the unsaved log the question is
             // about.
             logContact(rig, true);
             whileOpen(
                 named("saveRunQuestion"), [&] { rig.win().statistics().startRun(1.0); }, look);
         }},
        {"history opt-in",
         [](WindowRig& rig, const Look& look) {
             whileOpen(
                 named("historyOptIn"),
                 [&] {
                     rig.win().menus().item(QStringLiteral("хранитьИсториюToolStripMenuItem"))->trigger();
                 },
                 look);
             EXPECT_FALSE(rig.win().history().writer().on()) << "answered \"Отмена\"";
         }},
        {"history delete question", // turning the history off asks whether to delete the store
         [](WindowRig& rig, const Look& look) {
             dashwin::HistoryKeeper& history = rig.win().history();
             // Turned on through the writer, which skips the opt-in question that the menu item
             // would raise.
             ASSERT_TRUE(history.writer().call([](history::Recorder& rec) { return rec.turnOn(); }));
             whileOpen(
                 named("historyDelete"), [&] { history.setKept(rig.form(), false); }, look);
             EXPECT_FALSE(history.writer().on()) << "answered \"Нет\": kept on disk, no longer written";
             // Nothing of the walk stays on disk for the tests after it.
             history.writer().call([](history::Recorder& rec) { rec.turnOff(true); });
         }},
        {"file missing", // the trainer's own message, last: it leaves the callbook empty
         [](WindowRig& rig, const Look& look) {
             // The path names no existing file, so loading it brings up the message.
             whileOpen(
                 is<QMessageBox>, [&] { rig.form().loadFile(QStringLiteral("Data/no such file")); }, look);
         }},
    };
    return windows;
}

} // namespace window_tests
