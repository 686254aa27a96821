// Who the operator's call is meant for: the exact call, "?" patterns, close copies within
// ⌊(length − 1) / 2⌋ edits, and the order in which the callers it meets answer.

#include "pileup/call_match.h"

#include <gtest/gtest.h>

using namespace pileup;

namespace {

struct Case {
    const char* copy;
    const char* call;
    bool meant;
    MatchKind kind;
    int score;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.copy << "\" for " << c.call;
}

class MatchCall : public ::testing::TestWithParam<Case> {};

TEST_P(MatchCall, TellsWhetherAndHowTheCopyIsMeantForTheCall) {
    const Case& c = GetParam();
    const std::optional<Match> m = matchCall(QString::fromLatin1(c.copy), QString::fromLatin1(c.call));
    ASSERT_EQ(m.has_value(), c.meant);
    if (!m) return;
    EXPECT_EQ(m->kind, c.kind);
    EXPECT_EQ(m->score, c.score);
}

const Case kCases[] = {
    // The exact call.
    {"UA3ABC", "UA3ABC", true, MatchKind::Exact, 0},
    {"DL/UA3ABC", "DL/UA3ABC", true, MatchKind::Exact, 0},
    // "?" for a run of characters: at the end, the start, both, the middle, standing for none.
    {"UA3?", "UA3ABC", true, MatchKind::Pattern, 3},
    {"?3AB", "UA3AB", true, MatchKind::Pattern, 2},
    {"?AB", "UA3AB", true, MatchKind::Pattern, 3},
    {"?AB", "UA3ABC", false, MatchKind::Pattern, 0},
    {"?3A?", "UA3ABC", true, MatchKind::Pattern, 4},
    {"UA?BC", "UA3ABC", true, MatchKind::Pattern, 2},
    {"UA3ABC?", "UA3ABC", true, MatchKind::Pattern, 0},
    {"?", "K1A", true, MatchKind::Pattern, 3},
    {"UA3?", "UA4ABC", false, MatchKind::Pattern, 0},
    {"?3AB", "UA3ABC", false, MatchKind::Pattern, 0},
    {"U?A?B", "UA3AB", true, MatchKind::Pattern, 2}, // the first "?" takes none, the second "3"
    {"A?A?A", "AXAYA", true, MatchKind::Pattern, 2},
    {"A?A?A", "AXAYB", false, MatchKind::Pattern, 0},
    {"?A?A?", "BBBBB", false, MatchKind::Pattern, 0},
    // Close copies: a character changed, dropped, added; the bound grows with the call.
    {"UA3ABD", "UA3ABC", true, MatchKind::Close, 1},
    {"UA3AB", "UA3ABC", true, MatchKind::Close, 1},
    {"UA3AXBC", "UA3ABC", true, MatchKind::Close, 1},
    {"UA3XYC", "UA3ABC", true, MatchKind::Close, 2},  // six characters: two may be wrong
    {"UA3XYZ", "UA3ABC", false, MatchKind::Close, 0}, // three are too many
    {"3ABC", "UA3ABC", true, MatchKind::Close, 2},    // the prefix missed, no "?"
    {"K1B", "K1A", true, MatchKind::Close, 1},        // three characters: one
    {"K2B", "K1A", false, MatchKind::Close, 0},
    {"K1", "K1A", true, MatchKind::Close, 1},
    {"E7", "E7X", true, MatchKind::Close, 1},
    {"AB", "AC", false, MatchKind::Close, 0}, // two characters: none may be wrong
    {"A", "A", true, MatchKind::Exact, 0},
    {"AU3ABC", "UA3ABC", true, MatchKind::Close, 2}, // a swap is two edits
    {"RA3ABCDEFGH", "UA3ABC", false, MatchKind::Close, 0},
    // Compared as written, as the dialogue compares the field with the call.
    {"ua3abc", "UA3ABC", false, MatchKind::Close, 0},
    // An empty copy is meant for nobody; so is anything for an empty call.
    {"", "UA3ABC", false, MatchKind::Exact, 0},
    {"?", "", false, MatchKind::Exact, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatchCall, ::testing::ValuesIn(kCases));

TEST(CloseBound, IsHalfOfTheCallLessOneRoundedDown) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1},
                                         {5, 2}, {6, 2}, {7, 3}, {12, 5}};
    for (auto [length, bound] : cases)
        EXPECT_EQ(closeBound(length), bound) << length;
}

TEST(EditDistance, CountsInsertsDeletesAndChangesAndCutsOffAtTheLimit) {
    struct D {
        const char *a, *b;
        int d;
    };
    const D cases[] = {{"", "", 0},
                       {"", "ABC", 3},
                       {"KITTEN", "SITTING", 3},
                       {"UA3ABC", "UA3ABC", 0},
                       {"UA3ABC", "AU3ABC", 2},
                       {"R7AB", "RK7AB", 1},
                       {"ABCDEF", "FEDCBA", 6}};
    for (const D& c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(editDistance(a, b), c.d) << c.a << " " << c.b;
        EXPECT_EQ(editDistance(b, a), c.d) << c.b << " " << c.a;
        for (int limit = 0; limit <= 7; ++limit)
            EXPECT_EQ(editDistance(a, b, limit), std::min(c.d, limit + 1))
                << c.a << " " << c.b << " " << limit;
    }
    // Texts longer than the rows kept on the stack.
    const QString longA = QString(100, u'A'), longB = QString(98, u'A') + QStringLiteral("BB");
    EXPECT_EQ(editDistance(longA, longB), 2);
    EXPECT_EQ(editDistance(longA, longA.left(30)), 70);
}

std::vector<QString> pile(std::initializer_list<const char*> calls) {
    std::vector<QString> out;
    for (const char* c : calls)
        out.push_back(QString::fromLatin1(c));
    return out;
}

std::vector<int> order(const std::vector<Match>& ranked) {
    std::vector<int> out;
    for (const Match& m : ranked)
        out.push_back(m.index);
    return out;
}

TEST(RankMatches, PutsTheExactCallFirstThenCloseCopiesByDistanceThenPatterns) {
    const std::vector<QString> calls = pile({"UA3XYC", "UA3ABD", "UA3ABC", "DL1ABC", "UA3AB"});
    const std::vector<Match> r = rankMatches(u"UA3ABC", calls);
    // UA3ABC exact; UA3ABD and UA3AB one edit, in the pile's order; UA3XYC two; DL1ABC, three
    // edits away, is not met.
    EXPECT_EQ(order(r), (std::vector<int>{2, 1, 4, 0}));
    EXPECT_EQ(r.front().kind, MatchKind::Exact);
    EXPECT_EQ(r.back(), (Match{0, MatchKind::Close, 2}));
}

TEST(RankMatches, OrdersPatternFitsByHowLittleTheMarksStandFor) {
    const std::vector<QString> calls = pile({"UA3ABCD", "RA3AB", "UA3AB", "UA3ABC", "DL1AB"});
    // "?3AB?": RA3AB and UA3AB leave two to the marks, UA3ABC three, UA3ABCD four; DL1AB does not fit.
    EXPECT_EQ(order(rankMatches(u"?3AB?", calls)), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(rankMatches(u"?XYZ", calls).empty());
}

TEST(OnlyClose, NamesTheOneCallMetCloselyAndNoneWhenSeveralOrOnlyPatterns) {
    const std::vector<QString> calls = pile({"UA3ABC", "DL1XYZ", "UA3ABD", "K1A"});
    EXPECT_EQ(onlyClose(rankMatches(u"DL1XYS", calls)), 1);            // one near miss
    EXPECT_EQ(onlyClose(rankMatches(u"UA3ABX", calls)), std::nullopt); // two calls one edit away
    EXPECT_EQ(onlyClose(rankMatches(u"UA3AB?", calls)), std::nullopt); // patterns only
    EXPECT_EQ(onlyClose(rankMatches(u"K1A", calls)), 3);
    EXPECT_EQ(onlyClose(rankMatches(u"W9ZZ", calls)), std::nullopt);
}

} // namespace
