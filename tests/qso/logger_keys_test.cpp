// The contest loggers' layout in the dialogue: Enter alone works a whole contact (CQ, his call
// and the exchange, TU and the log), the exchange follows a call whether the copy is right or
// not, Alt+W wipes the copy, PgUp and PgDn move the operator's own speed.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

void useLoggerKeys(mainForm& f) {
    f.chooseKeySet(contest::KeySet(contest::KeySetId::Logger));
}

TEST(LoggerKeys, EnterAloneWorksAWholeContact) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    f.enterSends(); // the callsign field empty: CQ
    ASSERT_TRUE(r.waitPlays(2)) << "no station answered the CQ";
    const QString call = r.workedCall();
    const qso::Voice me = r.operatorVoice();
    r.setText(Focus::Call, call);
    f.enterSends(); // a call typed: the call and the exchange
    ASSERT_TRUE(r.waitPlays(2 + call.size() + 2));
    r.settle();
    EXPECT_EQ(r.focus(), Focus::Box3);
    QString number;
    {
        const auto lock = f.lockForTests();
        EXPECT_TRUE(f.logRecord.qsoErr);
        number = f.worked.item1;
    }
    f.enterSends(); // the exchange not copied yet: the call and the exchange again
    ASSERT_TRUE(r.waitPlays(2 + 2 * (call.size() + 2)));
    r.settle();
    r.setText(Focus::Box3, number);
    f.enterSends(); // copied: TU and the log
    ASSERT_TRUE(r.waitPlays(2 + 2 * (call.size() + 2) + 2));
    r.settle();
    r.expectSent(Side::Operator, 0,
                 {said({"TEST "}, me), keyed(call, me), said({" 5NN TT1"}, me), keyed(call, me),
                  said({" 5NN TT1"}, me), said({" TU"}, me)});
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells[2], call);
    EXPECT_EQ(f.ownSending.txNum_1, 2);
}

// The warm-up copies nothing: the station's "R 5NN" is the exchange, and the next Enter logs.
TEST(LoggerKeys, EnterAloneWorksAWarmUpContact) {
    ContactRig r(1);
    mainForm& f = r.f();
    useLoggerKeys(f);
    f.enterSends();
    ASSERT_TRUE(r.waitPlays(2));
    const QString call = r.workedCall();
    r.setText(Focus::Call, call);
    f.enterSends();
    ASSERT_TRUE(r.waitPlays(2 + call.size() + 2));
    r.settle();
    f.enterSends();
    ASSERT_TRUE(r.waitPlays(2 + call.size() + 2 + 2));
    r.settle();
    const qso::Voice me = r.operatorVoice();
    r.expectSent(Side::Operator, 0,
                 {said({"WSEM "}, me), keyed(call, me), said({"5NN"}, me), said({" TU"}, me)});
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells[2], call);
}

TEST(LoggerKeys, TheExchangeFollowsAWrongCallAndTheStationTellsTheError) {
    for (bool logger : {false, true}) {
        ContactRig r(2);
        mainForm& f = r.f();
        if (logger) useLoggerKeys(f);
        const QString call = r.callStation();
        const QString copy = call.left(2) + (call[2] == 'X' ? "Y" : "X") + call.mid(3);
        const std::size_t from = r.plays().size();
        r.setText(Focus::Call, copy);
        f.callAndExchange(); // Insert
        ASSERT_TRUE(r.waitPlays(from + copy.size() + (logger ? 2 : 1)));
        r.settle();
        const qso::Voice me = r.operatorVoice();
        if (logger)
            r.expectSent(Side::Operator, from, {keyed(copy, me), said({" 5NN TT1"}, me)});
        else
            r.expectSent(Side::Operator, from, {keyed(copy, me)});
        r.expectSent(Side::Station, from, {said({"DE " + call}, r.stationVoice())});
        const auto lock = f.lockForTests();
        EXPECT_FALSE(f.logRecord.callErr);
        EXPECT_FALSE(f.logRecord.qsoErr);
    }
}

// Esc in the middle of the call: the station hears the characters keyed whole before it, and
// answers to that; no exchange follows. The next command sends again.
TEST(LoggerKeys, EscStopsTheCallWhereItIsAndTheStationHearsThatMuch) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    const QString call = r.callStation();
    ASSERT_GE(call.size(), 4);
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, call);
    r.gate.hold(2); // two characters pass, the third waits at the door
    f.callAndExchange();
    ASSERT_TRUE(r.waitHeld(1));
    f.stopSending(); // while the third sounds
    r.gate.release();
    ASSERT_TRUE(r.waitPlays(from + 3 + 1));
    r.settle();
    const qso::Voice me = r.operatorVoice();
    r.expectSent(Side::Operator, from, {keyed(call.left(3), me)});
    r.expectSent(Side::Station, from, {said({"DE " + call}, r.stationVoice())});
    {
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.ownSending.txCall, call.left(2));
        EXPECT_FALSE(f.logRecord.callErr);
    }
    // Sent again whole: the stop was for that call only.
    const std::size_t again = r.plays().size();
    f.operatorCommand([&f] { f.callAndExchange(); });
    ASSERT_TRUE(r.waitPlays(again + call.size() + 2));
    r.settle();
    r.expectSent(Side::Operator, again, {keyed(call, me), said({" 5NN TT1"}, me)});
}

TEST(LoggerKeys, WipeEmptiesTheCopyAndOwnSpeedMovesByTwo) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    r.setText(Focus::Call, QStringLiteral("UA3ABC"));
    r.setText(Focus::Box3, QStringLiteral("123"));
    f.wipeFields();
    {
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.textBoxCall.text, QString(""));
        EXPECT_EQ(f.textBox3.text, QString(""));
        EXPECT_EQ(f.focus, Focus::Call);
    }
    const int start = f.ownWpm();
    f.ownSpeed(+2);
    EXPECT_EQ(f.ownWpm(), start + 2);
    f.ownSpeed(-2);
    f.ownSpeed(-2);
    EXPECT_EQ(f.ownWpm(), start - 2);
    for (int i = 0; i < 40; ++i)
        f.ownSpeed(+2);
    EXPECT_EQ(f.ownWpm(), 60);
}

// "?" and "AGN" ask for the whole exchange, counted as the trainer's F5 and F10 are; a station
// that has given no exchange yet gives its call again.
TEST(LoggerKeys, QueryAndAgnBringTheWholeExchangeAgain) {
    for (const char* query : {"?", "AGN"}) {
        ContactRig r(2);
        mainForm& f = r.f();
        useLoggerKeys(f);
        const QString call = r.callStation();
        std::size_t from = r.plays().size();
        f.askAgain(QString::fromLatin1(query));
        ASSERT_TRUE(r.waitPlays(from + 2));
        r.settle();
        const qso::Voice me = r.operatorVoice();
        r.expectSent(Side::Operator, from, {said({query}, me)});
        r.expectSent(Side::Station, from, {said({call}, r.stationVoice())});

        const std::size_t work = r.plays().size();
        r.workCall(1, 1);
        const QStringList given = r.texts(Side::Station, work);
        ASSERT_EQ(given.size(), 1);
        from = r.plays().size();
        f.askAgain(QString::fromLatin1(query));
        ASSERT_TRUE(r.waitPlays(from + 2));
        r.settle();
        r.expectSent(Side::Operator, from, {said({query}, me)});
        EXPECT_EQ(r.texts(Side::Station, from), given) << query; // the same exchange, whole
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.logRecord.repeatsAsked, 2) << query;
        EXPECT_EQ(f.logRecord.repeatsAskedOf, call);
    }
}

TEST(LoggerKeys, TheMessagesGoOutAsWrittenAndTheStationAnswersAsOnTheAir) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    {
        const auto lock = f.lockForTests();
        f.ownStation.myCall = QStringLiteral("RA3XYZ");
    }
    const QString call = r.callStation();
    const qso::Voice me = r.operatorVoice();
    std::size_t from = r.plays().size();
    f.sendMyCall(); // F4: the station calls again
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    r.expectSent(Side::Operator, from, {said({"RA3XYZ"}, me)});
    r.expectSent(Side::Station, from, {said({call}, r.stationVoice())});
    from = r.plays().size();
    f.sendQsoB4(); // F6 and F3: nothing in answer
    f.sendTu();
    r.settle();
    r.expectSent(Side::Operator, from, {said({"QSO B4"}, me), said({" TU"}, me)});
    EXPECT_TRUE(r.texts(Side::Station, from).isEmpty());
    // F2 before any call: the station heard no call of its own, and says so.
    from = r.plays().size();
    f.sendExchange();
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    r.expectSent(Side::Operator, from, {said({" 5NN TT1"}, me)});
    r.expectSent(Side::Station, from, {said({"DE " + call}, r.stationVoice())});
}

} // namespace
