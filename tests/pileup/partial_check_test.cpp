// "Проверка по базе": the calls that hold what is typed, those beginning with it first, a "?" for
// any character, nothing for less than two characters.

#include "pileup/partial_check.h"

#include <gtest/gtest.h>

namespace {

TEST(PartialCheck, ListsTheCallsHoldingWhatIsTyped) {
    pileup::PartialCheck check;
    check.setCalls({"UA3ABC", "RA3AB", "ua3abc", "DL1ABC", "K1AB", "UA9ABD", " RW3ABC ", "F5XYZ"});
    EXPECT_EQ(check.size(), 7) << "each call once, in upper case";
    struct Case {
        const char* typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"A", {}},                               // one character: nothing yet
        {"ABC", {"UA3ABC", "DL1ABC", "RW3ABC"}}, // inside the call
        {"UA", {"UA3ABC", "UA9ABD"}},            // at its start
        {"3AB", {"UA3ABC", "RA3AB", "RW3ABC"}},  // in the file's order
        {"AB", {"UA3ABC", "RA3AB", "DL1ABC", "K1AB", "UA9ABD", "RW3ABC"}},
        {"RA", {"RA3AB"}},
        {"A3A", {"UA3ABC", "RA3AB"}},
        {"ua?ab", {"UA3ABC", "UA9ABD"}}, // "?" any one character
        {"XYZW", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check.matches(QString::fromLatin1(c.typed)), c.shown) << c.typed;
    // Beginning ones before the others, and no more than asked for.
    check.setCalls({"XK1AB", "K1ABC", "YK1AB", "K1ABD"});
    EXPECT_EQ(check.matches("K1AB"), QStringList({"K1ABC", "K1ABD", "XK1AB", "YK1AB"}));
    EXPECT_EQ(check.matches("K1AB", 3), QStringList({"K1ABC", "K1ABD", "XK1AB"}));
}

} // namespace
