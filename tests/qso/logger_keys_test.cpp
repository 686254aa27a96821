// The contest loggers' layout in the dialogue: Enter alone works a whole contact (CQ, his call
// and the exchange, TU and the log), the exchange follows a call whether the copy is right or
// not, Alt+W wipes the copy, PgUp and PgDn move the operator's own speed.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

void useLoggerKeys(mainForm& f) {
    f.chooseKeySet(input::KeySet(input::KeySetId::Logger));
}

TEST(LoggerKeys, EnterAloneWorksAWholeContact) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    f.enterSends(); // the callsign field empty: CQ
    ASSERT_TRUE(r.waitPlays(2)) << "no station answered the CQ";
    const QString call = r.rxCall();
    const qso::Voice me = r.operatorVoice();
    r.setText(Focus::Call, call);
    f.enterSends(); // a call typed: the call and the exchange
    ASSERT_TRUE(r.waitPlays(2 + call.size() + 2));
    r.settle();
    EXPECT_EQ(r.focus(), Focus::Box3);
    QString number;
    {
        std::lock_guard lock(f.mtx);
        EXPECT_TRUE(f.qsoErr);
        number = f.rxNum_1_Str;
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
    std::lock_guard lock(f.mtx);
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells[2], call);
    EXPECT_EQ(f.txNum_1, 2);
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
        std::lock_guard lock(f.mtx);
        EXPECT_FALSE(f.callErr);
        EXPECT_FALSE(f.qsoErr);
    }
}

TEST(LoggerKeys, WipeEmptiesTheCopyAndOwnSpeedMovesByTwo) {
    ContactRig r(2);
    mainForm& f = r.f();
    useLoggerKeys(f);
    r.setText(Focus::Call, QStringLiteral("UA3ABC"));
    r.setText(Focus::Box3, QStringLiteral("123"));
    f.wipeFields();
    {
        std::lock_guard lock(f.mtx);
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

} // namespace
