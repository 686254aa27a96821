// The key sets in the window: the strip shows the set in force (the trainer's own five keys at
// start), the loggers' keys act from the callsign field (a key a field would type runs its
// command instead), the strip and the timed run's end note keep apart, the dialog refuses a key
// another action holds, naming it, and a changed key comes back at the next start with history
// kept.

#include "support/morse_decoder.h"
#include "window/key_strip.h"
#include "window/keys_dialog.h"
#include "window/menus.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace window_tests {
namespace {

using contest::Action;
using contest::KeySet;
using contest::KeySetId;

QStringList shownKeys(WindowRig& rig) {
    QStringList keys;
    auto* strip = rig.widget(QStringLiteral("menuStrip"));
    std::vector<QToolButton*> buttons;
    for (QToolButton* b : strip->findChildren<QToolButton*>())
        if (b->isVisible()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    for (QToolButton* b : buttons)
        keys << b->text();
    return keys;
}

TEST(KeySetsWindow, TheStripShowsTheSetInForce) {
    WindowRig rig;
    rig.win().show();
    ASSERT_TRUE(waitUntil([&] { return rig.win().isVisible(); }));
    EXPECT_EQ(shownKeys(rig), QStringList({"F1", "F5", "F10", "Ctr+Up", "F12"}));
    EXPECT_FALSE(rig.widget(QStringLiteral("ownSpeed"))->isVisible());
    EXPECT_FALSE(rig.win().keyStrip().action(Action::Wipe)->isEnabled());

    rig.form().chooseKeySet(KeySet(KeySetId::Logger));
    rig.win().windowStateChanged();
    EXPECT_EQ(shownKeys(rig), QStringList({"F1", "F2", "F3",  "F4",    "F5",     "F6",   "F7",
                                           "F8", "F9", "F10", "F11",   "Ctr+Up", "F12",  "Ins",
                                           "+",  ";",  "Esc", "Enter", "Alt+W",  "PgUp", "PgDown"}));
    auto* speed = rig.widget<QLabel>(QStringLiteral("ownSpeed"));
    EXPECT_TRUE(speed->isVisible());
    EXPECT_EQ(speed->text(), QStringLiteral("30 WPM")); // the medium level's own speed
    rig.key(Qt::Key_PageUp);
    EXPECT_EQ(speed->text(), QStringLiteral("32 WPM"));

    rig.form().chooseKeySet(KeySet(KeySetId::Dashwell));
    rig.win().windowStateChanged();
    EXPECT_EQ(shownKeys(rig), QStringList({"F1", "F5", "F10", "Ctr+Up", "F12"}));
}

// Every key of either set, pressed in the callsign field of the window with each set in force,
// runs the command of the action the set gives it, and no other; a key the set leaves free runs
// none (the loggers' Esc, Ins and F2 do nothing with the trainer's own keys).
TEST(KeySetsWindow, EveryKeyOfBothSetsRunsItsActionAndNoOther) {
    const KeySet sets[] = {KeySet(KeySetId::Dashwell), KeySet(KeySetId::Logger)};
    QStringList keys;
    for (const KeySet& set : sets)
        for (const Action a : set.actionsInSet())
            if (!set.keyOf(a).isEmpty() && !keys.contains(set.keyOf(a))) keys << set.keyOf(a);
    for (const KeySet& set : sets) {
        WindowRig rig;
        rig.win().show();
        rig.form().chooseKeySet(set);
        rig.win().windowStateChanged();
        std::map<Action, int> fired;
        for (const contest::ActionRow& row : contest::actions()) {
            QAction* command = row.action == Action::Statistics
                                   ? rig.win().findChild<QAction*>(QStringLiteral("f3Statistics"))
                                   : rig.win().keyStrip().action(row.action);
            ASSERT_NE(command, nullptr) << row.id;
            QObject::connect(command, &QAction::triggered, [&fired, a = row.action] { ++fired[a]; });
        }
        for (const QString& key : keys) {
            fired.clear();
            QWidget* call = rig.field("textBoxCall");
            if (key.size() == 1) {
                QTest::keyClick(call, key.at(0).toLatin1()); // "+" and ";" as typed
            } else {
                const QKeyCombination k = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
                QTest::keyClick(call, k.key(), k.keyboardModifiers());
            }
            rig.settle();
            std::map<Action, int> expected;
            if (const auto a = set.actionOf(key)) expected[*a] = 1;
            EXPECT_EQ(fired, expected)
                << contest::keySetName(set.id()).toStdString() << ", " << key.toStdString();
        }
        EXPECT_EQ(keys.size(), 21) << "the keys of both sets";
    }
}

TEST(KeySetsWindow, TheLoggersKeysActFromTheCallsignField) {
    WindowRig rig;
    rig.win().show();
    rig.form().chooseKeySet(KeySet(KeySetId::Logger));
    rig.win().windowStateChanged();
    rig.field("textBoxCall")->setFocus();
    ASSERT_TRUE(waitUntil([&] { return rig.field("textBoxCall")->hasFocus(); }));
    rig.type(QStringLiteral("UA3ABC"));
    EXPECT_EQ(rig.field("textBoxCall")->text(), QStringLiteral("UA3ABC"));
    rig.key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(rig.field("textBoxCall")->text(), QString());
    // "+" is the loggers' TU and log, not a character of the call.
    int triggered = 0;
    QObject::connect(rig.win().keyStrip().action(Action::TuAndLog), &QAction::triggered,
                     [&] { ++triggered; });
    rig.type(QStringLiteral("+"));
    EXPECT_EQ(triggered, 1);
    // As most keyboards give it, with Shift, and from the keypad: the same "+", once a press.
    QTest::keyClick(rig.field("textBoxCall"), Qt::Key_Plus, Qt::ShiftModifier);
    rig.settle();
    EXPECT_EQ(triggered, 2);
    QTest::keyClick(rig.field("textBoxCall"), Qt::Key_Plus, Qt::KeypadModifier);
    rig.settle();
    EXPECT_EQ(triggered, 3);
    EXPECT_EQ(rig.field("textBoxCall")->text(), QString());
    // Esc stops the operator's sending (the trainer's own set leaves Esc alone).
    EXPECT_FALSE(rig.form().ownSendingStopped.load());
    rig.key(Qt::Key_Escape);
    EXPECT_TRUE(rig.form().ownSendingStopped.load());
    rig.form().ownSendingStopped = false;
    // F3 is the loggers' TU; the statistics window opens from its menu item then.
    int tu = 0;
    QObject::connect(rig.win().keyStrip().action(Action::Tu), &QAction::triggered, [&] { ++tu; });
    auto* statistics = rig.win().findChild<QAction*>(QStringLiteral("f3Statistics"));
    ASSERT_NE(statistics, nullptr);
    int opened = 0;
    QObject::connect(statistics, &QAction::triggered, [&] { ++opened; });
    rig.key(Qt::Key_F3);
    EXPECT_EQ(tu, 1);
    EXPECT_EQ(opened, 0);
    rig.form().chooseKeySet(KeySet(KeySetId::Dashwell));
    rig.win().windowStateChanged();
    rig.key(Qt::Key_F3);
    EXPECT_EQ(tu, 1);
    EXPECT_EQ(opened, 1);
    rig.key(Qt::Key_Escape);
    EXPECT_FALSE(rig.form().ownSendingStopped.load());
}

// The loggers' F5 is his call: the callsign field keyed alone (no exchange and no "?" after it,
// as the trainer's own F5 sends), and the station answers it as a call sent to it.
TEST(KeySetsWindow, TheLoggersF5SendsHisCallAlone) {
    WindowRig rig;
    rig.win().show();
    rig.form().chooseKeySet(KeySet(KeySetId::Logger));
    rig.win().windowStateChanged();
    rig.key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return rig.player.plays().size() >= 2; })); // CQ and the station
    const QString call = rig.workedCall();
    rig.type(call);
    rig.player.clear();
    rig.key(Qt::Key_F5);
    const auto sounds = static_cast<std::size_t>(call.size()) + 1;
    ASSERT_TRUE(waitUntil([&] { return rig.player.plays().size() >= sounds; }));
    rig.settle();
    QString keyed;
    QStringList after;
    for (const auto& play : rig.player.plays()) {
        const QString text = support::decodeMorse(play.samples);
        // The call goes out one character a sound.
        if (keyed.size() < call.size() && after.isEmpty())
            keyed += text;
        else
            after << text;
    }
    EXPECT_EQ(keyed, call);
    EXPECT_EQ(after, QStringList{QStringLiteral("R 5NN")});
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.logRecord.qsoErr; }))
        << "the station has confirmed the call";
    // The trainer's own F5 is its set's only.
    EXPECT_FALSE(rig.win().keyStrip().F5->isEnabled());
}

// The timed run's end note and the key strip share the bottom of the window: in either set (and
// with the trainer's own set grown by keys the operator gave its requests) neither covers the
// other, nor the entry fields, and the note's text fits where it is put; it names the set's CQ key.
TEST(KeySetsWindow, TheRunsEndNoteAndTheKeyStripNeverOverlap) {
    KeySet grown(KeySetId::Dashwell);
    ASSERT_EQ(grown.bind(Action::Query, QStringLiteral("F7")), std::nullopt);
    ASSERT_EQ(grown.bind(Action::Agn, QStringLiteral("F8")), std::nullopt);
    ASSERT_EQ(grown.bind(Action::AskNumber, QStringLiteral("F9")), std::nullopt);
    ASSERT_EQ(grown.bind(Action::AskCl, QStringLiteral("Alt+F11")), std::nullopt);
    KeySet ownCq(KeySetId::Logger);
    ASSERT_EQ(ownCq.bind(Action::Cq, QStringLiteral("Alt+C")), std::nullopt);
    for (const KeySet& set : {KeySet(KeySetId::Dashwell), KeySet(KeySetId::Logger), grown, ownCq}) {
        WindowRig rig;
        rig.win().show();
        rig.form().chooseKeySet(set);
        {
            const auto lock = rig.form().lockForTests();
            rig.form().run.lengthMs = 10 * 60000;
            rig.form().run.over = true;
        }
        rig.win().windowStateChanged();
        auto* note = rig.widget<QLabel>(QStringLiteral("runNote"));
        QWidget* strip = rig.widget(QStringLiteral("menuStrip"));
        ASSERT_TRUE(note && strip);
        ASSERT_TRUE(note->isVisible());
        const std::string which = contest::keySetName(set.id()).toStdString() + " " +
                                  std::to_string(set.changes().size()) + " keys changed";
        EXPECT_FALSE(note->geometry().intersects(strip->geometry()))
            << which << ": the note at x " << note->x() << ".." << note->geometry().right()
            << ", the strip to " << strip->geometry().right();
        EXPECT_LE(note->sizeHint().width(), note->width()) << which;
        // It names the key that calls CQ (and starts the run again) in the set in force.
        const QString cq = QKeySequence::fromString(set.keyOf(Action::Cq), QKeySequence::PortableText)
                               .toString(QKeySequence::NativeText);
        EXPECT_EQ(note->text(),
                  QCoreApplication::translate("dashwin::MainWindow", "Тур окончен. %2 — новый тур %1 мин")
                      .arg(10.0)
                      .arg(cq))
            << which;
        EXPECT_TRUE(rig.win().rect().contains(note->geometry())) << which;
        EXPECT_TRUE(rig.win().rect().contains(strip->geometry())) << which;
        for (const char* field : {"textBoxCall", "textBox2", "textBox3"})
            EXPECT_FALSE(note->geometry().intersects(rig.field(field)->geometry())) << which << " " << field;
    }
}

TEST(KeySetsWindow, TheDialogRefusesAKeyAnotherActionHoldsNamingIt) {
    WindowRig rig;
    dashwin::KeysDialog dialog(&rig.win(), dashwin::Scale(1.0), KeySet(KeySetId::Logger));
    QStringList told;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                told << box->objectName() + QStringLiteral(": ") + box->text();
                box->button(QMessageBox::Ok)->click();
            }
    });
    answer.start();
    const auto rows = dialog.set().actionsInSet();
    const int wipe = static_cast<int>(std::find(rows.begin(), rows.end(), Action::Wipe) - rows.begin());
    EXPECT_FALSE(dialog.change(wipe, QStringLiteral("F1")));
    EXPECT_EQ(told,
              QStringList({QStringLiteral("keyRefused: ") + dashwin::KeysDialog::refusal("F1", Action::Cq)}));
    EXPECT_TRUE(told.value(0).contains(QStringLiteral("CQ")));
    EXPECT_EQ(dialog.set(), KeySet(KeySetId::Logger));
    EXPECT_TRUE(dialog.change(wipe, QStringLiteral("Alt+Q")));
    EXPECT_EQ(dialog.set().keyOf(Action::Wipe), QStringLiteral("Alt+Q"));
    dialog.toDefault(wipe);
    EXPECT_EQ(dialog.set(), KeySet(KeySetId::Logger));
    // As the operator does it: "Изменить", then the key pressed (Insert, his call and the exchange).
    told.clear();
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("change_keyWipe"))->click();
    QTest::keyClick(&dialog, Qt::Key_Insert);
    EXPECT_EQ(told, QStringList({QStringLiteral("keyRefused: ") +
                                 dashwin::KeysDialog::refusal("Ins", Action::CallAndExchange)}));
    EXPECT_EQ(dialog.set(), KeySet(KeySetId::Logger));
    // Every row has its two buttons, each with a name of its own.
    for (const Action a : rows) {
        const QString id = QString::fromLatin1(contest::actionRow(a)->id);
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("change_") + id), nullptr)
            << id.toStdString();
        EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("default_") + id), nullptr)
            << id.toStdString();
    }
}

using KeysRemembered = OwnDataFolder;

TEST_F(KeysRemembered, AChangedKeyAndThePartialCheckComeBackAtTheNextStartWithHistoryKept) {
    {
        WindowRig rig;
        QTimer ok;
        ok.setInterval(10);
        QObject::connect(&ok, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->button(QMessageBox::Ok)->click();
        });
        ok.start();
        rig.win().menus().item(QStringLiteral("хранитьИсториюToolStripMenuItem"))->setChecked(true);
        KeySet set(KeySetId::Logger);
        ASSERT_EQ(set.bind(Action::Wipe, QStringLiteral("Alt+Q")), std::nullopt);
        rig.form().chooseKeySet(set);
        rig.win().menus().item(QStringLiteral("проверкаПоБазеToolStripMenuItem"))->setChecked(true);
        rig.win().close();
    }
    {
        WindowRig next;
        EXPECT_TRUE(next.read([](mainForm& f) { return f.partialCheck; }));
        EXPECT_TRUE(next.win().menus().item(QStringLiteral("проверкаПоБазеToolStripMenuItem"))->isChecked());
        const KeySet back = next.read([](mainForm& f) { return f.keySet; });
        EXPECT_EQ(back.id(), KeySetId::Logger);
        EXPECT_EQ(back.keyOf(Action::Wipe), QStringLiteral("Alt+Q"));
        // Changed back to the set's own key: that is what comes back next.
        next.form().chooseKeySet(KeySet(KeySetId::Logger));
        next.win().close();
    }
    WindowRig third;
    EXPECT_EQ(third.read([](mainForm& f) { return f.keySet; }), KeySet(KeySetId::Logger));
}

// A request of the trainer's own set given a key in "Клавиши…" as the operator does it ("Изменить",
// the key, "ОК"): it gets its button and its key at once, and both come back at the next start.
TEST_F(KeysRemembered, AKeyGivenInTheDialogComesBackWithItsButton) {
    {
        WindowRig rig;
        rig.win().show();
        QTimer act;
        act.setInterval(10);
        int step = 0;
        QObject::connect(&act, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->button(QMessageBox::Ok)->click(); // the history's opt-in
                auto* dialog = qobject_cast<dashwin::KeysDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                if (step == 0) {
                    dialog->findChild<QPushButton*>(QStringLiteral("change_keyAskCl"))->click();
                    QTest::keyClick(dialog, Qt::Key_F11);
                    step = 1;
                } else if (step == 1) {
                    step = 2;
                    dialog->findChild<QDialogButtonBox*>(QStringLiteral("keysButtons"))
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                }
            }
        });
        act.start();
        rig.win().menus().item(QStringLiteral("хранитьИсториюToolStripMenuItem"))->setChecked(true);
        rig.choose(QStringLiteral("клавишиToolStripMenuItem"));
        act.stop();
        EXPECT_EQ(step, 2);
        rig.win().windowStateChanged();
        EXPECT_EQ(rig.read([](mainForm& f) { return f.keySet.keyOf(Action::AskCl); }), QStringLiteral("F11"));
        EXPECT_EQ(shownKeys(rig), QStringList({"F1", "F5", "F10", "Ctr+Up", "F12", "F11"}));
        rig.win().close();
    }
    WindowRig next;
    next.win().show();
    const KeySet back = next.read([](mainForm& f) { return f.keySet; });
    EXPECT_EQ(back.id(), KeySetId::Dashwell);
    EXPECT_EQ(back.changes(),
              (std::map<QString, QString>{{QStringLiteral("keyAskCl"), QStringLiteral("F11")}}));
    EXPECT_EQ(shownKeys(next), QStringList({"F1", "F5", "F10", "Ctr+Up", "F12", "F11"}));
    int asked = 0;
    QObject::connect(next.win().keyStrip().action(Action::AskCl), &QAction::triggered, [&] { ++asked; });
    next.key(Qt::Key_F11);
    EXPECT_EQ(asked, 1);
}

TEST(KeySetsWindow, WithoutHistoryTheTrainerStartsWithItsOwnKeys) {
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    {
        WindowRig rig;
        rig.form().chooseKeySet(KeySet(KeySetId::Logger));
        rig.win().close();
    }
    {
        WindowRig next;
        EXPECT_EQ(next.read([](mainForm& f) { return f.keySet; }), KeySet(KeySetId::Dashwell));
    }
    EXPECT_TRUE(QDir(data.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    qputenv("XDG_DATA_HOME", before);
}

} // namespace
} // namespace window_tests
