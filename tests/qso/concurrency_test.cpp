// Keys that arrive while the workers sound: typing into the call being keyed, Enter twice,
// F1 at every point of a contact, a mode change under a waiting worker, and closing the
// trainer with workers in the middle of their sounds.

#include "contact_rig.h"

#include <gtest/gtest.h>

#include <map>

using contest::Focus;
using namespace qso_test;

namespace {

// Waits, without pumping the window thread, until a worker has asked the window thread for
// something (a focus hand-over) beyond the `seen` requests so far.
bool waitHandOver(ContactRig& r, int seen) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (r.rig.windowThread.posted() <= seen) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct EditWhileKeying {
    const char* name;
    const char* typed;    // in the field at Enter
    const char* editedTo; // the field while the first character is being keyed
    const char* sent;
    bool right;
};

void PrintTo(const EditWhileKeying& c, std::ostream* os) {
    *os << c.name;
}

const EditWhileKeying edits[] = {
    {"CharactersTypedMeanwhileAreSentToo", "UA3", "UA3ABC", "UA3ABC", true},
    {"FieldCutShortEndsTheCall", "UA3ABC", "UA", "UA", false},
    {"FieldCorrectedAheadOfTheKey", "UA3AXC", "UA3ABC", "UA3ABC", true},
};

class KeyingWhileTyping : public ::testing::TestWithParam<EditWhileKeying> {};

TEST_P(KeyingWhileTyping, SendsTheFieldAsItIsWhenEachCharacterIsDue) {
    const EditWhileKeying& c = GetParam();
    ContactRig r(1);
    mainForm& f = r.f();
    ASSERT_EQ(r.callStation(), "UA3ABC");
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, c.typed);
    r.gate.hold();
    f._Enter(1);
    ASSERT_TRUE(r.waitHeld(1)) << "the first character is being keyed";
    r.setText(Focus::Call, c.editedTo);
    r.gate.release();
    r.settle();

    const qso::Voice me = r.operatorVoice();
    std::vector<Sent> sent{keyed(c.sent, me)};
    if (c.right) sent.push_back(said({"5NN"}, me)); // the exchange follows a right call only
    r.expectSent(Side::Operator, from, sent);
    r.expectSent(Side::Station, from, {said({c.right ? "R 5NN" : "DE UA3ABC"}, r.stationVoice())});
    const auto lock = f.lockForTests();
    EXPECT_EQ(f.ownSending.txCall, c.sent);
    EXPECT_EQ(f.logRecord.callErr, c.right);
}

INSTANTIATE_TEST_SUITE_P(Edits, KeyingWhileTyping, ::testing::ValuesIn(edits),
                         [](const ::testing::TestParamInfo<EditWhileKeying>& info) {
                             return std::string(info.param.name);
                         });

// A second Enter while the call is still being keyed starts a second transmit worker, which
// sends the field again from its first character and runs its own check.
TEST(EnterTwice, WhileSendingKeysTheCallTwiceAndBothChecksAnswer) {
    ContactRig r(1);
    mainForm& f = r.f();
    const QString call = r.callStation();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, call);
    r.gate.hold();
    f._Enter(1);
    ASSERT_TRUE(r.waitHeld(1));
    f._Enter(1);
    ASSERT_TRUE(r.waitHeld(2)) << "both workers are keying";
    r.gate.release();
    ASSERT_TRUE(r.waitPlays(from + 2 * (call.size() + 2)));
    r.settle();

    // Each worker's characters, read apart by thread.
    std::map<std::thread::id, std::vector<Play>> keyedBy;
    const auto p = r.plays();
    for (std::size_t i = from; i < p.size(); ++i)
        if (sideOf(p[i]) == Side::Operator && trailingSilence(p[i]) < 2 * 320)
            keyedBy[p[i].thread].push_back(p[i]);
    ASSERT_EQ(keyedBy.size(), 2u);
    for (const auto& [thread, plays] : keyedBy)
        EXPECT_EQ(decodeKeyed(plays), call);
    EXPECT_EQ(r.texts(Side::Station, from), (QStringList{"R 5NN", "R 5NN"}));
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.logRecord.qsoErr);
}

// F1 in the middle of a contact abandons it, wherever the contact stands: the new station has
// not been called, so nothing confirmed before counts for it, no reply to the abandoned call
// sounds over the CQ, and the next call is sent and logged as in any other contact.
enum class Moment { Keying, HandOverPending, Exchange, AfterExchange };

struct F1Case {
    const char* name;
    Moment moment;
};

void PrintTo(const F1Case& c, std::ostream* os) {
    *os << c.name;
}

const F1Case f1Cases[] = {
    {"WhileTheCallIsKeyed", Moment::Keying},
    {"WhileTheConfirmationWaitsForTheFocus", Moment::HandOverPending},
    {"WhileTheStationSendsItsExchange", Moment::Exchange},
    {"AfterTheStationsExchange", Moment::AfterExchange},
};

class GeneralCallMidContact : public ::testing::TestWithParam<F1Case> {};

TEST_P(GeneralCallMidContact, AbandonsItAndTheNextContactIsWorkedAsAnyOther) {
    const Moment m = GetParam().moment;
    ContactRig r(2, "DL1XYZ\nOK1ABC\n");
    mainForm& f = r.f();
    const QString first = r.callStation();
    const qso::Voice me = r.operatorVoice(), firstVoice = r.stationVoice();
    const QString firstExchange = "R 5NN " + mainForm::num_09(r.number());
    const std::size_t from = r.plays().size();
    const int asked = r.rig.windowThread.posted();
    r.setText(Focus::Call, first);
    if (m == Moment::Keying) r.gate.hold();
    if (m == Moment::Exchange) r.gate.hold(static_cast<int>(first.size()) + 1);
    f._Enter(1);
    if (m == Moment::Keying || m == Moment::Exchange) {
        ASSERT_TRUE(r.waitHeld(1));
    }
    if (m == Moment::HandOverPending) {
        ASSERT_TRUE(waitHandOver(r, asked)) << "confirmed, the focus not yet moved";
    }
    if (m == Moment::AfterExchange) r.settle();

    f.CQ(); // returns although a worker of the first contact may still be on its way
    const QString second = r.workedCall();
    const qso::Voice secondVoice = r.stationVoice();
    r.gate.release();
    r.settle();

    std::vector<Sent> station{said({second}, secondVoice)};
    std::vector<Sent> op{keyed(first, me), said({" 5NN TT1"}, me), said({"TEST "}, me)};
    if (m == Moment::Keying) op = {said({"TEST "}, me), keyed(first.left(1), me)}; // the rest was emptied
    if (m == Moment::Exchange || m == Moment::AfterExchange)
        station.insert(station.begin(), said({firstExchange}, firstVoice)); // the exchange is not cut
    r.expectSent(Side::Station, from, station, m == Moment::Exchange);
    r.expectSent(Side::Operator, from, op);
    {
        const auto lock = f.lockForTests();
        EXPECT_FALSE(f.logRecord.qsoErr) << "the new station has not been worked";
        EXPECT_FALSE(f.logRecord.callErr);
        EXPECT_EQ(f.worked.call, second);
    }

    // The next contact: its call is sent (not " TU"), confirmed, and the row is the new station's.
    std::size_t next = r.plays().size();
    r.workCall(1, 1);
    r.expectSent(Side::Operator, next, {keyed(second, me), said({" 5NN TT1"}, me)});
    r.setText(Focus::Box3, r.number());
    next = r.plays().size();
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(next + 2));
    r.expectSent(Side::Operator, next, {said({" TU"}, me)});
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u) << "the abandoned contact is not logged";
    EXPECT_EQ(f.listView.rows[0].cells[2], second);
    EXPECT_EQ(f.listView.rows[0].cells[5], "+");
}

INSTANTIATE_TEST_SUITE_P(Moments, GeneralCallMidContact, ::testing::ValuesIn(f1Cases),
                         [](const ::testing::TestParamInfo<F1Case>& info) {
                             return std::string(info.param.name);
                         });

// Closing with "NIL " while the call is still on its way: the station's confirmation arrives
// during "NIL ", for a contact already closed, and must not carry over to the next station.
TEST(ClosedWithNil, WhileTheCallIsOnItsWayConfirmsNothingForTheNextStation) {
    ContactRig r(5); // the callsign field stays filled at the close
    mainForm& f = r.f();
    const QString call = r.callStation();
    const int asked = r.rig.windowThread.posted();
    r.setText(Focus::Call, call);
    r.setText(Focus::Box3, "55N");
    r.gate.holdWindowUntil([&] { return r.rig.windowThread.posted() > asked; });
    f._Enter(1);
    f._Enter(3); // "NIL " waits until the station has confirmed the call
    r.gate.holdWindowUntil({});
    r.settle();
    {
        const auto lock = f.lockForTests();
        EXPECT_GT(r.rig.windowThread.posted(), asked) << "the confirmation came during the close";
        EXPECT_FALSE(f.logRecord.qsoErr);
        EXPECT_FALSE(f.logRecord.callErr);
        EXPECT_TRUE(f.listView.rows.empty());
    }
    const std::size_t from = r.plays().size();
    r.workCall(1, 2);
    r.expectSent(Side::Operator, from, {keyed(call, r.operatorVoice()), said({" 5NN "}, r.operatorVoice())});
}

// A mode change while the station's reply waits for its focus hand-over: the reply finds its
// station gone and sounds nothing; the focus stays where the mode change put it.
TEST(ModeChange, UnderAWaitingReplySilencesIt) {
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    const std::size_t from = r.plays().size();
    const int asked = r.rig.windowThread.posted();
    r.setText(Focus::Call, call);
    f._Enter(1);
    ASSERT_TRUE(waitHandOver(r, asked)) << "the reply waits for the window thread";
    f.CQmToolStripMenuItem_Click();
    r.settle();

    EXPECT_TRUE(r.texts(Side::Station, from).isEmpty());
    EXPECT_EQ(r.focus(), Focus::Call);
    const auto lock = f.lockForTests();
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_TRUE(f.worked.call.isNull());
}

// The station gone between the two parts of its exchange: the second part is not sent.
TEST(ModeChange, BetweenTwoPartsDropsTheSecond) {
    ContactRig r(8);
    mainForm& f = r.f();
    const QString call = r.callStation();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, call);
    r.gate.hold(static_cast<int>(call.size()) + 1);
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + call.size() + 1));
    ASSERT_TRUE(r.waitHeld(1)) << "the first part is on its way";
    const qso::Voice station = r.stationVoice();
    f.cWTМиниТестToolStripMenuItem_Click();
    r.gate.release();
    r.expectSent(Side::Station, from, {said({"R JOHN"}, station)});
}

// Closing with a station sending, a call being keyed and a reply waiting for the window thread.
TEST(Shutdown, EndsEverySoundWaitAndHandOverPromptly) {
    ContactRig r(2, standardRecord(2), 1.0); // sounds take their real time
    mainForm& f = r.f();
    f.rndCall();
    const int asked = r.rig.windowThread.posted();
    {
        const auto lock = f.lockForTests();
        f.textBoxCall.text = QStringLiteral("UA3ABC/QRP");
        f.ownSending.txCall = f.worked.call;
        f.logRecord.callErr = true;
    }
    f.startTxWorker();
    f.startRxWorker(&mainForm::rx_Call);
    f.startRxWorker(&mainForm::cq_Call);
    ASSERT_TRUE(waitHandOver(r, asked));
    const auto sounding = [&] {
        int n = 0;
        for (const Play& p : r.plays())
            n += p.finished ? 0 : 1;
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int playing = 0;
    while ((playing = sounding()) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(playing, 2) << "the station's call and a keyed character are playing";

    const auto start = std::chrono::steady_clock::now();
    f.shutdown();
    const auto returned = std::chrono::steady_clock::now();
    EXPECT_LT(returned - start, 1s) << "a generous bound; bench_qso_shutdown measures it";
    for (const Play& p : r.plays()) {
        EXPECT_TRUE(p.finished);
        EXPECT_LE(p.end, returned);
    }
    {
        std::lock_guard lock(f.machinery.workerMtx);
        EXPECT_TRUE(f.machinery.workerList.empty()) << "every worker joined";
    }

    // Nothing sounds once closed.
    const std::size_t heard = r.plays().size();
    f.CQ();
    f._F10();
    f._Enter(1);
    f.shutdown(); // a second time does no harm
    EXPECT_EQ(r.plays().size(), heard);
}

} // namespace
