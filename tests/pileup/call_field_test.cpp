// The callsign field's filter: "?" joins the characters it takes only with pile-ups on.

#include "pileup/call_field.h"

#include <gtest/gtest.h>

using namespace pileup;

namespace {

// Character 8 is the backspace, which has to pass the filter like the characters of a call.
const QString described = QString(QChar(8)) + QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/");

TEST(CallField, TakesTheQuestionMarkOnlyWithPileUpsOn) {
    EXPECT_EQ(callFieldChars(described, false), described);
    EXPECT_EQ(callFieldChars(described, true), described + u'?');
    // Adding the mark to a set that already has it must not double it.
    EXPECT_EQ(callFieldChars(callFieldChars(described, true), true).count(u'?'), 1);
    struct C {
        char16_t typed;
        bool discardedOff, discardedOn;
    };
    // Each row gives the key, then whether it is discarded with pile-ups off and on; only "?"
    // differs between the two. The small "a" passes although the set lists capitals only, while
    // Enter (13) is discarded.
    const C cases[] = {{u'?', true, false},  {u'a', false, false}, {u'Z', false, false}, {u'7', false, false},
                       {u'/', false, false}, {8, false, false},    {u'-', true, true},   {u'.', true, true},
                       {u' ', true, true},   {u'Я', true, true},   {u'=', true, true},   {13, true, true}};
    for (const C& c : cases) {
        EXPECT_EQ(callFieldDiscards(QChar(c.typed), described, false), c.discardedOff) << int(c.typed);
        EXPECT_EQ(callFieldDiscards(QChar(c.typed), described, true), c.discardedOn) << int(c.typed);
    }
}

} // namespace
