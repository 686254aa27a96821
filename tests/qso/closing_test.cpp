// Closing a contact: " TU" and a row for a confirmed contact, "NIL " and nothing for any other;
// the cells that compare the operator's copy with what the station sent; the row colours.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

struct NilClose {
    const char* name;
    bool confirmFirst;
    const char* callField; // at the close
    int enterIn;           // 1: the callsign field, 3: the third field (which holds text)
};

void PrintTo(const NilClose& c, std::ostream* os) {
    *os << c.name;
}

const NilClose nilCloses[] = {
    {"ThirdFieldWhileTheStationCalls", false, "{call}", 3},
    {"ThirdFieldWithEmptyCallFieldAfterTheExchange", true, "", 3},
};

class ClosedWithNil : public ::testing::TestWithParam<NilClose> {};

TEST_P(ClosedWithNil, LogsNothingAndTheNextStationCalls) {
    const NilClose& c = GetParam();
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    if (c.confirmFirst) r.workCall(1, 1);
    r.setText(Focus::Call, QString::fromLatin1(c.callField).replace(QStringLiteral("{call}"), call));
    r.setText(Focus::Box3, QStringLiteral("123"));
    const std::size_t from = r.plays().size();

    f._Enter(c.enterIn);
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    r.expectSent(Side::Operator, from, {said({"NIL "}, r.operatorVoice())});
    r.expectSent(Side::Station, from, {said({call}, r.stationVoice())}); // the next station, at once
    EXPECT_GE(gapMs(r.plays()[from], r.plays()[from + 1]), 100.0);
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.listView.rows.empty());
    EXPECT_EQ(f.ownSending.txNum_1, 1);
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_EQ(f.focus, Focus::Call);
    EXPECT_EQ(f.textBox3.text, "");
}

INSTANTIATE_TEST_SUITE_P(Closes, ClosedWithNil, ::testing::ValuesIn(nilCloses),
                         [](const ::testing::TestParamInfo<NilClose>& info) {
                             return std::string(info.param.name);
                         });

// Enter in the callsign field of a confirmed contact logs it, whatever the field holds; an
// exchange not copied shows "NIL".
TEST(ClosedConfirmed, WithNothingCopiedShowsNilInEveryCopyCell) {
    ContactRig r(5);
    mainForm& f = r.f();
    const QString call = r.callStation();
    r.workCall(1, 2);
    r.setText(Focus::Call, "");
    const std::size_t from = r.plays().size();
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.expectSent(Side::Operator, from, {said({" TU"}, r.operatorVoice())});
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells.mid(2), (QStringList{call, "1956", "NIL", "55N37E", "NIL"}));
    EXPECT_EQ(f.worked.item1Copied, "") << "the next station's copies start empty";
}

// Enter while the station sends its two-part exchange: the contact counts as confirmed from the
// first element on, so it is closed and logged at once with the copies typed so far. A part on
// its way is finished; a part not yet begun is dropped, and the next station calls.
struct TwoPartClose {
    const char* name;
    int heldPart; // the part at the door when Enter is pressed
    int enterIn;
    const char* copy2;
    const char* copy3;
    QStringList cells; // from the fourth cell on
};

void PrintTo(const TwoPartClose& c, std::ostream* os) {
    *os << c.name;
}

const TwoPartClose twoPartCloses[] = {
    {"CallFieldDuringTheFirstPart", 1, 1, "JOHN", "", {"JOHN", "+", "1234", "NIL"}},
    {"ThirdFieldDuringTheSecondPart", 2, 3, "JON", "12", {"JOHN", "JON", "1234", "12"}},
};

class ClosedDuringTheExchange : public ::testing::TestWithParam<TwoPartClose> {};

TEST_P(ClosedDuringTheExchange, LogsAtOnceWithTheCopiesSoFar) {
    const TwoPartClose& c = GetParam();
    ContactRig r(8); // K1ABC sends "R JOHN", then "1234"
    mainForm& f = r.f();
    const QString call = r.callStation();
    const qso::Voice me = r.operatorVoice(), station = r.stationVoice();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, call);
    r.gate.hold(static_cast<int>(call.size()) + c.heldPart); // the call, " 5NN " and the parts before
    f._Enter(1);
    ASSERT_TRUE(r.waitHeld(1));
    r.setText(Focus::Box2, c.copy2);
    r.setText(Focus::Box3, c.copy3);
    f._Enter(c.enterIn);
    r.gate.release();

    const QStringList heard = c.heldPart == 1 ? QStringList{"R JOHN"} : QStringList{"R JOHN", "1234"};
    r.expectSent(Side::Operator, from, {keyed(call, me), said({" 5NN "}, me), said({" TU"}, me)});
    r.expectSent(Side::Station, from, {said(heard, station), said({call}, r.stationVoice())});
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells.mid(2), QStringList{call} + c.cells);
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_EQ(f.focus, Focus::Call);
}

INSTANTIATE_TEST_SUITE_P(Closes, ClosedDuringTheExchange, ::testing::ValuesIn(twoPartCloses),
                         [](const ::testing::TestParamInfo<TwoPartClose>& info) {
                             return std::string(info.param.name);
                         });

// The copy cells, from the state a close leaves: the mode, what the station sent and what the
// operator copied.
struct CopyCase {
    int mode;
    const char* sent1;
    bool sent1IsNumber;
    const char* sent2;
    const char* copy1;
    const char* copy2;
    QStringList cells; // from the fourth cell on
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << "mode " << c.mode << " sent " << c.sent1 << "/" << c.sent2 << " copied " << c.copy1 << "/"
        << c.copy2;
}

const CopyCase copyCases[] = {
    // A number counts as copied with or without its leading zeros; a cut-form copy is wrong.
    {2, "007", true, "", "7", "", {"599", "007", "+"}},
    {2, "007", true, "", "07", "", {"599", "007", "+"}},
    {2, "007", true, "", "007", "", {"599", "007", "+"}},
    {2, "007", true, "", "0007", "", {"599", "007", "0007"}},
    {2, "007", true, "", "TT7", "", {"599", "007", "TT7"}},
    {2, "007", true, "", "", "", {"599", "007", "NIL"}},
    {2, "042", true, "", "43", "", {"599", "042", "043"}},
    // A district code gets no zeros; a number in the same contest does.
    {3, "MO", false, "", "M", "", {"599", "MO", "M"}},
    {3, "MO", false, "", "MO", "", {"599", "MO", "+"}},
    {3, "042", true, "", "42", "", {"599", "042", "+"}},
    {4, "7", false, "", "7", "", {"599", "7", "+"}},
    {4, "007", true, "", "7", "", {"599", "007", "+"}},
    // Item 2 is compared as typed.
    {5, "1234", true, "55N37E", "1234", "55N37", {"1234", "+", "55N37E", "55N37"}},
    {5, "012", true, "55N37E", "12", "", {"012", "+", "55N37E", "NIL"}},
    {6, "100", true, "KO85", "1", "KO85", {"100", "001", "KO85", "+"}},
    {7, "", true, "KN97AB", "", "KN97AB", {"599", "KN97AB", "+"}},
    {7, "", true, "KN97AB", "", "KN97", {"599", "KN97AB", "KN97"}},
    // Names and CWT numbers are compared without zeros put in front.
    {8, "JOHN", true, "1234", "JOHN", "1234", {"JOHN", "+", "1234", "+"}},
    {8, "AL", true, "7", "AL", "007", {"AL", "+", "7", "007"}},
    {8, "7", true, "", "07", "", {"7", "07", "", "NIL"}},
    {1, "", true, "", "", "", {"599", "599"}},
};

class CopyCells : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyCells, ShowPlusOrTheCopy) {
    const CopyCase& c = GetParam();
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    {
        const auto lock = f.lockForTests();
        f.contestChoice.mode = c.mode;
        f.worked.call = QStringLiteral("UA3ABC");
        f.worked.item1 = QString::fromLatin1(c.sent1);
        f.worked.item1IsSerial = c.sent1IsNumber;
        f.worked.item2 = QString::fromLatin1(c.sent2);
        f.worked.item1Copied = QString::fromLatin1(c.copy1);
        f.worked.item2Copied = QString::fromLatin1(c.copy2);
    }
    f._endQSO();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells.mid(3), c.cells);
    EXPECT_EQ(f.listView.rows[0].cells[2], "UA3ABC");

    // The copies keep what the close made of them ("NIL", the zeros put in front) until the
    // next station is drawn. An item without a cell of its own was not copied in this table.
    const int cell1 = c.mode >= 2 && c.mode <= 4 ? 2 : (c.mode == 5 || c.mode == 6 || c.mode == 8) ? 1 : -1;
    const int cell2 = c.mode == 7 ? 2 : (c.mode == 5 || c.mode == 6 || c.mode == 8) ? 3 : -1;
    const auto kept = [&](int cell, const char* sent) {
        if (cell < 0) return QStringLiteral("NIL");
        return c.cells[cell] == "+" ? QString::fromLatin1(sent) : c.cells[cell];
    };
    EXPECT_EQ(f.worked.item1Copied, kept(cell1, c.sent1));
    EXPECT_EQ(f.worked.item2Copied, kept(cell2, c.sent2));
}

INSTANTIATE_TEST_SUITE_P(Table, CopyCells, ::testing::ValuesIn(copyCases));

// Rows alternate in colour, and the alternation runs on across a mode change, while the
// numbers start again from 001.
TEST(LogRows, AlternateInColourAcrossModeChangesAndNumberFromOne) {
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    const auto logOne = [&] {
        {
            const auto lock = f.lockForTests();
            f.worked.call = QStringLiteral("UA3ABC");
        }
        f._endQSO();
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.listView.scrolledTo, static_cast<int>(f.listView.rows.size()) - 1);
        return std::make_pair(f.listView.rows.back().cells[0], f.listView.rows.back().back);
    };
    using contest::colors::logRowGrey;
    using contest::colors::stripe;
    EXPECT_EQ(logOne(), std::make_pair(QString("001"), stripe));
    EXPECT_EQ(logOne(), std::make_pair(QString("002"), logRowGrey));
    EXPECT_EQ(logOne(), std::make_pair(QString("003"), stripe));
    f.modes(1);
    EXPECT_EQ(logOne(), std::make_pair(QString("001"), logRowGrey));
    EXPECT_EQ(logOne(), std::make_pair(QString("002"), stripe));
    const auto lock = f.lockForTests();
    EXPECT_EQ(f.listView.rows.size(), 2u);
    EXPECT_EQ(f.ownSending.txNum_1, 3);
}

// The fields each mode takes its copies from, and which it empties.
struct TakenCopies {
    int mode;
    const char *copy1, *copy2;
    bool callFieldEmptied, box3Emptied;
};

void PrintTo(const TakenCopies& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

const TakenCopies takenCopies[] = {
    {1, "", "", true, false},  {2, "B3", "", true, true},    {3, "B3", "", true, true},
    {4, "B3", "", true, true}, {5, "B2", "B3", false, true}, {6, "B2", "B3", true, true},
    {7, "", "B3", true, true}, {8, "B2", "B3", true, true},
};

class CopiesTaken : public ::testing::TestWithParam<TakenCopies> {};

TEST_P(CopiesTaken, FromTheModesFields) {
    const TakenCopies& c = GetParam();
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    {
        const auto lock = f.lockForTests();
        f.contestChoice.mode = c.mode;
        f.textBoxCall.text = QStringLiteral("CALL");
        f.textBox2.text = QStringLiteral("B2");
        f.textBox3.text = QStringLiteral("B3");
        f.worked.item1Copied = f.worked.item2Copied = QString("");
    }
    f.end_Enter();
    const auto lock = f.lockForTests();
    EXPECT_EQ(f.worked.item1Copied, c.copy1);
    EXPECT_EQ(f.worked.item2Copied, c.copy2);
    EXPECT_EQ(f.textBoxCall.text, c.callFieldEmptied ? "" : "CALL");
    EXPECT_EQ(f.textBox3.text, c.box3Emptied ? "" : "B3");
    EXPECT_EQ(f.textBox2.text, "B2") << "the second field is left for the next draw";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CopiesTaken, ::testing::ValuesIn(takenCopies));

} // namespace
