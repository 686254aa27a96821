// The calls heard in contests (MASTER.SCP): read from a small file with every shape the reader
// meets, filtered into the warm-up's three lists through the country file; and, where the
// package is installed, the real file.

#include "pileup/real_calls.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pileup;

namespace {

QStringList list(std::initializer_list<const char*> calls) {
    QStringList out;
    for (const char* c : calls)
        out << QString::fromLatin1(c);
    return out;
}

const score::CountryFile& fixtureCountries() {
    static const score::CountryFile f =
        score::CountryFile::load(QStringLiteral("tests/score/cty_fixture.dat"));
    return f;
}

TEST(RealCalls, ReadsOneCallALineInUpperCaseSkippingTheHeaderBlanksDoublesAndForeignCharacters) {
    const RealCalls r = RealCalls::load(QStringLiteral("tests/pileup/master_fixture.scp"));
    ASSERT_TRUE(r.available());
    EXPECT_EQ(r.all(), list({"DL1ABC", "UA3ABC", "R9XAB", "UA9AAA", "UA2FM", "JA1XYZ", "W1AW/KH6", "K1ABC",
                             "4U1ITU", "W1AW/MM", "R0POL"}));
}

TEST(RealCalls, FiltersRussiaAndEuropeByTheCountryFileAndKeepsEveryCallForTheWorld) {
    ASSERT_FALSE(fixtureCountries().empty());
    const RealCalls r = RealCalls::load(QStringLiteral("tests/pileup/master_fixture.scp"));
    // Russia: its three entities, Asiatic Russia and an exact call of it included.
    EXPECT_EQ(r.area(Area::Russia, fixtureCountries()),
              list({"UA3ABC", "R9XAB", "UA9AAA", "UA2FM", "R0POL"}));
    // Europe: the continent "EU" (R9X is counted in European Russia by its own entry);
    // W1AW/KH6 is in Oceania by its entry's override.
    EXPECT_EQ(r.area(Area::Europe, fixtureCountries()), list({"DL1ABC", "UA3ABC", "R9XAB", "UA2FM"}));
    // The world: every call, those of no known country too.
    EXPECT_EQ(r.area(Area::World, fixtureCountries()), r.all());
    // Without a country file only the world has calls.
    EXPECT_TRUE(r.area(Area::Europe, score::CountryFile()).isEmpty());
    EXPECT_EQ(r.area(Area::World, score::CountryFile()), r.all());
}

TEST(RealCalls, IsNotAvailableWithoutTheFileOrWithOnlyAHeader) {
    EXPECT_FALSE(RealCalls::load(QStringLiteral("tests/pileup/no_such_file.scp")).available());
    EXPECT_FALSE(RealCalls::parse("# Release 1\n#\n\n").available());
    EXPECT_FALSE(RealCalls::parse("").available());
    EXPECT_TRUE(RealCalls::parse("K1A").available());
}

TEST(RealCalls, TheInstalledFileGivesRussiaEuropeAndTheWorld) {
    if (!QFile::exists(QString::fromLatin1(installedMasterScp)) ||
        !QFile::exists(QString::fromLatin1(score::installedCountryFile)))
        GTEST_SKIP() << "hamradio-files is not installed";
    const RealCalls r = RealCalls::load();
    const score::CountryFile countries = score::CountryFile::load();
    ASSERT_TRUE(r.available());
    EXPECT_GT(r.all().size(), 50000);
    const QStringList russia = r.area(Area::Russia, countries);
    const QStringList europe = r.area(Area::Europe, countries);
    // A few thousand Russian calls, a large share of the file in Europe.
    EXPECT_GT(russia.size(), 1000);
    EXPECT_LT(russia.size(), r.all().size() / 5);
    EXPECT_GT(europe.size(), russia.size());
    EXPECT_LT(europe.size(), r.all().size());
    for (const QString& c : russia)
        ASSERT_TRUE(c.startsWith(u'R') || c.startsWith(u'U')) << c.toStdString();
    // Calls of the package's release, of each kind; a later release may drop some, so each
    // group needs one of its calls in the file.
    auto check = [&](std::initializer_list<const char*> calls, bool inRussia, bool inEurope) {
        int present = 0;
        for (const char* c : calls) {
            const QString call = QString::fromLatin1(c);
            if (!r.all().contains(call)) continue;
            ++present;
            EXPECT_EQ(russia.contains(call), inRussia) << c;
            EXPECT_EQ(europe.contains(call), inEurope) << c;
        }
        EXPECT_GT(present, 0) << *calls.begin();
    };
    check({"RA3AV", "RU1A", "UA2FZ"}, true, true);    // European Russia, Kaliningrad
    check({"RA0A", "RA0AAC", "RA0ACM"}, true, false); // Asiatic Russia
    check({"DJ7WW", "SP9XCN", "G4BUO", "F6BEE", "OH2BH"}, false, true);
    check({"N1MM", "W1AW", "JA1BRK", "ZL3IO", "PY2NY", "K1AR", "VK2IA"}, false, false);
}

} // namespace
