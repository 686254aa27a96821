// The world's contests scored by hand: a small log each, with its points, multipliers and total
// worked out from the sponsors' rules (docs/SCORING.md) for RA3XYZ, a European Russian station
// (CQ zone 16, ITU zone 29); and the WPX prefix of the rules' own examples.

#include "score_support.h"

#include "score/rules.h"
#include "score/wpx.h"

#include <gtest/gtest.h>

using namespace score;
using score_test::C;
using score_test::log;

namespace {

// A country file with what the logs need: a WAE-only entity (Sicily, in Italy), a call with
// zones of its own (=UA9XYZ), a prefix with other zones (W6), a call of one country that is
// in the other (=UA9ABC/6, European Russia) and Wake Island for a portable call.
constexpr char worldFile[] = R"(European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:
    R,U,=UA9ABC/6;
Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:
    R9,UA9,UA0(19)[32],=UA9XYZ(18)[31];
Germany:                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:
    DA,DJ,DK,DL;
Italy:                    15:  28:  EU:   42.82:   -12.58:    -1.0:  I:
    I;
Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:
    IT9;
United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:
    K,N,W,K6(3)[6],W6(3)[6];
Wake Island:              31:  65:  OC:   19.28:  -166.63:   -12.0:  KH9:
    KH9,NH9;
Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:
    JA;
Brazil:                   11:  15:  SA:  -10.00:    53.00:     3.0:  PY:
    PY;
)";

const CountryFile& world() {
    static const CountryFile f = CountryFile::parse(QByteArray(worldFile));
    return f;
}

const Settings ra3xyz{"RA3XYZ", {}, {}, {}};

int modeOf(const char* menu) {
    for (const contests::Contest& c : contests::all())
        if (contests::text(c.menu) == QLatin1String(menu)) return c.mode;
    return 0;
}

} // namespace

TEST(WorldRules, CqWwCountsZonesAndDxccAndWaeCountriesWithNoPointsAtHome) {
    const int mode = modeOf("CQ WW DX CW");
    const Log l = log({
        {"DL1ABC", "14"},                      // Europe, another country: 1; zone 14, Germany
        {"UA3AAA", "16"},                      // the own country: 0, its zone and country count all the same
        {"IT9XYZ", "15"},                      // Sicily, a WAE entity: 1; zone 15, Sicily
        {"I2ABC", "15"},                       // Italy, a country apart from Sicily: 1; Italy
        {"W6ABC", "3"},                        // the file's zone 3 for W6: 3; zone 3, USA
        {"UA9XYZ", "18"},                      // the call's own zone 18, Asia: 3; zone 18, Asiatic Russia
        {"DL1ABC", "14"},                      // a dupe: nothing
        {"JA1ABC", "25"},                      // 3; zone 25, Japan
        {"PY1ABC", "11", {}, false, {}, "12"}, // copied 12: 3 claimed, zone 12 and Brazil; not verified
    });
    const Score s = scoreLog(mode, l, ra3xyz, world());
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimedPoints, (std::vector<long long>{1, 0, 1, 1, 3, 3, 0, 3, 3}));
    // Claimed: 15 points; zones 14 16 15 3 18 25 12, countries DL UA IT9 I K UA9 JA PY: 15.
    EXPECT_EQ(s.claimed, (Totals{8, 1, 15, 15, 225}));
    EXPECT_EQ(s.claimedMultsByKind, (std::map<QString, int>{{"cqzone", 7}, {"country", 8}}));
    // Verified: without Brazil, 12 points and 13 multipliers.
    EXPECT_EQ(s.verified, (Totals{7, 1, 12, 13, 156}));
}

TEST(WorldRules, CqWpxCountsEachPrefixOnceAndAPointOnTheOwnContinent) {
    const int mode = modeOf("CQ WPX CW");
    const Log l = log({
        {"DL1ABC", "001", {}, true},    // 1; DL1
        {"UA3AAA", "002", {}, true},    // the own country, Europe: 1; UA3
        {"RV3ABC/1", "003", {}, true},  // portable in call area 1: 1; RV1
        {"W6ABC", "004", {}, true},     // 3; W6
        {"K6ABC/4", "005", {}, true},   // 3; K4
        {"DL1ABC", "006", {}, true},    // a dupe
        {"N8BJQ/KH9", "007", {}, true}, // from Wake Island, Oceania: 3; KH9
        {"DL2ABC", "008", {}, true},    // 1; DL2
        {"DJ1ABC/P", "009", {}, true},  // /P is no prefix: 1; DJ1
    });
    const Score s = scoreLog(mode, l, ra3xyz, world());
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimedPoints, (std::vector<long long>{1, 1, 1, 3, 3, 0, 3, 1, 1}));
    EXPECT_EQ(s.claimed, (Totals{8, 1, 14, 8, 112}));
    EXPECT_EQ(s.verified, s.claimed);
    EXPECT_EQ(s.claimedMultsByKind, (std::map<QString, int>{{"prefix", 8}}));
}

TEST(WorldRules, IaruHfScoresByTheZoneSentAndTheContinent) {
    const int mode = modeOf("IARU HF");
    const Log l = log({
        {"UA3AAA", "29"},   // the own ITU zone: 1
        {"DL1ABC", "28"},   // Europe, another zone: 3
        {"W6ABC", "6"},     // another continent: 5
        {"UA9XYZ", "31"},   // Asia: 5
        {"UA9ABC/6", "29"}, // in European Russia by the file, the own zone: 1
        {"UA3AAA", "29"},   // a dupe
        {"JA1ABC", "45"},   // 5
        {"I2ABC", "28"},    // 3, zone 28 again
    });
    const Score s = scoreLog(mode, l, ra3xyz, world());
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimedPoints, (std::vector<long long>{1, 3, 5, 5, 1, 0, 5, 3}));
    EXPECT_EQ(s.claimed, (Totals{7, 1, 23, 5, 115}));
    EXPECT_EQ(s.claimedMultsByKind, (std::map<QString, int>{{"ituzone", 5}}));
}

TEST(WorldRules, WagGivesThreePointsAndADistrictPerFirstLetter) {
    const int mode = modeOf("WAG");
    const Log l = log({
        {"DL1ABC", "B06"}, // district B
        {"DA0RC", "DARC"}, // a special DOK: its first letter, D
        {"DL2XYZ", "NM"},  // not a member: the points, no district
        {"DJ1AA", "B12"},  // B again
        {"DL1ABC", "B06"}, // a dupe
        {"DK0XX", "Z99"},  // Z
    });
    // No setting needed: a station outside Germany scores the same from anywhere.
    const Score s = scoreLog(mode, l, {}, CountryFile());
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimed, (Totals{5, 1, 15, 3, 45}));
    EXPECT_EQ(s.claimedMultsByKind, (std::map<QString, int>{{"district", 3}}));
}

TEST(WorldRules, TheZoneContestsWaitForACallTheCountryFileKnows) {
    for (const char* menu : {"CQ WW DX CW", "CQ WPX CW", "IARU HF"}) {
        SCOPED_TRACE(menu);
        const int mode = modeOf(menu);
        EXPECT_EQ(scoreLog(mode, {}, {}, world()).missing, Setting::Call);
        EXPECT_EQ(scoreLog(mode, {}, Settings{"ZZ9ZZZ", {}, {}, {}}, world()).missing, Setting::Call);
        EXPECT_TRUE(scoreLog(mode, {}, ra3xyz, world()).ready());
        EXPECT_TRUE(scoreLog(mode, {}, ra3xyz, CountryFile()).countryFileMissing);
    }
}

// The CQ WPX rules' examples of prefixes (section "Prefix multipliers"), and the trainer's
// own: a call area moved by "/digit", license and operating marks dropped.
TEST(WpxPrefix, TheRulesExamples) {
    const std::pair<const char*, const char*> cases[] = {
        {"N8BJQ", "N8"},       {"W8ABC", "W8"},
        {"WD8ABC", "WD8"},     {"HG1ABC", "HG1"},
        {"HG19ABC", "HG19"},   {"KC2XYZ", "KC2"},
        {"OE2ABC", "OE2"},     {"OE25ABC", "OE25"},
        {"LY1000X", "LY1000"}, {"N8BJQ/KH9", "KH9"},
        {"N8BJQ/NH9", "NH9"},  {"KH6XXX/W8", "W8"},
        {"KH6XXX/AD8", "AD8"}, {"PA/N8BJQ", "PA0"},
        {"N8BJQ/PA", "PA0"},   {"XEFTJW", "XE0"},
        {"K1TEO/8", "K8"},     {"RA3XYZ/1", "RA1"},
        {"N8BJQ/MM", "N8"},    {"N8BJQ/M", "N8"},
        {"N8BJQ/A", "N8"},     {"N8BJQ/E", "N8"},
        {"N8BJQ/J", "N8"},     {"N8BJQ/P", "N8"},
        {"RA3XYZ/QRP", "RA3"}, {"RA3XYZ/1/P", "RA1"},
        {"2E0ABC", "2E0"},     {"3DA0RU", "3DA0"},
        {"9A1A", "9A1"},       {"S57DX", "S57"},
        {"DL/RA3XYZ", "DL0"},  {"F/N8BJQ", "F0"},
        {"ra3xyz", "RA3"},     {"", ""},
    };
    for (const auto& [call, prefix] : cases)
        EXPECT_EQ(wpxPrefix(QString::fromLatin1(call)), QString::fromLatin1(prefix)) << call;
}
