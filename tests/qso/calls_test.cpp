// The operator's call and the station's answer: only an exact copy brings the exchange;
// anything else is answered with "DE " and the full call, and the operator sends again.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

struct WrongCall {
    const char* name;
    QString (*copy)(const QString& call);
};

void PrintTo(const WrongCall& c, std::ostream* os) {
    *os << c.name;
}

const WrongCall wrongCalls[] = {
    {"FirstFourCharacters", [](const QString& c) { return c.left(4); }},
    {"OneCharacterWrong", [](const QString& c) { return c.left(2) + (c[2] == 'X' ? "Y" : "X") + c.mid(3); }},
    {"OneCharacterMore", [](const QString& c) { return c + "/P"; }},
    {"OneCharacterLess", [](const QString& c) { return c.mid(1); }},
};

class NotTheCall : public ::testing::TestWithParam<WrongCall> {};

TEST_P(NotTheCall, IsAnsweredWithDEAndTheFullCallThenTheRightCallGoesThrough) {
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    const QString copy = GetParam().copy(call);

    std::size_t from = r.plays().size();
    r.setText(Focus::Call, copy);
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + copy.size() + 1));
    r.settle();
    const qso::Voice me = r.operatorVoice();
    r.expectSent(Side::Operator, from, {keyed(copy, me)}); // no exchange after a wrong call
    r.expectSent(Side::Station, from, {said({"DE " + call}, r.stationVoice())});
    EXPECT_EQ(r.focus(), Focus::Call);
    {
        const auto lock = f.lockForTests();
        EXPECT_FALSE(f.logRecord.callErr);
        EXPECT_FALSE(f.logRecord.qsoErr);
        EXPECT_EQ(f.ownSending.txCall, copy);
    }

    // The corrected call is sent again from its first character.
    from = r.plays().size();
    r.workCall(1, 1);
    r.expectSent(Side::Operator, from, {keyed(call, me), said({" 5NN TT1"}, me)});
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.logRecord.callErr);
    EXPECT_TRUE(f.logRecord.qsoErr);
}

INSTANTIATE_TEST_SUITE_P(Copies, NotTheCall, ::testing::ValuesIn(wrongCalls),
                         [](const ::testing::TestParamInfo<WrongCall>& info) {
                             return std::string(info.param.name);
                         });

// After a mode change there is no station: a call is still sent and compared, and nobody answers.
TEST(CallWithoutStation, IsSentAndNobodyAnswers) {
    ContactRig r(2);
    mainForm& f = r.f();
    r.callStation();
    f.CQmToolStripMenuItem_Click();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, "UA3ABC");
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + 6));
    r.settle();
    EXPECT_EQ(r.texts(Side::Operator, from), QStringList{"UA3ABC"});
    EXPECT_TRUE(r.texts(Side::Station, from).isEmpty());
    const auto lock = f.lockForTests();
    EXPECT_FALSE(f.logRecord.callErr);
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_TRUE(f.worked.call.isNull());
}

// The own callsign follows the calling words when its check box is ticked.
TEST(GeneralCall, CarriesTheOwnCallWhenTicked) {
    for (bool ticked : {false, true}) {
        ContactRig r(1);
        {
            const auto lock = r.f().lockForTests();
            r.f().ownStation.myCall = QStringLiteral("R2DW");
            r.f().checkBoxCall.checked = ticked;
        }
        r.callStation();
        r.expectSent(Side::Operator, 0, {said({ticked ? "WSEM R2DW" : "WSEM "}, r.operatorVoice())});
        EXPECT_EQ(r.focus(), Focus::Call);
    }
}

} // namespace
