// Typing into the entry fields through the real widgets: the character filter, upper case,
// the typing limits, the space bar and Enter moves, and clicks.

#include "support/morse_decoder.h"
#include "window/entry_fields.h"
#include "window/key_entry.h"
#include "window_rig.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace window_tests {
namespace {

using contest::Focus;

struct Typed {
    const char* keys; // UTF-8
    const char* shown;
};

class Keyboard : public ::testing::Test {
  protected:
    WindowRig rig;
    dashwin::KeyEntry* call = rig.field("textBoxCall");
    dashwin::KeyEntry* box2 = rig.field("textBox2");
    dashwin::KeyEntry* box3 = rig.field("textBox3");

    Focus stateFocus() {
        return rig.read([](mainForm& f) { return f.focus; });
    }
    contest::Rgb back(contest::EntryField mainForm::*field) {
        return rig.read([field](mainForm& f) { return (f.*field).back; });
    }
};

TEST_F(Keyboard, CallFieldTakesLettersDigitsAndSlashInUpperCaseOnly) {
    const Typed cases[] = {
        {"ua9abc", "UA9ABC"}, {"r3/p", "R3/P"},      {"ua?-.,3", "UA3"},
        {"ua3абв", "UA3"},    {"dl1 abc", "DL1ABC"}, {"k1abcdefghijklm", "K1ABCDEFGHIJ"}, // 12 at most
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.keys);
        call->clear();
        call->setFocus();
        rig.type(QString::fromUtf8(c.keys));
        EXPECT_EQ(call->text(), QString::fromUtf8(c.shown));
        // What the operator typed is the trainer's at once, caret included.
        EXPECT_EQ(rig.read([](mainForm& f) { return f.textBoxCall.text; }), QString::fromUtf8(c.shown));
        EXPECT_EQ(rig.read([](mainForm& f) { return f.textBoxCall.caret; }), call->cursorPosition());
    }
}

// A key held down: its first press, then the keyboard's repeats.
// How a held key reaches the field: repeats flagged by Qt, or, as on a busy X server where Qt
// cannot look ahead for the repeat's press, a release and a press of the same key at one time.
enum class Repeats { Flagged, ReleasePressPairs };

void holdKey(QWidget* w, Qt::Key key, const QString& text, int repeats, Repeats how = Repeats::Flagged) {
    constexpr quint32 scanCode = 36; // the X keycode of a key; any that is not 0
    quint64 time = 1000;
    auto send = [&](QEvent::Type type, bool autorep) {
        QKeyEvent e(type, key, Qt::NoModifier, scanCode, 0, 0, text, autorep);
        e.setTimestamp(time);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        time += 33;
        if (how == Repeats::ReleasePressPairs) send(QEvent::KeyRelease, false);
        send(QEvent::KeyPress, how == Repeats::Flagged);
    }
    time += 50;
    send(QEvent::KeyRelease, false);
}

TEST_F(Keyboard, AHeldKeyCountsOnceButBackspaceRepeats) {
    struct Held {
        const char* what;
        const char* typed; // in the callsign field before Enter is held
        const char* heard; // the one sound that must come once
    };
    const Held cases[] = {
        {"Enter in the empty field calls CQ once", "", "WSEM"},
        {"Enter with a call typed keys it once", "UA3", "U"},
    };
    for (const Repeats how : {Repeats::Flagged, Repeats::ReleasePressPairs})
        for (const Held& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(how == Repeats::Flagged ? "repeats flagged" : "repeats as release-press pairs");
            rig.key(Qt::Key_F1);
            ASSERT_TRUE(waitUntil([&] { return rig.player.waitForPlays(2, std::chrono::milliseconds(0)); }));
            call->clear();
            call->setFocus();
            rig.type(QString::fromUtf8(c.typed));
            rig.player.clear();
            holdKey(call, Qt::Key_Return, QStringLiteral("\r"), 30, how);
            // Everything one Enter starts has sounded: the CQ and the station's call, or the keyed
            // call and the station's "DE" reply.
            waitUntil([&] { return false; }, std::chrono::milliseconds(1500));
            int times = 0;
            for (const auto& play : rig.player.plays())
                times += support::decodeMorse(play.samples) == QString::fromUtf8(c.heard);
            EXPECT_EQ(times, 1);
        }
    call->clear();
    rig.type(QStringLiteral("ua3abc"));
    holdKey(call, Qt::Key_Backspace, QStringLiteral("\b"), 3);
    EXPECT_EQ(call->text(), QStringLiteral("UA"));
    holdKey(call, Qt::Key_A, QStringLiteral("a"), 5);
    EXPECT_EQ(call->text(), QStringLiteral("UAA"));
}

// A key as an X keyboard sends it: its text under the layout in use, its X keycode and the XKB
// layout group in the native modifiers.
struct PhysicalKey {
    const char* text; // UTF-8
    unsigned keycode;
    unsigned group = 0;
};

void press(QWidget* w, const PhysicalKey& k) {
    const QString text = QString::fromUtf8(k.text);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, Qt::Key_unknown, Qt::NoModifier, k.keycode, 0, k.group << 13, text);
        QApplication::sendEvent(w, &e);
    }
}

TEST_F(Keyboard, CallsignsTypedUnderARussianLayoutComeOutAsOnTheUSLayout) {
    struct Case {
        const char* what;
        std::vector<PhysicalKey> keys;
        const char* shown;
    };
    // The keys of "UA3ABC/P" on the Russian layout (group 1) and on the US one (group 0).
    const std::vector<PhysicalKey> russian = {{"г", 30, 1}, {"ф", 38, 1}, {"3", 12, 1}, {"ф", 38, 1},
                                              {"и", 56, 1}, {"с", 54, 1}, {".", 61, 1}, {"з", 33, 1}};
    const std::vector<PhysicalKey> latin = {{"u", 30}, {"a", 38}, {"3", 12}, {"a", 38},
                                            {"b", 56}, {"c", 54}, {"/", 61}, {"p", 33}};
    const Case cases[] = {
        {"Russian layout", russian, "UA3ABC/P"},
        {"US layout", latin, "UA3ABC/P"},
        {"the whole Russian alphabet row",
         {{"й", 24, 1},
          {"ц", 25, 1},
          {"у", 26, 1},
          {"я", 52, 1},
          {"ч", 53, 1},
          {"м", 55, 1},
          {"т", 57, 1},
          {"ь", 58, 1}},
         "QWEZXVNM"},
        {"keys that are no callsign character on the US layout stay out",
         {{"ж", 47, 1}, {"х", 34, 1}, {"б", 59, 1}},
         ""},
        // A Latin layout with other places for its keys (German): its own letters, unchanged.
        {"German layout", {{"z", 29, 2}, {"y", 52, 2}, {"-", 61, 2}}, "ZY"},
        {"switching from Russian to a Latin layout", {{"д", 46, 1}, {"l", 46, 0}, {".", 60, 0}}, "LL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        call->clear();
        call->setFocus();
        for (const PhysicalKey& k : c.keys)
            press(call, k);
        EXPECT_EQ(call->text(), QString::fromUtf8(c.shown));
    }
    // The exchange fields too: "55N37E" typed on the Russian layout.
    rig.choose(QStringLiteral("rAEMToolStripMenuItem"));
    box3->setFocus();
    for (const PhysicalKey& k : std::vector<PhysicalKey>{
             {"5", 14, 1}, {"5", 14, 1}, {"т", 57, 1}, {"3", 12, 1}, {"7", 16, 1}, {"у", 26, 1}})
        press(box3, k);
    EXPECT_EQ(box3->text(), QStringLiteral("55N37E"));
}

TEST_F(Keyboard, BackspaceDeletesInTheCallField) {
    call->setFocus();
    rig.type(QStringLiteral("ua3x"));
    rig.key(Qt::Key_Backspace);
    EXPECT_EQ(call->text(), QStringLiteral("UA3"));
}

// What an exchange can hold, up to eight: "<EOR>" typed into a field cannot end a record in
// the saved ADIF log, nor "-" or a Cyrillic letter stand where no station sends one.
TEST_F(Keyboard, ExchangeFieldsTakeLettersDigitsAndSlashUpToEight) {
    rig.choose(QStringLiteral("rAEMToolStripMenuItem")); // both exchange fields writable
    const Typed cases[] = {
        {"55n37e", "55N37E"},
        {"<eor>", "EOR"},
        {"а-б", ""},
        {"no.?", "NO"},
        {"ua/p", "UA/P"},
        {"k:1=2", "K12"},
        {"abcdefghijk", "ABCDEFGH"},
    };
    for (dashwin::KeyEntry* box : {box2, box3}) {
        for (const Typed& c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + c.keys);
            box->clear();
            box->setFocus();
            rig.type(QString::fromUtf8(c.keys));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        }
        // A paste brings in what typing would.
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("<EOR> 12-3"));
        rig.key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("EOR123"));
    }
}

TEST_F(Keyboard, TheLimitHoldsForTypingNotForTextTheTrainerWrites) {
    {
        const auto lock = rig.form().lockForTests();
        rig.form().textBoxCall.text = QStringLiteral("ABCDEFGHIJKLMN"); // 14
        rig.form().textBoxCall.caret = 14;
    }
    rig.win().windowStateChanged();
    EXPECT_EQ(call->text(), QStringLiteral("ABCDEFGHIJKLMN"));
    call->setFocus();
    rig.type(QStringLiteral("x"));
    EXPECT_EQ(call->text(), QStringLiteral("ABCDEFGHIJKLMN"));
    rig.key(Qt::Key_Backspace);
    rig.key(Qt::Key_Backspace);
    rig.key(Qt::Key_Backspace);
    rig.type(QStringLiteral("xyz"));
    EXPECT_EQ(call->text(), QStringLiteral("ABCDEFGHIJKX"));
}

TEST_F(Keyboard, ReadOnlyExchangeFieldsIgnoreTyping) {
    // The warm-up: both exchange fields are read-only and the first holds the report.
    box2->setFocus(Qt::TabFocusReason);
    rig.type(QStringLiteral("5x"));
    EXPECT_EQ(box2->text(), QStringLiteral("599"));
}

struct SpaceMove {
    const char* mode; // menu item
    const char* from;
    Focus to;
};

TEST_F(Keyboard, SpaceBarMovesToTheNextWritableField) {
    const SpaceMove cases[] = {
        {"россияToolStripMenuItem", "textBoxCall", Focus::Call}, // warm-up: stays
        {"rAEMToolStripMenuItem", "textBoxCall", Focus::Box2},
        {"rAEMToolStripMenuItem", "textBox2", Focus::Box3},
        {"rAEMToolStripMenuItem", "textBox3", Focus::Call},
        {"CQmToolStripMenuItem", "textBoxCall", Focus::Box3},
        {"CQmToolStripMenuItem", "textBox3", Focus::Call},
    };
    for (const SpaceMove& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " from " + c.from);
        rig.choose(QString::fromUtf8(c.mode));
        dashwin::KeyEntry* from = rig.field(c.from);
        from->setFocus(Qt::TabFocusReason);
        const QString before = from->text();
        rig.key(Qt::Key_Space);
        EXPECT_EQ(stateFocus(), c.to);
        EXPECT_EQ(QApplication::focusWidget(), rig.win().entryFields().field(c.to));
        EXPECT_EQ(from->text(), before); // the blank is never entered
        // The field moved to carries the highlight, the others not.
        const contest::Rgb on{240, 240, 240}, off{200, 210, 255};
        EXPECT_EQ(back(&mainForm::textBoxCall), c.to == Focus::Call ? on : off);
        EXPECT_EQ(back(&mainForm::textBox2), c.to == Focus::Box2 ? on : off);
        EXPECT_EQ(back(&mainForm::textBox3), c.to == Focus::Box3 ? on : off);
        EXPECT_EQ(rig.field("textBox3")->palette().color(QPalette::Base),
                  c.to == Focus::Box3 ? QColor(240, 240, 240) : QColor(200, 210, 255));
    }
}

TEST_F(Keyboard, EnterInTheFirstExchangeFieldMovesToTheSecondEvenWhenReadOnly) {
    // Warm-up: the second field is read-only, and still takes the focus and the highlight.
    box2->setFocus(Qt::TabFocusReason);
    rig.key(Qt::Key_Return);
    EXPECT_EQ(stateFocus(), Focus::Box3);
    EXPECT_TRUE(box3->hasFocus());
    EXPECT_EQ(back(&mainForm::textBox3), (contest::Rgb{240, 240, 240}));
}

TEST_F(Keyboard, AClickInAReadOnlyFieldMovesNeitherFocusNorHighlight) {
    ASSERT_TRUE(call->hasFocus());
    QTest::mouseClick(box3, Qt::LeftButton);
    EXPECT_TRUE(call->hasFocus());
    EXPECT_EQ(stateFocus(), Focus::Call);
    EXPECT_EQ(back(&mainForm::textBox3), (contest::Rgb{200, 210, 255}));

    rig.choose(QStringLiteral("rAEMToolStripMenuItem"));
    QTest::mouseClick(box3, Qt::LeftButton);
    EXPECT_TRUE(box3->hasFocus());
    EXPECT_EQ(stateFocus(), Focus::Box3);
    EXPECT_EQ(back(&mainForm::textBox3), (contest::Rgb{240, 240, 240}));
    QTest::mouseClick(call, Qt::LeftButton);
    EXPECT_EQ(stateFocus(), Focus::Call);
    EXPECT_EQ(back(&mainForm::textBoxCall), (contest::Rgb{240, 240, 240}));
}

TEST_F(Keyboard, PastedTextIsFilteredAndLimitedLikeTyping) {
    QApplication::clipboard()->setText(QStringLiteral("ua3-abc? defghijkl"));
    call->setFocus();
    rig.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(call->text(), QStringLiteral("UA3ABCDEFGHI"));
}

TEST_F(Keyboard, TabReachesTheEntryFieldsAndTheTickableControlsOnly) {
    call->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        rig.key(Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The check boxes are disabled at start and "Фикс:" is not the selected radio button.
    EXPECT_EQ(order,
              (QStringList{"textBox2", "textBox3", "radioRnd", "textBoxCall", "textBox2", "textBox3"}));
    EXPECT_EQ(stateFocus(), Focus::Box3);
}

} // namespace
} // namespace window_tests
