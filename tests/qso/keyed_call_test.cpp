// The call keyed by hand: the station hears the call the decoder typed into the callsign field,
// exactly as if the program had keyed it. A right call is followed by the operator's exchange
// alone (the program never keys the call again) and the station gives its exchange; a wrong
// character is a wrong call, answered "DE …". The contact then goes on and is logged as usual.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

TEST(KeyedCall, ARightCallIsFollowedByTheExchangeAloneAndTheContactIsLogged) {
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, call); // as the decoder typed it
    f.keyedCall();
    ASSERT_TRUE(r.waitPlays(from + 2)); // the exchange, and the station's reply
    r.settle();
    const qso::Voice me = r.operatorVoice();
    r.expectSent(Side::Operator, from, {said({" 5NN TT1"}, me)});
    QString number;
    {
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.ownSending.txCall, call);
        EXPECT_TRUE(f.logRecord.qsoErr);
        EXPECT_EQ(f.ownSending.firstCallSent, call);
        number = f.worked.item1;
    }
    EXPECT_EQ(r.focus(), Focus::Box3);
    r.setText(Focus::Box3, number);
    f._Enter(3);
    r.settle();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.listView.rows.size(), 1u);
    EXPECT_EQ(f.listView.rows[0].cells[2], call);
}

TEST(KeyedCall, AWrongCharacterIsAWrongCallInBothKeySets) {
    for (bool logger : {false, true}) {
        ContactRig r(2);
        mainForm& f = r.f();
        if (logger) f.chooseKeySet(contest::KeySet(contest::KeySetId::Logger));
        const QString call = r.callStation();
        // One dot more in the last character, as a hand may key it: E becomes I, T becomes N.
        QString copy = call;
        copy[copy.size() - 1] = copy.back() == 'I' ? QChar('S') : QChar('I');
        const std::size_t from = r.plays().size();
        r.setText(Focus::Call, copy);
        f.keyedCall();
        ASSERT_TRUE(r.waitPlays(from + (logger ? 2 : 1)));
        r.settle();
        const qso::Voice me = r.operatorVoice();
        if (logger)
            r.expectSent(Side::Operator, from, {said({" 5NN TT1"}, me)});
        else
            EXPECT_TRUE(r.texts(Side::Operator, from).isEmpty()) << "the call keyed again";
        r.expectSent(Side::Station, from, {said({"DE " + call}, r.stationVoice())});
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.ownSending.txCall, copy);
        EXPECT_FALSE(f.logRecord.callErr);
        EXPECT_FALSE(f.logRecord.qsoErr);
    }
}

TEST(KeyedCall, AnEmptyFieldSendsNothing) {
    ContactRig r(2);
    mainForm& f = r.f();
    r.callStation();
    const std::size_t from = r.plays().size();
    r.setText(Focus::Call, QString(""));
    f.keyedCall();
    r.settle();
    EXPECT_EQ(r.plays().size(), from);
}

} // namespace
