// The world's contests' stations: the super-check-partial file's calls with the zones the
// country file gives them, in the continents' shares; and WAG's German calls with their DOK.

#include "pileup/world_calls.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace pileup;

namespace {

constexpr char countries[] = R"(European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:
    R,U;
Asiatic Russia:           17:  30:  AS:   55.88:   -84.08:    -7.0:  UA9:
    R9,UA9,UA0(19)[32],=UA9XYZ(18)[31];
Germany:                  14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:
    DL;
United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:
    K,W,W6(3)[6];
)";

constexpr char scp[] = "# a header\n"
                       "DL1ABC\nDL2ABC\nDL3ABC\nUA3AAA\nUA3BBB\nUA3CCC\n" // six in Europe
                       "W1AW\nW6ABC\n"                                    // two in North America
                       "UA9XYZ\nUA0ABC\nUA9AAA\nUA9BBB\n"                 // four in Asia
                       "DL1ABC/MM\n"                                      // at sea: no country
                       "ZZ9ZZ\n";                                         // no country the file knows

QHash<QString, int> countsOf(const QStringList& records) {
    QHash<QString, int> n;
    for (const QString& r : records)
        ++n[r];
    return n;
}

} // namespace

TEST(WorldCalls, ZonesAreTheCountryFilesWithItsExceptionsAndOverrides) {
    const score::CountryFile cty = score::CountryFile::parse(QByteArray(countries));
    const RealCalls calls = RealCalls::parse(QByteArray(scp));
    // Shares in which every call of the file is in the list once.
    const ContinentWeight once[] = {{"EU", 50}, {"NA", 17}, {"AS", 33}};
    const QStringList cq = worldRecords(calls, cty, WorldRecord::CqZone, once);
    ASSERT_EQ(cq.size(), 12);
    EXPECT_TRUE(cq.contains("UA9XYZ;18")); // the call's own zone
    EXPECT_TRUE(cq.contains("W6ABC;3"));   // the prefix's zone
    EXPECT_TRUE(cq.contains("W1AW;5"));    // the country's
    EXPECT_TRUE(cq.contains("UA0ABC;19"));
    EXPECT_TRUE(cq.contains("DL1ABC;14"));
    const QStringList itu = worldRecords(calls, cty, WorldRecord::ItuZone, once);
    EXPECT_TRUE(itu.contains("UA9XYZ;31"));
    EXPECT_TRUE(itu.contains("W6ABC;6"));
    EXPECT_TRUE(itu.contains("UA3AAA;29"));
    const QStringList bare = worldRecords(calls, cty, WorldRecord::Call, once);
    EXPECT_TRUE(bare.contains("UA9XYZ"));
    for (const QStringList* list : {&cq, &itu, &bare})
        for (const QString& r : *list) {
            EXPECT_FALSE(r.startsWith("ZZ9ZZ")) << r.toStdString();
            EXPECT_FALSE(r.contains("/MM")) << r.toStdString();
        }
}

TEST(WorldCalls, EachContinentHasItsShareOfTheList) {
    const score::CountryFile cty = score::CountryFile::parse(QByteArray(countries));
    const RealCalls calls = RealCalls::parse(QByteArray(scp));
    // Europe 60 %: its six calls once each in a list of ten; North America 20 %: its two calls
    // once each; Asia 20 %: two of its four, spread over them.
    const ContinentWeight weights[] = {{"EU", 60}, {"NA", 20}, {"AS", 20}};
    const QStringList list = worldRecords(calls, cty, WorldRecord::Call, weights);
    ASSERT_EQ(list.size(), 10);
    const QHash<QString, int> n = countsOf(list);
    for (const char* eu : {"DL1ABC", "DL2ABC", "DL3ABC", "UA3AAA", "UA3BBB", "UA3CCC", "W1AW", "W6ABC"})
        EXPECT_EQ(n.value(eu), 1) << eu;
    EXPECT_EQ(n.value("UA9XYZ") + n.value("UA0ABC") + n.value("UA9AAA") + n.value("UA9BBB"), 2);
    // A continent of few calls is repeated to its share: North America at 50 % is 6 of 12.
    const ContinentWeight heavy[] = {{"EU", 50}, {"NA", 50}};
    const QHash<QString, int> m = countsOf(worldRecords(calls, cty, WorldRecord::Call, heavy));
    EXPECT_EQ(m.value("W1AW"), 3);
    EXPECT_EQ(m.value("W6ABC"), 3);
    EXPECT_EQ(m.value("UA9XYZ"), 0); // Asia has no weight here
}

TEST(WorldCalls, TheEuropeanEarWeighsEuropeMostThenNorthAmericaAndAsia) {
    int total = 0;
    for (const ContinentWeight& w : europeanEar)
        total += w.percent;
    EXPECT_EQ(total, 100);
    EXPECT_STREQ(europeanEar[0].continent, "EU");
    EXPECT_GT(europeanEar[0].percent, europeanEar[1].percent);
}

TEST(WagCalls, CallsWithTheirDokAndNmForANonMember) {
    const QByteArray text = "#\n# DOK database file\n#\n"
                            "DA0A,N11\n"
                            "DA0RC,DARC\n"
                            "DA0DOM,\n"
                            "dl1abc,b06\n"
                            "DL9XX,70DARC\n"   // a DOK led by digits: not sent in WAG
                            "DL/BAD,X01\n"     // no call
                            "DL8ABC , F69 \n"; // blanks around the fields
    EXPECT_EQ(wagRecords(text),
              (QStringList{"DA0A;N11", "DA0RC;DARC", "DA0DOM;NM", "DL1ABC;B06", "DL/BAD;X01", "DL8ABC;F69"}));
}
