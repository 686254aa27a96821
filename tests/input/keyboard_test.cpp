// Typing into the three entry fields: the callsign field's character filter, the space bar,
// Enter in each field and the mouse clicks.

#include "input_rig.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace input_rig_tests;
using namespace std::chrono_literals;

namespace {

struct CharCase {
    char16_t c;
    bool discarded;
};

// Backspace, digits, Latin letters of either case and "/" go in; nothing else does.
const CharCase callsignChars[] = {
    {u'a', false},     {u'z', false},     {u'q', false},   {u'A', false}, {u'Z', false}, {u'0', false},
    {u'9', false},     {u'/', false},     {u'\b', false},  {u'?', true},  {u'-', true},  {u'.', true},
    {u',', true},      {u'=', true},      {u'*', true},    {u'я', true},  {u'Я', true},  {u'ф', true},
    {u'\t', true},     {u'\x1b', true},   {u'\x7f', true}, {u'\0', true}, {u'\n', true}, {u'\x01', true},
    {u'\u0131', true},                    // dotless i: its capital is "I", still not a Latin letter
    {u'\u017f', true},                    // long s: its capital is "S"
    {u'\u00e9', true}, {u'\uff21', true}, // e acute, full-width A
};

TEST(Keyboard, CallsignFieldTakesOnlyLettersDigitsSlashAndBackspace) {
    InputRig r;
    for (const CharCase& c : callsignChars) {
        bool handled = !c.discarded; // the handler must set it either way
        r.f.textBoxCall_KeyPress(QChar(c.c), handled);
        EXPECT_EQ(handled, c.discarded) << "U+" << std::hex << int(c.c);
        EXPECT_EQ(r.f.char_valid(0, 38, QChar(c.c)), c.discarded) << "U+" << std::hex << int(c.c);
    }
    EXPECT_EQ(r.focus(), Focus::Call);
    EXPECT_EQ(r.f.textBoxCall.text, ""); // the handler decides; the field enters the character
}

TEST(Keyboard, CharacterTestLooksOnlyInsideItsRange) {
    InputRig r;
    struct RangeCase {
        int start, stop;
        char16_t c;
        bool discarded;
    } cases[] = {
        {0, 1, u'\b', false},  {0, 1, u'0', true},    {1, 11, u'0', false},  {1, 11, u'9', false},
        {1, 11, u'A', true},   {11, 37, u'a', false}, {11, 37, u'Z', false}, {11, 37, u'/', true},
        {37, 38, u'/', false}, {5, 5, u'4', true},    {6, 5, u'5', true},    {0, 38, u'/', false},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(r.f.char_valid(c.start, c.stop, QChar(c.c)), c.discarded)
            << c.start << ".." << c.stop << " U+" << std::hex << int(c.c);
}

// The space bar moves forward to the next writable field; it is never entered.
TEST(Keyboard, SpaceBarGoesToTheNextWritableField) {
    struct SpaceCase {
        int field;
        bool box2Writable, box3Writable;
        Focus target; // None: nothing happens
    } cases[] = {
        {1, true, true, Focus::Box2},   {1, true, false, Focus::Box2},  {1, false, true, Focus::Box3},
        {1, false, false, Focus::Call}, {2, true, true, Focus::Box3},   {2, false, true, Focus::Box3},
        {2, true, false, Focus::Call},  {2, false, false, Focus::Call}, {3, true, true, Focus::Call},
        {3, false, false, Focus::Call}, {0, true, true, Focus::None},   {4, true, true, Focus::None},
    };
    InputRig r;
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "field " << c.field << " writable " << c.box2Writable << c.box3Writable);
        // Start from a highlight that no space-bar move leaves, with a callsign in the hint.
        {
            const auto lock = r.f.lockForTests();
            r.f.textBox2.readOnly = !c.box2Writable;
            r.f.textBox3.readOnly = !c.box3Writable;
            r.f.textBoxCall.back = r.f.textBox2.back = r.f.textBox3.back = Rgb{1, 2, 3};
            r.f.focus = Focus::None;
            r.f.lblHelp.text = "RA3AAA";
        }
        bool handled = false;
        switch (c.field) {
        case 1:
            r.f.textBoxCall_KeyPress(u' ', handled);
            break;
        case 2:
            r.f.textBox2_KeyPress(u' ', handled);
            break;
        case 3:
            r.f.textBox3_KeyPress(u' ', handled);
            break;
        default:
            r.f._space(c.field);
            handled = true;
        }
        EXPECT_TRUE(handled);
        EXPECT_EQ(r.focus(), c.target);
        if (c.target == Focus::None)
            EXPECT_EQ(r.backs(), (std::vector<Rgb>{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}));
        else
            EXPECT_EQ(r.backs(), highlightOf(c.target));
        EXPECT_EQ(r.f.lblHelp.text, c.target == Focus::Call ? "F12" : "RA3AAA");
    }
}

TEST(Keyboard, SpaceBarFromTheCallsignFieldInEveryMode) {
    InputRig r;
    // Warm-up: both exchange fields read-only; with the report fixed the serial number is next;
    // where the first field is copied too, it comes first.
    const Focus next[8] = {Focus::Call, Focus::Box3, Focus::Box3, Focus::Box3,
                           Focus::Box2, Focus::Box2, Focus::Box3, Focus::Box2};
    for (int m = 1; m <= 8; ++m) {
        r.f.modes(m);
        bool handled = false;
        r.f.textBoxCall_KeyPress(u' ', handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(r.focus(), next[m - 1]) << "mode " << m;
        r.f.textBoxCall_Focus();
    }
}

TEST(Keyboard, EnterInTheFirstExchangeFieldMovesToTheSecondEvenWhenReadOnly) {
    InputRig r;
    for (bool readOnly : {true, false}) {
        r.f.textBox2_Focus();
        r.f.textBox3.readOnly = readOnly;
        bool handled = false;
        r.f.textBox2_KeyPress(u'\r', handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(r.focus(), Focus::Box3) << "read-only " << readOnly;
        EXPECT_EQ(r.backs(), highlightOf(Focus::Box3));
    }
}

// The exchange fields take what an exchange can hold, the characters of the callsign field:
// "<", ">", "-", "." or a Cyrillic letter are discarded, writable field or not; the focus
// stays where it is.
TEST(Keyboard, ExchangeFieldsTakeOnlyLettersDigitsSlashAndBackspace) {
    InputRig r;
    for (bool readOnly : {false, true}) {
        r.f.textBox2.readOnly = r.f.textBox3.readOnly = readOnly;
        r.f.textBox2_Focus();
        for (const CharCase& c : callsignChars) {
            for (auto handler : {&mainForm::textBox2_KeyPress, &mainForm::textBox3_KeyPress}) {
                bool handled = !c.discarded; // the handler must set it either way
                (r.f.*handler)(QChar(c.c), handled);
                EXPECT_EQ(handled, c.discarded) << "U+" << std::hex << int(c.c);
            }
        }
        for (char16_t c : {u'<', u'>', u':', u'"', u'@', u'='}) {
            bool handled = false;
            r.f.textBox2_KeyPress(QChar(c), handled);
            EXPECT_TRUE(handled) << "U+" << std::hex << int(c);
            handled = false;
            r.f.textBox3_KeyPress(QChar(c), handled);
            EXPECT_TRUE(handled) << "U+" << std::hex << int(c);
        }
        EXPECT_EQ(r.focus(), Focus::Box2);
    }
}

TEST(Keyboard, EnterInTheEmptyCallsignFieldCallsCq) {
    InputRig r;
    bool handled = false;
    r.f.textBoxCall_KeyPress(u'\r', handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(r.windowThreadTexts(), QStringList{"WSEM"});
    const auto lock = r.f.lockForTests();
    EXPECT_FALSE(r.f.worked.call.isNull()); // a station was drawn and calls
}

TEST(Keyboard, EnterInTheFilledCallsignFieldSendsTheCall) {
    InputRig r;
    r.f.CQ();
    QString station;
    {
        const auto lock = r.f.lockForTests();
        station = r.f.worked.call;
        r.f.textBoxCall.text = station;
    }
    ASSERT_FALSE(station.isNull());
    bool handled = false;
    r.f.textBoxCall_KeyPress(u'\r', handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(r.rig.windowThread.pumpUntil(
        [&] {
            const auto lock = r.f.lockForTests();
            return r.f.ownSending.txCall == station;
        },
        10s));
}

// In RAEM the second field holds the coordinates: Enter on it empty asks "QTH?", Enter on a
// copy closes the contact (not confirmed here, so "NIL").
TEST(Keyboard, EnterInTheSecondExchangeFieldAsksForARepeatOnlyWhenItIsEmpty) {
    struct EnterCase {
        const char* copy;
        const char* lastWindowSound;
        const char* fieldAfter;
    } cases[] = {{"", "QTH?", ""}, {"55N37E", "NIL", ""}};
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.copy);
        InputRig r;
        r.rig.workdir.write("Data/raem", "RA3AAA;55N37E\n");
        r.f.rAEMToolStripMenuItem_Click();
        r.f.CQ();
        {
            const auto lock = r.f.lockForTests();
            r.f.textBoxCall.text = "RA3AAA";
            r.f.textBox3.text = c.copy;
        }
        r.f.textBox3_Focus();
        r.player.clear();
        bool handled = false;
        r.f.textBox3_KeyPress(u'\r', handled);
        EXPECT_TRUE(handled);
        const QStringList sounds = r.windowThreadTexts();
        ASSERT_FALSE(sounds.isEmpty());
        EXPECT_EQ(sounds.back(), c.lastWindowSound);
        const auto lock = r.f.lockForTests();
        EXPECT_EQ(r.f.textBox3.text, c.fieldAfter);
    }
}

TEST(Keyboard, ClickInAReadOnlyExchangeFieldChangesNothing) {
    struct ClickCase {
        Focus field;
        bool readOnly;
    } cases[] = {{Focus::Call, false},
                 {Focus::Box2, false},
                 {Focus::Box2, true},
                 {Focus::Box3, false},
                 {Focus::Box3, true}};
    InputRig r;
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.field) << " read-only " << c.readOnly);
        const Focus start = c.field == Focus::Box3 ? Focus::Box2 : Focus::Box3;
        start == Focus::Box2 ? r.f.textBox2_Focus() : r.f.textBox3_Focus();
        r.f.textBox2.readOnly = c.field == Focus::Box2 && c.readOnly;
        r.f.textBox3.readOnly = c.field == Focus::Box3 && c.readOnly;
        if (c.field == Focus::Call) r.f.textBoxCall_MouseClick();
        if (c.field == Focus::Box2) r.f.textBox2_MouseClick();
        if (c.field == Focus::Box3) r.f.textBox3_MouseClick();
        const Focus expected = c.readOnly ? start : c.field;
        EXPECT_EQ(r.focus(), expected);
        EXPECT_EQ(r.backs(), highlightOf(expected));
    }
}

} // namespace
