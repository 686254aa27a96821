// Russian regions: the federal district and continent of a region code, the region of a call.

#include "score/russia.h"

#include <gtest/gtest.h>

using namespace score;

namespace {

// The last pair checks that case doesn't matter: PK and pk give the same district.
TEST(Russia, GivesTheFederalDistrictOfARegion) {
    const struct {
        const char* code;
        FederalDistrict fd;
    } cases[] = {
        {"MA", FederalDistrict::Central},        {"BO", FederalDistrict::Central},
        {"SP", FederalDistrict::NorthWestern},   {"KA", FederalDistrict::NorthWestern},
        {"KO", FederalDistrict::NorthWestern},   {"NN", FederalDistrict::Volga},
        {"PM", FederalDistrict::Volga},          {"BA", FederalDistrict::Volga},
        {"OB", FederalDistrict::Volga},          {"VG", FederalDistrict::Southern},
        {"KR", FederalDistrict::Southern},       {"DA", FederalDistrict::NorthCaucasian},
        {"ST", FederalDistrict::NorthCaucasian}, {"SV", FederalDistrict::Ural},
        {"YN", FederalDistrict::Ural},           {"NS", FederalDistrict::Siberian},
        {"KK", FederalDistrict::Siberian},       {"IR", FederalDistrict::Siberian},
        {"BU", FederalDistrict::FarEastern},     {"CT", FederalDistrict::FarEastern},
        {"PK", FederalDistrict::FarEastern},     {"pk", FederalDistrict::FarEastern},
    };
    for (const auto& c : cases) {
        // This has to be an ASSERT, since the next line dereferences the result and an empty
        // optional has no value to read.
        ASSERT_TRUE(federalDistrict(QString::fromLatin1(c.code))) << c.code;
        EXPECT_EQ(*federalDistrict(QString::fromLatin1(c.code)), c.fd) << c.code;
    }
    // An empty text, an unknown pair and codes of one or three letters all give no district rather
    // than a nearest match: MAA is not read as MA.
    for (const char* bad : {"", "XX", "M", "MAA"})
        EXPECT_FALSE(federalDistrict(QString::fromLatin1(bad))) << bad;
}

// Only the presence of each code is checked here, in both lookups, so that a region added to one
// and forgotten in the other shows up. The values themselves are sampled in the tests around this
// one.
TEST(Russia, KnowsEveryRegionTheCallbooksUse) {
    // The region codes of the R-DX-C and RDA callbooks.
    const char* codes[] = {"SP", "LO", "KL", "AR", "NO", "VO", "MU", "NV", "PS", "KA", "MA", "MO", "OR", "LP",
                           "TV", "SM", "YR", "KS", "TL", "VR", "TB", "RA", "NN", "IV", "VL", "KU", "KG", "BR",
                           "BO", "VG", "SR", "PE", "SA", "UL", "KI", "TA", "MR", "MD", "UD", "CU", "KR", "KC",
                           "ST", "KM", "SO", "RO", "CN", "IN", "AO", "DA", "KB", "AD", "CB", "SV", "PM", "TO",
                           "HM", "YN", "TN", "OM", "NS", "KN", "OB", "KE", "BA", "KO", "AL", "GA", "KK", "HA",
                           "EA", "SL", "MG", "AM", "CK", "PK", "BU", "YA", "IR", "CT", "HK", "TU", "KT"};
    for (const char* c : codes) {
        // EXPECT lets the loop go on, so one run lists every code that is absent.
        EXPECT_TRUE(federalDistrict(QString::fromLatin1(c))) << c;
        EXPECT_TRUE(regionContinent(QString::fromLatin1(c))) << c;
    }
}

// The continent can't be derived from the federal district. PM, BA and OB are all in the Volga
// district, yet PM is in Europe and the other two in Asia.
TEST(Russia, PutsRegionsOnTheContinentTheCountryFileGivesThem) {
    for (const char* eu : {"MA", "SP", "KA", "KR", "TA", "PM", "KO"})
        EXPECT_EQ(regionContinent(QString::fromLatin1(eu)), QStringLiteral("EU")) << eu;
    for (const char* as : {"SV", "CB", "NS", "BA", "OB", "KK", "PK", "KT"})
        EXPECT_EQ(regionContinent(QString::fromLatin1(as)), QStringLiteral("AS")) << as;
}

// The digit and the first letter after it decide together: UA3TCF gives 3 and T, hence NN, while
// the X of RX9XA means KO. A digit after the slash replaces the call's own, so RV9XX/3 is read as
// 3 and X and gives KG; /M changes nothing. A call with no digit (RAEM), or with no letter after
// it (UA9, UA39), has no region.
TEST(Russia, TellsTheRegionOfACallByAreaAndLetter) {
    const struct {
        const char* call;
        const char* region; // "" for none
    } cases[] = {
        {"UA3TCF", "NN"}, {"RA3AB", "MA"},  {"R3TB/M", "NN"},  {"RW5DX", "MO"},   {"UA2FM", "KA"},
        {"RK2KAA", "KA"}, {"UA1ANA", "SP"}, {"UA1ZZ", "MU"},   {"RA4HL", "SA"},   {"RA4AB", "VG"},
        {"R7AA", "KR"},   {"UA6LV", "RO"},  {"UA9CDE", "SV"},  {"RX9XA", "KO"},   {"UA8FA", "PM"},
        {"RA0FF", "SL"},  {"UA0LM", "PK"},  {"RV9XX/3", "KG"}, {"R9XAU/6", "KB"}, {"UA9", ""},
        {"U3", ""},       {"RAEM", ""},     {"UA39", ""},      {"", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> got = regionOfCall(QString::fromLatin1(c.call));
        // An empty expected text stands for no region. The answer has to be an empty optional
        // then, and the message shows what came instead.
        if (!*c.region)
            EXPECT_FALSE(got) << c.call << " → " << got.value_or(QString()).toStdString();
        else
            EXPECT_EQ(got.value_or(QString()), QString::fromLatin1(c.region)) << c.call;
    }
}

} // namespace
