// The operator's station settings: the four boxes in the settings menu, the confirmation on
// Enter with its sound, and the four check boxes with the fixed exchange.

#include "input_rig.h"

#include "audio/sound.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

using namespace input_rig_tests;
using contest::CheckBox;

namespace {

struct Box {
    int number;
    QString mainForm::*text;
    QString contest::OwnStation::*value;
    CheckBox mainForm::*check;
    void (mainForm::*keyPress)(QChar, bool&);
    void (mainForm::*changed)();
    const char16_t* unsetCaption;
};

const Box boxes[] = {
    {1, &mainForm::toolStripTextBox1, &contest::OwnStation::myCall, &mainForm::checkBoxCall,
     &mainForm::toolStripTextBox1_KeyPress, &mainForm::checkBoxCall_CheckedChanged, u"Позывной"},
    {2, &mainForm::toolStripTextBox2, &contest::OwnStation::myQTH, &mainForm::checkBoxQTH,
     &mainForm::toolStripTextBox2_KeyPress, &mainForm::checkBoxQTH_CheckedChanged, u"Координаты"},
    {3, &mainForm::toolStripTextBox3, &contest::OwnStation::myLoc, &mainForm::checkBoxLoc,
     &mainForm::toolStripTextBox3_KeyPress, &mainForm::checkBoxLoc_CheckedChanged, u"QTH - Локатор"},
    {4, &mainForm::toolStripTextBox4, &contest::OwnStation::myRDA, &mainForm::checkBoxRDA,
     &mainForm::toolStripTextBox4_KeyPress, &mainForm::checkBoxRDA_CheckedChanged, u"RDA"},
};

// The operator types text into the box (the window writes it to the state) and presses Enter.
bool confirm(InputRig& r, const Box& b, const QString& text) {
    {
        const auto lock = r.f.lockForTests();
        r.f.*b.text = text;
    }
    bool handled = false;
    (r.f.*b.keyPress)(u'\r', handled);
    return handled;
}

TEST(Settings, BoxesTakeOnlyTheCallsignCharacters) {
    InputRig r;
    const std::pair<char16_t, bool> chars[] = {{u'a', false},  {u'K', false}, {u'7', false}, {u'/', false},
                                               {u'\b', false}, {u' ', true},  {u'-', true},  {u'.', true},
                                               {u'?', true},   {u'д', true},  {u'\t', true}};
    for (const Box& b : boxes) {
        for (auto [c, discarded] : chars) {
            bool handled = !discarded;
            (r.f.*b.keyPress)(QChar(c), handled);
            EXPECT_EQ(handled, discarded) << "box " << b.number << " U+" << std::hex << int(c);
        }
        // Typing alone confirms nothing.
        EXPECT_TRUE((r.f.ownStation.*b.value).isNull()) << "box " << b.number;
        EXPECT_FALSE((r.f.*b.check).enabled);
    }
    EXPECT_TRUE(r.player.plays().empty());
}

struct LengthCase {
    int box;
    const char* text;
    bool accepted;
};

const LengthCase lengthCases[] = {
    {1, "", false},          {1, "R", true},      {1, "RA3AAA", true},  {1, "RA3AAA/QRP", true},
    {2, "55N37", false},     {2, "55N37E", true}, {2, "43N131E", true}, {2, "43N131E1", true},
    {2, "43N131E12", false}, {3, "", false},      {3, "KO85U", false},  {3, "KO85UR", true},
    {4, "MO1", false},       {4, "MO12", true},   {4, "MO123", true},   {4, "", false},
};

TEST(Settings, EnterAcceptsOrRejectsByLength) {
    for (const LengthCase& c : lengthCases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " \"" << c.text << "\"");
        InputRig r;
        const Box& b = boxes[c.box - 1];
        // An earlier value is there and its box is ticked: a rejection must clear both.
        ASSERT_TRUE(confirm(r, b, c.box == 2 ? "50N30E" : c.box == 3 ? "KO85AA" : "MO01"));
        (r.f.*b.check).checked = true;
        const int viewBefore = r.rig.view.count;
        r.player.clear();

        EXPECT_TRUE(confirm(r, b, QString::fromLatin1(c.text)));
        const CheckBox& check = r.f.*b.check;
        if (c.accepted) {
            EXPECT_EQ(check.caption, c.text);
            EXPECT_EQ(r.f.ownStation.*b.value, c.text);
            EXPECT_TRUE(check.enabled);
            EXPECT_TRUE(check.checked); // left as it was
            EXPECT_EQ(r.player.plays().size(), 1u);
        } else {
            EXPECT_EQ(check.caption, QString::fromUtf16(b.unsetCaption));
            EXPECT_TRUE((r.f.ownStation.*b.value).isNull());
            EXPECT_FALSE(check.enabled);
            EXPECT_FALSE(check.checked);
            EXPECT_TRUE(r.player.plays().empty()); // nothing sounded for a rejected value
        }
        EXPECT_GT(r.rig.view.count, viewBefore); // the window follows
        EXPECT_EQ(r.f.*b.text, c.text);          // the box keeps its text
    }
}

// A value given back from elsewhere (the remembered settings) is held to what the box and its
// Enter would take: the lengths as Enter judges them, no more than the box holds, only the
// characters the box lets in, in upper case as the box shows them.
TEST(Settings, AValueIsTakenOnlyWhereTheBoxCouldHoldItAndEnterTakeIt) {
    InputRig r;
    for (const LengthCase& c : lengthCases)
        EXPECT_EQ(r.f.settingTakes(c.box, QString::fromLatin1(c.text)), c.accepted)
            << "box " << c.box << " \"" << c.text << "\"";
    const std::tuple<int, QString, bool> cases[] = {
        {1, QStringLiteral("RA3AAA/QRP"), true},
        {1, QStringLiteral("RA3AAA/QRPP"), false}, // 11: longer than the box
        {1, QString(29, QChar('W')), false},       // sent with every CQ
        {1, QString(1024, QChar('W')), false},
        {1, QString(1 << 20, QChar('W')), false},
        {1, QStringLiteral("RA3\nAAA"), false},
        {1, QStringLiteral("RA3<A>\""), false},
        {1, QStringLiteral("ra3aaa"), false}, // the box shows upper case only
        {1, QStringLiteral("RA3\bAA"), false},
        {1, QStringLiteral("RA3 AA"), false},
        {1, QStringLiteral("РА3ААА"), false}, // Cyrillic look-alikes
        {3, QStringLiteral("KO85URX"), false},
        {4, QStringLiteral("MO123X"), false},
        {4, QStringLiteral("MO-12"), false},
        {0, QStringLiteral("R"), false},
        {5, QStringLiteral("R"), false},
    };
    for (const auto& [box, text, taken] : cases)
        EXPECT_EQ(r.f.settingTakes(box, text), taken) << "box " << box << " " << text.left(40).toStdString();
    for (int box = 1; box <= 4; ++box)
        EXPECT_EQ(mainForm::settingBoxLength(box), (std::array{10, 8, 6, 5}[std::size_t(box - 1)]));
    EXPECT_TRUE(r.f.fixedExchangeTakes(QString("")));
    EXPECT_TRUE(r.f.fixedExchangeTakes(QStringLiteral("43N131E1")));
    EXPECT_FALSE(r.f.fixedExchangeTakes(QStringLiteral("43N131E12")));
    EXPECT_FALSE(r.f.fixedExchangeTakes(QStringLiteral("MA<07>")));
    EXPECT_FALSE(r.f.fixedExchangeTakes(QStringLiteral("MA\n07")));
}

TEST(Settings, ConfirmedValueIsHeardAtTheOperatorsSending) {
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.number);
        InputRig r;
        {
            const auto lock = r.f.lockForTests();
            r.f.ownSending.txWPM = 30;
            r.f.ownSending.txFreq = 800;
            r.f.ownSending.txVol = 20000;
            r.f.ownSending.txFront = 5;
        }
        const QString value = b.number == 1   ? "UA3/RA9X"
                              : b.number == 2 ? "55N37E"
                              : b.number == 3 ? "KO85UR"
                                              : "MO12";
        ASSERT_TRUE(confirm(r, b, value));
        const auto plays = r.player.plays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].thread, std::this_thread::get_id()); // on the window thread, before Enter returns
        EXPECT_EQ(support::decodeMorse(plays[0].samples, plays[0].sampleRate), value);

        // Exactly the sound of the value at the operator's dot, pitch, amplitude and edge.
        r.player.clear();
        SoundBld::Sound reference;
        reference.SoundGen(value, std::int32_t(value.size()), 30.0, 800, 20000, 5);
        ASSERT_EQ(r.player.plays().size(), 1u);
        EXPECT_EQ(plays[0].samples, r.player.plays()[0].samples);
    }
}

// Rejecting a ticked setting unticks its box, and unticking runs the box's change operation
// while the old value is still there: the fixed exchange gets the old value.
TEST(Settings, RejectionOfATickedSettingCopiesTheOldValueIntoTheFixedExchange) {
    for (const Box& b : boxes) {
        if (b.number == 1) continue; // the callsign has no part in the fixed exchange
        SCOPED_TRACE(b.number);
        for (bool ticked : {true, false}) {
            InputRig r;
            const QString old = b.number == 2 ? "55N37E" : b.number == 3 ? "KO85UR" : "MO12";
            ASSERT_TRUE(confirm(r, b, old));
            (r.f.*b.check).checked = ticked;
            r.f.ownSending.txNum_2_Fix = "X";
            r.f.textBox2_Focus();
            confirm(r, b, "A");
            EXPECT_EQ(r.f.ownSending.txNum_2_Fix, ticked ? old : "X");
            EXPECT_TRUE((r.f.ownStation.*b.value).isNull());
            EXPECT_FALSE((r.f.*b.check).checked);
            // The change operation puts the focus into the callsign field, without its highlight.
            EXPECT_EQ(r.focus(), ticked ? Focus::Call : Focus::Box2);
            EXPECT_EQ(r.backs(), highlightOf(Focus::Box2));
        }
    }
}

TEST(Settings, RejectedCallsignUnticksItsBox) {
    InputRig r;
    const Box& b = boxes[0];
    ASSERT_TRUE(confirm(r, b, "RA3AAA"));
    r.f.checkBoxCall.checked = true;
    r.f.textBox3_Focus();
    confirm(r, b, "");
    EXPECT_EQ(r.f.checkBoxCall.caption, "Позывной");
    EXPECT_FALSE(r.f.checkBoxCall.checked);
    EXPECT_FALSE(r.f.checkBoxCall.enabled);
    EXPECT_TRUE(r.f.ownStation.myCall.isNull());
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, ""); // untouched
    EXPECT_EQ(r.focus(), Focus::Call);
    EXPECT_EQ(r.backs(), highlightOf(Focus::Box3));
}

TEST(Settings, NewValueForATickedBoxLeavesTheFixedExchangeUntilTickedAgain) {
    InputRig r;
    const Box& qth = boxes[1];
    ASSERT_TRUE(confirm(r, qth, "55N37E"));
    r.f.checkBoxQTH.checked = true;
    r.f.checkBoxQTH_CheckedChanged();
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "55N37E");

    ASSERT_TRUE(confirm(r, qth, "43N131E"));
    EXPECT_EQ(r.f.checkBoxQTH.caption, "43N131E");
    EXPECT_EQ(r.f.ownStation.myQTH, "43N131E");
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "55N37E");

    r.f.checkBoxQTH.checked = false;
    r.f.checkBoxQTH_CheckedChanged(); // unticking copies the setting too
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "43N131E");
}

TEST(Settings, TheBoxChangedLastDecidesTheFixedExchange) {
    InputRig r;
    ASSERT_TRUE(confirm(r, boxes[1], "55N37E"));
    ASSERT_TRUE(confirm(r, boxes[2], "KO85UR"));
    ASSERT_TRUE(confirm(r, boxes[3], "MO12"));
    r.f.textBox2_Focus();
    r.f.lblHelp.text = "RA3AAA";
    const struct {
        void (mainForm::*changed)();
        const char* fixed;
    } steps[] = {{&mainForm::checkBoxRDA_CheckedChanged, "MO12"},
                 {&mainForm::checkBoxQTH_CheckedChanged, "55N37E"},
                 {&mainForm::checkBoxLoc_CheckedChanged, "KO85UR"},
                 {&mainForm::checkBoxRDA_CheckedChanged, "MO12"}};
    for (const auto& s : steps) {
        (r.f.*s.changed)();
        EXPECT_EQ(r.f.ownSending.txNum_2_Fix, s.fixed);
    }
    r.f.checkBoxCall_CheckedChanged();
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "MO12");
    // Every change operation gave the focus back to the callsign field, leaving highlight and hint.
    EXPECT_EQ(r.focus(), Focus::Call);
    EXPECT_EQ(r.backs(), highlightOf(Focus::Box2));
    EXPECT_EQ(r.f.lblHelp.text, "RA3AAA");
}

TEST(Settings, ModeTakesItsPartOfTheSettingAndTickingTakesTheWhole) {
    InputRig r;
    r.rig.workdir.write("Data/rfcup", "RA3AAA;KO85\n");
    ASSERT_TRUE(confirm(r, boxes[2], "KO85UR"));
    r.f.rFCupToolStripMenuItem_Click();
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "KO85");
    r.f.checkBoxLoc.checked = true;
    r.f.checkBoxLoc_CheckedChanged();
    EXPECT_EQ(r.f.ownSending.txNum_2_Fix, "KO85UR");
}

} // namespace
