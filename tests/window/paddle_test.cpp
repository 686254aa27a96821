// The operator's own key in the window: "Установки › Ключ…" chooses it, the levers are told by
// their native codes (left from right Ctrl), the key's keys are taken out of the keyboard only
// while a key is chosen, and what the keyer keyed is read into the field in focus as if typed
// (the field's filter applies, an unreadable character goes in as "*"); a call keyed into the
// callsign field goes to the station once the key has rested.

#include "window/menus.h"
#include "window/own_key_dialog.h"
#include "window/paddle.h"
#include "window/statistics.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include "morse/morse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

using contest::KeyMode;
using contest::KeyPair;
using keyer::Lever;

constexpr int kRate = 8000;

// A key event as the X server gives it: the toolkit's key, the keycode and the keysym.
QKeyEvent native(QEvent::Type type, int key, std::uint32_t code, std::uint32_t keysym,
                 const QString& text = {}) {
    return QKeyEvent(type, key, Qt::NoModifier, code, keysym, 0, text);
}

contest::OwnKeySettings chosen(KeyMode mode, KeyPair pair) {
    contest::OwnKeySettings s;
    s.mode = mode;
    s.pair = pair;
    return s;
}

TEST(PaddleKeys, TellTheLeversByTheirNativeCodes) {
    contest::OwnKeySettings mine = chosen(KeyMode::IambicB, KeyPair::Chosen);
    mine.dot = {52, 0x7a, Qt::Key_Z, "Z"};
    mine.dash = {53, 0x78, Qt::Key_X, "X"};
    struct Case {
        const char* what;
        contest::OwnKeySettings s;
        QKeyEvent e;
        std::optional<Lever> lever;
    };
    const Case cases[] = {
        {"left Ctrl", chosen(KeyMode::IambicA, KeyPair::Ctrl),
         native(QEvent::KeyPress, Qt::Key_Control, 37, 0xffe3), Lever::Dot},
        {"right Ctrl", chosen(KeyMode::IambicA, KeyPair::Ctrl),
         native(QEvent::KeyPress, Qt::Key_Control, 105, 0xffe4), Lever::Dash},
        {"right Ctrl by its keycode alone", chosen(KeyMode::IambicA, KeyPair::Ctrl),
         native(QEvent::KeyPress, Qt::Key_Control, 105, 0), Lever::Dash},
        {"a Ctrl that says not which", chosen(KeyMode::IambicA, KeyPair::Ctrl),
         native(QEvent::KeyPress, Qt::Key_Control, 0, 0), std::nullopt},
        {"Shift is no lever", chosen(KeyMode::IambicA, KeyPair::Ctrl),
         native(QEvent::KeyPress, Qt::Key_Shift, 50, 0xffe1), std::nullopt},
        {"[", chosen(KeyMode::Straight, KeyPair::Brackets),
         native(QEvent::KeyPress, Qt::Key_BracketLeft, 34, 0x5b, "["), Lever::Dot},
        {"] under the Russian layout", chosen(KeyMode::IambicB, KeyPair::Brackets),
         native(QEvent::KeyPress, 0x42a, 35, 0x6ff, QString::fromUtf8("ъ")), Lever::Dash},
        {"the chosen dot key", mine, native(QEvent::KeyRelease, Qt::Key_Z, 52, 0x7a, "z"), Lever::Dot},
        {"the chosen dash key", mine, native(QEvent::KeyPress, Qt::Key_X, 53, 0x78, "x"), Lever::Dash},
        {"another key", mine, native(QEvent::KeyPress, Qt::Key_C, 54, 0x63, "c"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dashwin::Paddle::leverOf(c.s, c.e), c.lever) << c.what;
    // A straight key on the chosen keys is the dot key alone.
    mine.mode = KeyMode::Straight;
    EXPECT_EQ(dashwin::Paddle::leverOf(mine, native(QEvent::KeyPress, Qt::Key_X, 53, 0x78, "x")),
              std::nullopt);
}

TEST(PaddleDialog, ChoosesTheKeyItsKeysSpeedAndWeightWithEveryControlNamed) {
    WindowRig rig;
    dashwin::OwnKeyDialog d(&rig.win(), rig.win().scale(), contest::OwnKeySettings{});
    EXPECT_FALSE(d.windowTitle().isEmpty());
    // Each control is named: by its accessible name, or a button by its text (Qt's OK and Cancel).
    for (QWidget* w : d.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QPushButton*>(w);
        if (qobject_cast<QComboBox*>(w) || button || qobject_cast<QSpinBox*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty() && (!button || button->text().isEmpty()))
                << w->objectName().toStdString();
        }
    }
    EXPECT_FALSE(d.accessibleName().isEmpty());
    auto* mode = d.findChild<QComboBox*>(QStringLiteral("ownKeyMode"));
    auto* pair = d.findChild<QComboBox*>(QStringLiteral("ownKeyPair"));
    auto* dot = d.findChild<QPushButton*>(QStringLiteral("ownKeyDot"));
    auto* dash = d.findChild<QPushButton*>(QStringLiteral("ownKeyDash"));
    ASSERT_TRUE(mode && pair && dot && dash);
    // Off at first, with the Ctrl pair.
    EXPECT_EQ(d.settings(), contest::OwnKeySettings{});
    EXPECT_EQ(mode->count(), 4);
    EXPECT_FALSE(dot->isEnabled());
    mode->setCurrentIndex(3);
    pair->setCurrentIndex(2); // the operator's own keys
    EXPECT_TRUE(dot->isEnabled());
    d.show();
    dot->click();
    QKeyEvent z = native(QEvent::KeyPress, Qt::Key_Z, 52, 0x7a, "z");
    QApplication::sendEvent(dot, &z);
    dash->click();
    QKeyEvent ctrl = native(QEvent::KeyPress, Qt::Key_Control, 105, 0xffe4);
    QApplication::sendEvent(dash, &ctrl);
    d.findChild<QSpinBox*>(QStringLiteral("ownKeyWpm"))->setValue(32);
    d.findChild<QSpinBox*>(QStringLiteral("ownKeyWeight"))->setValue(60);
    const contest::OwnKeySettings s = d.settings();
    EXPECT_EQ(s.mode, KeyMode::IambicB);
    EXPECT_EQ(s.pair, KeyPair::Chosen);
    EXPECT_EQ(s.dot, (contest::KeyCode{52, 0x7a, Qt::Key_Z, "Z"}));
    EXPECT_EQ(s.dash.scanCode, 105u);
    EXPECT_EQ(s.dash.keysym, 0xffe4u);
    EXPECT_FALSE(s.dash.name.isEmpty());
    EXPECT_EQ(s.wpm, 32);
    EXPECT_EQ(s.weight, 60);
    EXPECT_EQ(dot->text(), QStringLiteral("Z"));
}

TEST(PaddleWindow, TheMenuItemIsThereAndOffTheKeysGoOnToTheField) {
    WindowRig rig;
    QAction* item = rig.win().menus().item(QStringLiteral("ключToolStripMenuItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->text().isEmpty());
    rig.win().show();
    ASSERT_TRUE(waitUntil([&] { return rig.win().isVisible(); }));
    auto* call = rig.field("textBoxCall");
    call->setFocus();
    ASSERT_TRUE(waitUntil([&] { return call->hasFocus(); }));
    // Off (at start) "Z" types as ever; chosen as the key's lever it is taken before the field.
    auto pressZ = [&] {
        QKeyEvent press = native(QEvent::KeyPress, Qt::Key_Z, 52, 0x7a, "z");
        QApplication::sendEvent(call, &press);
        QKeyEvent release = native(QEvent::KeyRelease, Qt::Key_Z, 52, 0x7a, "z");
        QApplication::sendEvent(call, &release);
        rig.settle();
    };
    pressZ();
    EXPECT_EQ(call->text(), QStringLiteral("Z"));
    contest::OwnKeySettings mine = chosen(KeyMode::Straight, KeyPair::Chosen);
    mine.dot = {52, 0x7a, Qt::Key_Z, "Z"};
    rig.win().paddle().choose(mine);
    EXPECT_EQ(rig.read([](mainForm& f) { return f.ownKey.settings; }), mine);
    pressZ();
    EXPECT_EQ(call->text(), QStringLiteral("Z"));
    rig.win().paddle().choose(contest::OwnKeySettings{});
    pressZ();
    EXPECT_EQ(call->text(), QStringLiteral("ZZ"));
}

TEST(PaddleWindow, AShortcutKeyChosenAsALeverRunsNothing) {
    WindowRig rig;
    rig.win().show();
    ASSERT_TRUE(waitUntil([&] { return rig.win().isVisible(); }));
    contest::OwnKeySettings f1 = chosen(KeyMode::Straight, KeyPair::Chosen);
    f1.dot = {0, 0, Qt::Key_F1, "F1"};
    rig.win().paddle().choose(f1);
    rig.key(Qt::Key_F1);
    EXPECT_TRUE(rig.player.plays().empty()) << "F1 called CQ";
    rig.win().paddle().choose(contest::OwnKeySettings{});
    rig.key(Qt::Key_F1);
    EXPECT_TRUE(waitUntil([&] { return !rig.player.plays().empty(); })) << "F1 is CQ again";
}

// The edges of a text keyed at `wpm`, exactly timed, from `t` on (which moves to its end).
std::vector<keyer::Edge> keyedText(const std::string& text, double wpm, double& t) {
    const double unit = keyer::unitSamples(wpm, kRate);
    std::vector<keyer::Edge> edges;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            t += 4 * unit;
            continue;
        }
        if (text[i] == '#') { // a pattern that is no character: nine dots
            for (int k = 0; k < 9; ++k) {
                edges.push_back({std::llround(t), true});
                t += unit;
                edges.push_back({std::llround(t), false});
                t += unit;
            }
            t += 2 * unit;
            continue;
        }
        const char* p = morse::codeMix[morse::tableIndex(static_cast<unsigned char>(text[i]))];
        for (const char* e = p; *e; ++e) {
            edges.push_back({std::llround(t), true});
            t += (*e == '-' ? 3 : 1) * unit;
            edges.push_back({std::llround(t), false});
            t += unit;
        }
        t += 2 * unit;
    }
    return edges;
}

TEST(PaddleWindow, TheKeyedCallGoesIntoTheFieldAndToTheStationOnceTheKeyRests) {
    WindowRig rig;
    rig.win().show();
    ASSERT_TRUE(waitUntil([&] { return rig.win().isVisible(); }));
    dashwin::Paddle& paddle = rig.win().paddle();
    contest::OwnKeySettings s = chosen(KeyMode::IambicA, KeyPair::Ctrl);
    s.wpm = 25;
    paddle.choose(s);
    rig.key(Qt::Key_F1); // CQ: a station is being worked, the field empty with the focus
    auto* call = rig.field("textBoxCall");
    ASSERT_TRUE(waitUntil([&] { return call->hasFocus(); }));
    double t = 1000;
    // "UA3A", a character no one reads, "C": the field's filter lets the first four through, and
    // the unreadable one goes in as "*".
    const auto edges = keyedText("UA3A#C", 25, t);
    paddle.read(edges, std::llround(t));
    rig.settle();
    EXPECT_EQ(call->text(), QStringLiteral("UA3A*C"));
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.ownSending.txCall.isNull(); }))
        << "sent before the key rested";
    const double dot = keyer::unitSamples(25, kRate);
    paddle.read({}, std::llround(t + 10 * dot));
    rig.settle();
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.ownSending.txCall.isNull(); }))
        << "sent within two word spaces";
    paddle.read({}, std::llround(t + 15 * dot));
    EXPECT_TRUE(
        waitUntil([&] { return rig.read([](mainForm& f) { return f.ownSending.txCall; }) == "UA3A*C"; }));
    rig.settle();
    // The decoder's counts reach the trainer.
    const keyer::SendingCount sent = rig.read([](mainForm& f) { return f.ownKey.sent; });
    EXPECT_EQ(sent.characters, 6);
    EXPECT_EQ(sent.unreadable, 1);
    EXPECT_NEAR(rig.read([](mainForm& f) { return f.ownKey.wpm; }), 25.0, 1.0);
    // Keyed again, the new call takes the place of the one before.
    t += 20 * dot;
    const auto again = keyedText("RW9XYZ", 25, t);
    paddle.read(again, std::llround(t + 15 * dot));
    rig.settle();
    EXPECT_EQ(call->text(), QStringLiteral("RW9XYZ"));
    EXPECT_TRUE(
        waitUntil([&] { return rig.read([](mainForm& f) { return f.ownSending.txCall; }) == "RW9XYZ"; }));
}

TEST(PaddleWindow, CharactersKeyedIntoAnExchangeFieldAreTypedThereAndSendNothing) {
    WindowRig rig;
    rig.win().show();
    ASSERT_TRUE(waitUntil([&] { return rig.win().isVisible(); }));
    dashwin::Paddle& paddle = rig.win().paddle();
    paddle.choose(chosen(KeyMode::Straight, KeyPair::Ctrl));
    auto* box3 = rig.field("textBox3");
    rig.form().chooseContest(2); // a serial-number contest: the number is copied into it
    rig.win().windowStateChanged();
    ASSERT_FALSE(box3->isReadOnly());
    rig.form().textBox3_Focus();
    rig.win().windowStateChanged();
    ASSERT_TRUE(waitUntil([&] { return box3->hasFocus(); }));
    double t = 1000;
    const auto edges = keyedText("5NN 123", 25, t);
    paddle.read(edges, std::llround(t + 30 * keyer::unitSamples(25, kRate)));
    rig.settle();
    EXPECT_EQ(box3->text(), QStringLiteral("5NN123")); // a word's space types nothing
    EXPECT_TRUE(rig.read([](mainForm& f) { return f.ownSending.txCall.isNull(); }));
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

TEST(PaddleStatistics, SendingShowsWhatWasKeyedOnceSomethingWas) {
    WindowRig rig;
    rig.win().show();
    rig.win().statistics().open();
    dashwin::StatsWindow* w = rig.win().statistics().window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->sending->isHidden()) << "nothing keyed yet";
    dashwin::Paddle& paddle = rig.win().paddle();
    paddle.choose(chosen(KeyMode::Straight, KeyPair::Ctrl));
    // "TEST" at 20 WPM, its second T's dash 40 % long, then a pattern nobody reads.
    const double unit = keyer::unitSamples(20, kRate);
    double t = 1000;
    std::vector<keyer::Edge> edges = keyedText("TES", 20, t);
    edges.push_back({std::llround(t), true});
    t += 4.2 * unit;
    edges.push_back({std::llround(t), false});
    t += 3 * unit;
    const std::vector<keyer::Edge> rest = keyedText("#", 20, t);
    edges.insert(edges.end(), rest.begin(), rest.end());
    paddle.read(edges, std::llround(t + 20 * unit));
    rig.settle();
    ASSERT_TRUE(waitUntil([&] { return w->sending->isVisible(); }));
    EXPECT_EQ(w->sending->text(), QStringLiteral("Передача\nЗнаков передано: 5\nСкорость передачи: 20 WPM\n"
                                                 "Элементов вне ±25 %: 1 из 15\nНе прочитано знаков: 1"));
    EXPECT_FALSE(w->sending->accessibleName().isEmpty());
}

} // namespace
} // namespace window_tests

namespace window_tests {
namespace {

using OwnKeyRemembered = OwnDataFolder;

TEST_F(OwnKeyRemembered, TheKeyComesBackAtTheNextStartWithHistoryKept) {
    contest::OwnKeySettings mine = chosen(KeyMode::IambicA, KeyPair::Chosen);
    mine.dot = {52, 0x7a, Qt::Key_Z, "Z"};
    mine.dash = {53, 0x78, Qt::Key_X, "X"};
    mine.wpm = 31;
    mine.weight = 55;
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
        rig.win().paddle().choose(mine);
        rig.win().close();
    }
    {
        WindowRig next;
        EXPECT_EQ(next.read([](mainForm& f) { return f.ownKey.settings; }), mine);
        // The window takes its keys again.
        EXPECT_TRUE(next.win().paddle().keyEvent(native(QEvent::KeyPress, Qt::Key_X, 53, 0x78, "x")));
        next.win().paddle().choose(contest::OwnKeySettings{}); // off again: that is what comes back
        next.win().close();
    }
    WindowRig third;
    EXPECT_EQ(third.read([](mainForm& f) { return f.ownKey.settings.mode; }), KeyMode::Off);
    EXPECT_FALSE(third.win().paddle().keyEvent(native(QEvent::KeyPress, Qt::Key_X, 53, 0x78, "x")));
}

} // namespace
} // namespace window_tests
