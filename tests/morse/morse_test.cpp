// The Morse table and the timing of a text in dots.

#include "morse/morse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(MorseTable, HoldsFortyTwoCharactersEachWithAPatternOfItsOwn) {
    ASSERT_EQ(std::strlen(morse::mix), 42u);
    std::set<std::string> patterns;
    for (int k = 0; k < 42; ++k) {
        EXPECT_EQ(morse::tableIndex(static_cast<unsigned char>(morse::mix[k])), k) << morse::mix[k];
        const std::string p = morse::codeMix[k];
        EXPECT_FALSE(p.empty()) << morse::mix[k];
        EXPECT_EQ(p.find_first_not_of(".-"), std::string::npos) << p;
        patterns.insert(p);
    }
    EXPECT_EQ(patterns.size(), 42u) << "two characters share a pattern";
}

TEST(MorseTable, KnowsNoOtherCharacterAndFoldsNoCase) {
    for (char16_t c : {u'a', u'z', u' ', u'-', u'+', u'\0', u'Ё', u'Ф', u'ё'})
        EXPECT_EQ(morse::tableIndex(c), -1) << static_cast<int>(c);
    EXPECT_STREQ(morse::codeMix[morse::tableIndex(u'?')], "..--..");
    EXPECT_STREQ(morse::codeMix[morse::tableIndex(u'0')], "-----");
}

struct Timed {
    const char* text;
    std::int64_t dots;
};

TEST(MorseTiming, ATextTakesItsElementsAndGapsInDots) {
    // PARIS is the word of 50 dots with the word gap after it; without it, 43. A blank at the
    // end is sent as the gap it is; one at the start waits for nothing.
    const Timed cases[] = {
        {"PARIS", 43},      {"PARIS PARIS", 50 + 43}, {"E", 1}, {"T", 3},   {"EE", 1 + 3 + 1},
        {"E E", 1 + 7 + 1}, {"E  E", 1 + 7 + 1},      {"", 0},  {"e#E", 1}, {" E ", 1 + 7}};
    for (const Timed& c : cases)
        EXPECT_EQ(morse::lengthInDots(c.text), c.dots) << '"' << c.text << '"';
}

} // namespace
