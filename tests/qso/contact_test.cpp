// Whole contacts in each of the eight contest modes, heard through the recording player and
// read back by the Morse reader: what the operator sends, what the station answers, where the
// focus goes, and the row in the log.

#include "contact_rig.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using contest::Focus;
using namespace qso_test;

namespace {

// The cut-number form a station sends: 0 as T, 9 as N.
QString cut(QString digits) {
    return digits.replace('0', 'T').replace('9', 'N');
}

// Placeholders in the expected texts: {N} the station's number in digits, {TN} in cut form.
QStringList fill(const QStringList& texts, const QString& number) {
    QStringList out;
    for (QString t : texts)
        out << t.replace(QStringLiteral("{TN}"), cut(number)).replace(QStringLiteral("{N}"), number);
    return out;
}

struct ModeContact {
    int mode;
    const char* record;
    const char* cq;
    QStringList operatorExchange; // exactly as sent, blanks and all
    QStringList stationExchange;
    Focus focusAfter;
    // The operator's copies: {N} stands for the number the station sent, without its leading zeros.
    const char* copy2;
    const char* copy3;
    QStringList cells; // the row after number, time and call
};

void PrintTo(const ModeContact& c, std::ostream* os) {
    *os << "mode " << c.mode << " " << c.record;
}

const ModeContact contacts[] = {
    {1, "UA3ABC", "WSEM ", {"5NN"}, {"R 5NN"}, Focus::Call, nullptr, nullptr, {"599", "599"}},
    {2, "DL1XYZ", "TEST ", {" 5NN TT1"}, {"R 5NN {TN}"}, Focus::Box3, nullptr, "{n}", {"599", "{N}", "+"}},
    {3, "UA9CDE;MO", "TEST ", {" 5NN "}, {"R 5NN MO"}, Focus::Box3, nullptr, "MO", {"599", "MO", "+"}},
    {3, "F5ABC", "TEST ", {" 5NN "}, {"R 5NN {TN}"}, Focus::Box3, nullptr, "{n}", {"599", "{N}", "+"}},
    {4,
     "RA3DEF;MO12",
     "TEST ",
     {" 5NN "},
     {"R 5NN MO12"},
     Focus::Box3,
     nullptr,
     "MO12",
     {"599", "MO12", "+"}},
    {5,
     "UA0AAA;55N37E",
     "TEST ",
     {" 5NN "},
     {"R {TN}", "55N37E"},
     Focus::Box2,
     "{n}",
     "55N37E",
     {"{N}", "+", "55N37E", "+"}},
    {6,
     "RK3ABC;KO85",
     "WSEM ",
     {" 5NN "},
     {"R {TN}", "KO85"},
     Focus::Box2,
     "{n}",
     "KO85",
     {"{N}", "+", "KO85", "+"}},
    {7,
     "UA6XYZ;KN97AB",
     "TEST ",
     {" 5NN "},
     {"R 5NNKN97AB"},
     Focus::Box3,
     nullptr,
     "KN97AB",
     {"599", "KN97AB", "+"}},
    {8,
     "K1ABC;JOHN;1234",
     "CQ CWT ",
     {" 5NN "},
     {"R JOHN", "1234"},
     Focus::Box2,
     "JOHN",
     "1234",
     {"JOHN", "+", "1234", "+"}},
};

QString copyText(const char* pattern, const QString& number) {
    QString plain = number;
    while (plain.size() > 1 && plain.startsWith('0'))
        plain.remove(0, 1);
    return QString::fromLatin1(pattern).replace(QStringLiteral("{n}"), plain);
}

class WholeContact : public ::testing::TestWithParam<ModeContact> {};

TEST_P(WholeContact, CallExchangeAndLogRow) {
    const ModeContact& c = GetParam();
    ContactRig r(c.mode, QByteArray(c.record) + "\n");
    mainForm& f = r.f();

    f.CQ(); // F1
    ASSERT_TRUE(r.waitPlays(2)) << "no station answered the CQ";
    const QString call = r.workedCall();
    ASSERT_FALSE(call.isEmpty());
    const qso::Voice me = r.operatorVoice(), station = r.stationVoice();
    r.setText(Focus::Call, call);
    f._Enter(1);

    const std::size_t beforeClose = 2 + call.size() + c.operatorExchange.size() + c.stationExchange.size();
    ASSERT_TRUE(r.waitPlays(beforeClose));
    EXPECT_EQ(r.focus(), c.focusAfter);
    QString number;
    {
        const auto lock = f.lockForTests();
        EXPECT_TRUE(f.logRecord.callErr);
        EXPECT_TRUE(f.logRecord.qsoErr);
        EXPECT_EQ(f.ownSending.txCall, call);
        number = f.worked.item1;
    }

    if (c.copy2) r.setText(Focus::Box2, copyText(c.copy2, number));
    if (c.copy3) r.setText(Focus::Box3, copyText(c.copy3, number));
    if (c.mode == 1)
        f._Enter(1); // the exchange fields are read-only in the warm-up
    else
        f._Enter(3);
    ASSERT_TRUE(r.waitPlays(beforeClose + 2)); // " TU" and the next station's call
    r.settle();

    // Every sound exactly as the generator makes its text: a blank lost or added is heard.
    r.expectSent(Side::Operator, 0,
                 {said({QString::fromLatin1(c.cq)}, me), keyed(call, me), said(c.operatorExchange, me),
                  said({" TU"}, me)});
    // The only station of the callbook calls again, with the sending drawn for it anew.
    r.expectSent(Side::Station, 0,
                 {said({call}, station), said(fill(c.stationExchange, number), station),
                  said({call}, r.stationVoice())});

    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    const contest::LogRow& row = f.listView.rows[0];
    ASSERT_GE(row.cells.size(), 3);
    EXPECT_EQ(row.cells[0], "001");
    EXPECT_TRUE(QRegularExpression("^([01][0-9]|2[0-3]) : [0-5][0-9]$").match(row.cells[1]).hasMatch())
        << row.cells[1].toStdString();
    EXPECT_EQ(row.cells[2], call);
    EXPECT_EQ(row.cells.mid(3), fill(c.cells, number));
    EXPECT_EQ(row.back, contest::colors::stripe);
    EXPECT_EQ(f.listView.scrolledTo, 0);
    EXPECT_EQ(f.ownSending.txNum_1, 2);
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_EQ(f.worked.call, call); // the next station is already drawn
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WholeContact, ::testing::ValuesIn(contacts),
                         [](const ::testing::TestParamInfo<ModeContact>& info) {
                             return "Mode" + std::to_string(info.param.mode) + "_" +
                                    std::to_string(info.index);
                         });

} // namespace

namespace {

// The operator's exchange after a right call, with the own settings that the check boxes add.
struct OwnExchange {
    int mode;
    int tick; // 0: none; 1: RDA; 2: coordinates; 3: locator
    const char* fix;
    int serial;
    QStringList parts;
    const char* serialSent; // the cut form kept as last sent; "" when no serial number is sent
};

void PrintTo(const OwnExchange& c, std::ostream* os) {
    *os << "mode " << c.mode << " tick " << c.tick;
}

const OwnExchange ownExchanges[] = {
    {1, 0, "", 5, {"5NN"}, ""},           {2, 0, "", 1000, {" 5NN 1TTT"}, "1TTT"},
    {3, 1, "MO", 1, {" 5NN MO"}, ""},     {3, 0, "MO", 1, {" 5NN "}, ""},
    {4, 1, "MO12", 1, {" 5NN MO12"}, ""}, {5, 2, "55N37E", 12, {"T12", "55N37E"}, "T12"},
    {5, 0, "55N37E", 12, {" 5NN "}, ""},  {6, 3, "KO85", 90, {"TNT", "KO85"}, "TNT"},
    {6, 0, "KO85", 90, {" 5NN "}, ""},    {7, 3, "KN97AB", 3, {" 5NN ", "KN97AB"}, ""},
    {7, 0, "KN97AB", 3, {" 5NN "}, ""},   {8, 3, "", 3, {" 5NN "}, ""},
};

class OperatorsExchange : public ::testing::TestWithParam<OwnExchange> {};

TEST_P(OperatorsExchange, FollowsARightCallWithTheTickedSettings) {
    const OwnExchange& c = GetParam();
    ContactRig r(c.mode);
    mainForm& f = r.f();
    {
        const auto lock = f.lockForTests();
        f.worked.call = f.ownSending.txCall = QStringLiteral("UA3ABC");
        f.worked.dotMs = 40; // the station that will answer
        f.worked.pitchHz = 600;
        f.worked.volume = 20000;
        f.worked.edgeMs = 5;
        f.ownSending.txNum_1 = c.serial;
        f.ownSending.txNum_2_Fix = QString::fromLatin1(c.fix);
        f.ownSending.txNum_1_Str_TN = QString("");
        f.checkBoxRDA.checked = c.tick == 1;
        f.checkBoxQTH.checked = c.tick == 2;
        f.checkBoxLoc.checked = c.tick == 3;
    }
    f.check(); // as the transmit worker runs it after the call, here on the test's thread
    r.expectSent(Side::Operator, 0, {said(c.parts, r.operatorVoice())});
    // The station's reply may already be sounding on its worker: only the operator's count here.
    std::vector<Play> p;
    for (const Play& play : r.plays())
        if (sideOf(play) == Side::Operator) p.push_back(play);
    ASSERT_EQ(p.size(), static_cast<std::size_t>(c.parts.size()));
    if (p.size() == 2) {
        EXPECT_GE(gapMs(p[0], p[1]), 200.0);
    }
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.logRecord.callErr);
    EXPECT_EQ(f.ownSending.txNum_1_Str_TN, c.serialSent);
}

INSTANTIATE_TEST_SUITE_P(Settings, OperatorsExchange, ::testing::ValuesIn(ownExchanges));

// The noise runs while the operator listens: every station transmission starts it, every
// operator transmission and every close stops it first.
TEST(Noise, IsGatedByWhoIsSending) {
    ContactRig r(1);
    mainForm& f = r.f();
    f.cbNoise_SelectedIndexChanged(1);
    r.rig.noise.clear();
    r.callStation();
    r.workCall(1, 1);
    const std::size_t from = r.plays().size();
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + 2));
    // CQ, the call, Enter, check, the reply, Enter, endQSO, the next call.
    EXPECT_EQ(r.rig.noise.calls(),
              (QStringList{"stop", "play", "stop", "stop", "play", "stop", "stop", "play"}));
}

// With an empty callbook nobody answers: CQ and the close still sound, no station is drawn.
TEST(EmptyCallbook, NobodyAnswersAndNothingFails) {
    ContactRig r(1);
    mainForm& f = r.f();
    r.rig.workdir.write(QStringLiteral("User.txt"), "");
    f.userToolStripMenuItem_Click();
    f.CQ();
    r.setText(Focus::Call, "UA3ABC");
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(1 + 6));
    f._F5();
    f._F10();
    f._Enter(3);
    r.settle();
    const qso::Voice me = r.operatorVoice();
    r.expectSent(Side::Operator, 0, {said({"CQ "}, me), keyed("UA3ABC", me), said({"NIL "}, me)});
    EXPECT_TRUE(r.texts(Side::Station).isEmpty());
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.worked.call.isNull());
    EXPECT_TRUE(f.listView.rows.empty());
}

} // namespace
