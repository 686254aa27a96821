// The country of a callsign from the country file: exact calls before prefixes, the longest
// prefix wins, an entry's own zones and continent, portable calls, west longitude turned east.

#include "score_support.h"

#include <gtest/gtest.h>

using namespace score;
using score_test::fixtureCountries;

namespace {

struct Case {
    const char* call;
    const char* country; // "" for none
    int cqZone, ituZone;
    const char* continent;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.call;
}

class Lookup : public ::testing::TestWithParam<Case> {};

TEST_P(Lookup, GivesTheEntityWithItsEntrysOverrides) {
    const Case& c = GetParam();
    ASSERT_FALSE(fixtureCountries().empty());
    const std::optional<Country> got = fixtureCountries().lookup(QString::fromLatin1(c.call));
    if (!*c.country) {
        EXPECT_FALSE(got.has_value()) << got->name.toStdString();
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->name, QString::fromLatin1(c.country));
    EXPECT_EQ(got->cqZone, c.cqZone);
    EXPECT_EQ(got->ituZone, c.ituZone);
    EXPECT_EQ(got->continent, QString::fromLatin1(c.continent));
}

const Case cases[] = {
    {"DL1ABC", "Germany", 14, 28, "EU"},
    {"dl1abc", "Germany", 14, 28, "EU"},
    {"UA3TCF", "European Russia", 16, 29, "EU"}, // the one-letter prefix U
    {"UA9ABC", "Asiatic Russia", 17, 30, "AS"},  // UA9 is longer than U
    {"UA9XAB", "European Russia", 17, 20, "EU"}, // UA9X is longer still, with its own zones
    {"UA0ABC", "Asiatic Russia", 19, 33, "AS"},
    {"UA2FM", "Kaliningrad", 15, 29, "EU"},
    {"R0POL", "Asiatic Russia", 40, 75, "AS"},     // exact entry
    {"R0POL/P", "Asiatic Russia", 40, 75, "AS"},   // /P dropped, then the exact entry
    {"R0POLX", "Asiatic Russia", 19, 33, "AS"},    // not the exact call: prefix R0
    {"UA9ZZZ/6", "European Russia", 16, 29, "EU"}, // an exact portable call
    {"W1AW/KH6", "United States", 31, 61, "OC"},   // exact entry with a continent of its own
    {"W1AW", "United States", 5, 8, "NA"},
    {"UA3ABC/9", "Asiatic Russia", 17, 30, "AS"}, // moved to area 9
    {"DL/UA3ABC", "Germany", 14, 28, "EU"},       // the shorter part is the prefix
    {"UA3ABC/DL", "Germany", 14, 28, "EU"},
    {"DL1ABC/QRP", "Germany", 14, 28, "EU"},
    {"UA3ABC/MM", "", 0, 0, ""}, // at sea
    {"QQ1A", "", 0, 0, ""},
    {"", "", 0, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Fixture, Lookup, ::testing::ValuesIn(cases));

TEST(CountryFile, TurnsTheFilesWestLongitudeIntoEast) {
    const std::optional<Country> de = fixtureCountries().lookup(QStringLiteral("DL1ABC"));
    const std::optional<Country> us = fixtureCountries().lookup(QStringLiteral("K1ABC"));
    ASSERT_TRUE(de && us);
    EXPECT_DOUBLE_EQ(de->lon, 10.0);
    EXPECT_DOUBLE_EQ(us->lon, -91.67);
    EXPECT_DOUBLE_EQ(us->lat, 37.53);
    EXPECT_DOUBLE_EQ(us->utcOffset, 5.0);
}

TEST(CountryFile, GivesOneEntityIndexToAllEntriesOfAnEntity) {
    const CountryFile& f = fixtureCountries();
    EXPECT_EQ(f.entityCount(), 7);
    EXPECT_EQ(f.lookup(QStringLiteral("UA9XAB"))->entity, f.lookup(QStringLiteral("RA3AA"))->entity);
    EXPECT_NE(f.lookup(QStringLiteral("UA9ABC"))->entity, f.lookup(QStringLiteral("UA3ABC"))->entity);
}

TEST(CountryFile, IsEmptyWhenTheFileIsMissing) {
    EXPECT_TRUE(CountryFile::load(QStringLiteral("/nonexistent/cty.dat")).empty());
    EXPECT_FALSE(CountryFile::load(QStringLiteral("/nonexistent/cty.dat")).lookup(QStringLiteral("DL1A")));
}

// The file the trainer reads at run time (Debian's hamradio-files).
TEST(CountryFile, InstalledFileKnowsWellKnownCalls) {
    const CountryFile f = CountryFile::load();
    ASSERT_FALSE(f.empty()) << "install hamradio-files (" << installedCountryFile << ")";
    EXPECT_GT(f.entityCount(), 340);
    const struct {
        const char* call;
        const char* country;
        const char* continent;
    } calls[] = {
        {"DL1ABC", "Fed. Rep. of Germany", "EU"},
        {"W1AW", "United States of America", "NA"},
        {"JA1ABC", "Japan", "AS"},
        {"UA3ABC", "European Russia", "EU"},
        {"UA9ABC", "Asiatic Russia", "AS"},
        {"UA9FAB", "European Russia", "EU"},
        {"UA2FM", "Kaliningrad", "EU"},
        {"VK2ABC", "Australia", "OC"},
        {"PY1ABC", "Brazil", "SA"},
        {"G3ABC", "England", "EU"},
    };
    for (const auto& c : calls) {
        const std::optional<Country> got = f.lookup(QString::fromLatin1(c.call));
        ASSERT_TRUE(got.has_value()) << c.call;
        EXPECT_EQ(got->name, QString::fromLatin1(c.country)) << c.call;
        EXPECT_EQ(got->continent, QString::fromLatin1(c.continent)) << c.call;
    }
    // Germany lies east of Greenwich: the file's west-positive -10 comes out as +10.
    EXPECT_GT(f.lookup(QStringLiteral("DL1ABC"))->lon, 5.0);
    EXPECT_LT(f.lookup(QStringLiteral("W1AW"))->lon, -60.0);
}

// Every WAE-only entity of the installed file counts as a DXCC entity of the file, and every
// other entity as itself: a table that missed one, or named a prefix the file does not have,
// would leave a WAE-only entity counting as a country of its own.
TEST(CountryFile, InstalledFilesWaeOnlyEntitiesCountAsTheirDxccEntity) {
    const CountryFile f = CountryFile::load();
    ASSERT_FALSE(f.empty()) << "install hamradio-files (" << installedCountryFile << ")";
    int wae = 0;
    for (const Country& c : f.allEntities()) {
        if (!c.prefix.startsWith(QChar('*'))) {
            EXPECT_EQ(c.dxcc, c.entity) << c.name.toStdString();
            continue;
        }
        ++wae;
        ASSERT_GE(c.dxcc, 0) << c.name.toStdString();
        ASSERT_LT(c.dxcc, f.entityCount()) << c.name.toStdString();
        EXPECT_NE(c.dxcc, c.entity) << c.name.toStdString();
        EXPECT_FALSE(f.allEntities()[static_cast<std::size_t>(c.dxcc)].prefix.startsWith(QChar('*')))
            << c.name.toStdString();
    }
    EXPECT_GT(wae, 0);
    // Sicily stays an entity of its own, with its zones and continent, but counts as Italy.
    const std::optional<Country> sicily = f.lookup(QStringLiteral("IT9ABC"));
    ASSERT_TRUE(sicily);
    EXPECT_EQ(sicily->name, QStringLiteral("Sicily"));
    const struct {
        const char* wae;
        const char* dxcc;
    } same[] = {{"IT9ABC", "I2ABC"},  {"IG9ABC", "I2ABC"},  {"TA1ABC", "TA2ABC"},
                {"JW0BEA", "JW5ABC"}, {"2M0ZET", "GM3ABC"}, {"4U1VIC", "OE1ABC"}};
    for (const auto& s : same) {
        const std::optional<Country> a = f.lookup(QString::fromLatin1(s.wae));
        const std::optional<Country> b = f.lookup(QString::fromLatin1(s.dxcc));
        ASSERT_TRUE(a && b) << s.wae;
        EXPECT_EQ(a->dxcc, b->dxcc) << s.wae;
        EXPECT_EQ(b->dxcc, b->entity) << s.wae;
    }
}

struct Maritime {
    const char* call;
    bool atSea;
};

TEST(CountryFile, KnowsAMaritimeMobileByItsLastPart) {
    const Maritime cases[] = {{"UA3ABC/MM", true}, {"ua3abc/mm", true}, {"DL/UA3ABC/MM", true},
                              {"UA3ABC", false},   {"UA3ABC/M", false}, {"UA3ABC/AM", false},
                              {"MM0ABC", false},   {"UA3ABC/P", false}, {"", false}};
    for (const Maritime& m : cases)
        EXPECT_EQ(isMaritimeMobile(QString::fromLatin1(m.call)), m.atSea) << m.call;
}

} // namespace
