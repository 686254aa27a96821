// The repeat requests: F10 asks for what belongs to the focused field, F5 sends the callsign
// field or asks for the call again.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

void focusOn(mainForm& f, Focus field) {
    switch (field) {
    case Focus::Call:
        f.textBoxCall_Focus();
        break;
    case Focus::Box2:
        f.textBox2_Focus();
        break;
    case Focus::Box3:
        f.textBox3_Focus();
        break;
    case Focus::None:
        f.giveFocus(Focus::None);
        break;
    }
}

// {call}: the station's callsign; {N}: its exchange item 1 in digits.
QStringList expand(const QStringList& texts, const QString& call, const QString& number) {
    QStringList out;
    for (QString t : texts)
        out << t.replace(QStringLiteral("{call}"), call).replace(QStringLiteral("{N}"), number);
    return out;
}

// The sounds of a list of texts, sent whole, or keyed one character per sound when marked "^".
std::vector<Sent> sounds(const QStringList& texts, const qso::Voice& v) {
    std::vector<Sent> out;
    for (const QString& t : texts)
        out.push_back(t.startsWith('^') ? keyed(t.mid(1), v) : said({t}, v));
    return out;
}

struct F10Case {
    int mode;
    const char* record; // nullptr: the mode's standard station
    Focus focus;
    bool callFieldFilled;
    QStringList asked, answered;
};

void PrintTo(const F10Case& c, std::ostream* os) {
    *os << "mode " << c.mode << " focus " << static_cast<int>(c.focus)
        << (c.callFieldFilled ? " call" : " no call");
}

const F10Case f10Cases[] = {
    {1, nullptr, Focus::Call, true, {"CALL?"}, {"DE {call}"}},
    {6, nullptr, Focus::Call, true, {"CALL?"}, {"DE {call}"}},
    {5, nullptr, Focus::Box2, true, {"NR?"}, {"{N}"}},
    {6, nullptr, Focus::Box2, true, {"NR?"}, {"{N}"}},
    {8, nullptr, Focus::Box2, true, {"NAME?"}, {"JOHN"}},
    {1, nullptr, Focus::Box2, true, {}, {}},
    {2, nullptr, Focus::Box2, true, {}, {}},
    {3, nullptr, Focus::Box2, true, {}, {}},
    {4, nullptr, Focus::Box2, true, {}, {}},
    {7, nullptr, Focus::Box2, true, {}, {}},
    // A repeated number goes out in digits (007), not in the cut form of the exchange (TT7).
    {2, nullptr, Focus::Box3, true, {"NR?"}, {"{N}"}},
    {3, "F5ABC", Focus::Box3, true, {"NR?"}, {"{N}"}},
    {3, nullptr, Focus::Box3, true, {"NR?"}, {"MO"}},
    {4, nullptr, Focus::Box3, true, {"NR?"}, {"MO12"}},
    {5, nullptr, Focus::Box3, true, {"QTH?"}, {"55N37E"}},
    {6, nullptr, Focus::Box3, true, {"QTH?"}, {"KO85"}},
    {7, nullptr, Focus::Box3, true, {"QTH?"}, {"KN97AB"}},
    {8, nullptr, Focus::Box3, true, {"NR?"}, {"1234"}},
    {1, nullptr, Focus::Box3, true, {}, {}},
    {2, nullptr, Focus::None, true, {}, {}},
    // With an empty callsign field the question is "?" and the answer the call, whatever the focus.
    {1, nullptr, Focus::Call, false, {"^?"}, {"DE {call}"}},
    {8, nullptr, Focus::Box2, false, {"^?"}, {"DE {call}"}},
    {2, nullptr, Focus::Box3, false, {"^?"}, {"DE {call}"}},
    {3, nullptr, Focus::None, false, {"^?"}, {"DE {call}"}},
};

class F10Repeat : public ::testing::TestWithParam<F10Case> {};

TEST_P(F10Repeat, AsksForWhatBelongsToTheFocusedField) {
    const F10Case& c = GetParam();
    ContactRig r(c.mode, c.record ? QByteArray(c.record) + "\n" : standardRecord(c.mode));
    const QString call = r.callStation();
    r.f().cbNoise_SelectedIndexChanged(1);
    r.rig.noise.clear();
    r.setText(Focus::Call, c.callFieldFilled ? call.left(3) : QString(""));
    focusOn(r.f(), c.focus);
    const std::size_t from = r.plays().size();

    r.f()._F10();
    r.settle();

    r.expectSent(Side::Operator, from, sounds(c.asked, r.operatorVoice()));
    r.expectSent(Side::Station, from, sounds(expand(c.answered, call, r.number()), r.stationVoice()));
    EXPECT_EQ(r.focus(), c.focus) << "F10 leaves the focus where it is";
    // The question silences the noise; the station's answer brings it back.
    QStringList noise{"stop"};
    if (!c.answered.isEmpty()) noise << "play";
    EXPECT_EQ(r.rig.noise.calls(), noise);
}

INSTANTIATE_TEST_SUITE_P(Table, F10Repeat, ::testing::ValuesIn(f10Cases));

struct F5Case {
    const char* name;
    int mode;
    const char* field; // {call} and {part} (its first four characters) are replaced
    Focus focus;
    QStringList sent, answered; // {x}: the operator's exchange of the mode
    Focus focusAfter;
    bool confirmed;
};

void PrintTo(const F5Case& c, std::ostream* os) {
    *os << c.name;
}

const F5Case f5Cases[] = {
    {"EmptyFieldAsksForTheCallAgain", 2, "", Focus::Call, {"^?"}, {"{call}"}, Focus::Call, false},
    {"PartialCallIsSentAndAnsweredWithDE",
     2,
     "{part}",
     Focus::Call,
     {"^{part}"},
     {"DE {call}"},
     Focus::Call,
     false},
    {"RightCallIsSentWithTheExchangeThenAQuestion",
     2,
     "{call}",
     Focus::Call,
     {"^{call}", " 5NN TT1", "^?"},
     {"R 5NN {TN}"},
     Focus::Box3,
     true},
    {"RightCallInTheWarmUp",
     1,
     "{call}",
     Focus::Call,
     {"^{call}", "5NN", "^?"},
     {"R 5NN"},
     Focus::Call,
     true},
    {"NothingFromTheSecondField", 5, "{call}", Focus::Box2, {}, {}, Focus::Box2, false},
    {"NothingFromTheThirdField", 2, "", Focus::Box3, {}, {}, Focus::Box3, false},
};

class F5Repeat : public ::testing::TestWithParam<F5Case> {};

TEST_P(F5Repeat, SendsTheFieldOrAsksAgain) {
    const F5Case& c = GetParam();
    ContactRig r(c.mode);
    const QString call = r.callStation();
    const auto fill = [&](QString t) {
        QString cutNumber = r.number();
        cutNumber.replace('0', 'T').replace('9', 'N');
        return t.replace(QStringLiteral("{call}"), call)
            .replace(QStringLiteral("{part}"), call.left(4))
            .replace(QStringLiteral("{TN}"), cutNumber);
    };
    r.setText(Focus::Call, fill(QString::fromLatin1(c.field)));
    focusOn(r.f(), c.focus);
    const std::size_t from = r.plays().size();

    r.f()._F5();
    r.settle();

    QStringList sent, answered;
    for (const QString& t : c.sent)
        sent << fill(t);
    for (const QString& t : c.answered)
        answered << fill(t);
    r.expectSent(Side::Operator, from, sounds(sent, r.operatorVoice()));
    r.expectSent(Side::Station, from, sounds(answered, r.stationVoice()));
    EXPECT_EQ(r.focus(), c.focusAfter);
    const auto lock = r.f().lockForTests();
    EXPECT_EQ(r.f().logRecord.qsoErr, c.confirmed);
}

INSTANTIATE_TEST_SUITE_P(Table, F5Repeat, ::testing::ValuesIn(f5Cases),
                         [](const ::testing::TestParamInfo<F5Case>& info) {
                             return std::string(info.param.name);
                         });

// Before the first CQ there is no station: F5 and F10 only silence the noise.
TEST(RepeatsWithoutStation, OnlyStopTheNoise) {
    for (void (mainForm::*key)() : {&mainForm::_F5, &mainForm::_F10}) {
        for (const char* field : {"", "UA3ABC"}) {
            ContactRig r(2);
            r.f().cbNoise_SelectedIndexChanged(1);
            r.rig.noise.clear();
            r.setText(Focus::Call, QString::fromLatin1(field));
            (r.f().*key)();
            r.settle();
            EXPECT_TRUE(r.plays().empty());
            EXPECT_EQ(r.rig.noise.calls(), QStringList{"stop"});
        }
    }
}

} // namespace
