// Locator centres, great-circle distances on the 6371 km sphere, RAEM coordinates.

#include "score/geo.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace score;

namespace {

// Built from the same earthRadiusKm as the code under test, so expectations written with it follow
// a change of radius, while the literal kilometre figures below would then fail.
constexpr double kmPerDegree = earthRadiusKm * std::numbers::pi / 180.0; // 111.19 km

TEST(Locator, GivesTheCentreOfASquareAndOfASubsquare) {
    // A square is 2 degrees of longitude by 1 of latitude, a subsquare 5 by 2.5 minutes, longitude
    // coming first in each pair. For KO85, K is 10 and O is 14: 10 * 20 - 180 + 8 * 2 + 1 = 37 E,
    // and 14 * 10 - 90 + 5 + 0.5 = 55.5 N.
    const struct {
        const char* loc;
        double lat, lon;
    } cases[] = {
        {"KO85", 55.5, 37.0},
        {"ko85", 55.5, 37.0},
        {"AA00", -89.5, -179.0},
        {"RR99", 89.5, 179.0},
        {"JJ00", 0.5, 1.0},
        {"KO85MM", 55.0 + 12 * 2.5 / 60 + 1.25 / 60, 36.0 + 12 * 5.0 / 60 + 2.5 / 60},
        {"KO85AA", 55.0 + 1.25 / 60, 36.0 + 2.5 / 60},
        {"KO85XX", 56.0 - 1.25 / 60, 38.0 - 2.5 / 60},
        {"FN31PR", 41.0 + 17 * 2.5 / 60 + 1.25 / 60, -74.0 + 15 * 5.0 / 60 + 2.5 / 60}, // near New York
    };
    for (const auto& c : cases) {
        const std::optional<LatLon> p = locatorCentre(QString::fromLatin1(c.loc));
        ASSERT_TRUE(p) << c.loc;
        // The expected minutes are summed in an order of their own, so the last bits may differ
        // and exact equality would be too strict.
        EXPECT_NEAR(p->lat, c.lat, 1e-9) << c.loc;
        EXPECT_NEAR(p->lon, c.lon, 1e-9) << c.loc;
    }
}

TEST(Locator, RefusesWhatIsNoLocator) {
    // Lengths other than 4 and 6 come first, then a field letter past R in either place, a digit
    // for a letter and a letter for a digit, and last a subsquare letter past X in either place.
    for (const char* bad :
         {"", "KO8", "KO855", "KO85M", "KO85MMM", "SO85", "KS85", "K085", "KOA5", "KO85YA", "KO85AY"})
        EXPECT_FALSE(locatorCentre(QString::fromLatin1(bad))) << bad;
}

TEST(Distance, MatchesKnownGreatCircleFigures) {
    // One degree along a meridian, a quarter and a half of the Earth's circumference.
    EXPECT_NEAR(distanceKm({55, 37}, {56, 37}), 111.195, 0.001);
    EXPECT_NEAR(distanceKm({0, 0}, {90, 0}), 10007.543, 0.001);
    EXPECT_NEAR(distanceKm({0, 0}, {0, 90}), 10007.543, 0.001);
    EXPECT_NEAR(distanceKm({0, 0}, {0, 180}), 20015.087, 0.001);
    // Here a haversine term reaches its limit of 1; if rounding carried it past, an arcsine would
    // give NaN, which fails the comparison.
    EXPECT_NEAR(distanceKm({10, 20}, {-10, -160}), 20015.087, 0.001); // antipodes
    // Across the date line the short way: 2 degrees of the equator.
    EXPECT_NEAR(distanceKm({0, 179}, {0, -179}), 2 * kmPerDegree, 0.001);
    // London to Paris, the figure the haversine formula is usually shown with.
    EXPECT_NEAR(distanceKm({51.5074, -0.1278}, {48.8566, 2.3522}), 343.5, 0.5);
    // 2 degrees of longitude at 60 N: 111.195 km along the circle of latitude (half of the
    // equator's), a little less along the great circle.
    EXPECT_NEAR(distanceKm({60, 0}, {60, 2}), 111.191, 0.001);
    // Strictly less: measuring along the circle of latitude would give about 111.195 km and fail
    // here.
    EXPECT_LT(distanceKm({60, 0}, {60, 2}), 2 * kmPerDegree / 2);
    EXPECT_DOUBLE_EQ(distanceKm({55.5, 37}, {55.5, 37}), 0.0);
}

TEST(Coordinates, ReadsWholeDegreesWithTheirHemispheres) {
    const struct {
        const char* text;
        double lat, lon;
    } cases[] = {
        {"49N136E", 49, 136}, {"24S45W", -24, -45},  {"55N037E", 55, 37},
        {"0N0E", 0, 0},       {"90N180W", 90, -180}, {"52n1w", 52, -1},
        {"57N85O", 57, 85},   {"44n133o", 44, 133},  {"69N033O", 69, 33},
    };
    // Whole degrees are exact in a double, so plain equality will do. Leading zeros and small
    // letters are accepted, and O reads as east just like E.
    for (const auto& c : cases) {
        const std::optional<LatLon> p = parseCoordinates(QString::fromLatin1(c.text));
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->lat, c.lat) << c.text;
        EXPECT_EQ(p->lon, c.lon) << c.text;
    }
    // Each text breaks the form or the range: a missing number or letter, latitude above 90,
    // longitude above 180, the two halves swapped, or something left over at the end. The
    // longitude limit holds for O as well as for E.
    for (const char* bad : {"", "49136E", "N136E", "49N136", "91N10E", "10N181E", "49E136N", "49N136E1",
                            "123N1E", "57O85N", "57N85OE", "57N181O"})
        EXPECT_FALSE(parseCoordinates(QString::fromLatin1(bad))) << bad;
}

TEST(Coordinates, DifferenceIsThePlainDifferenceOfTheLongitudes) {
    // The two absolute differences are added and the longitude is not wrapped at the date line:
    // 175 E to 170 W counts 345, not 15. Swapping the ends gives the same sum.
    EXPECT_DOUBLE_EQ(coordinatesDifference({60, 175}, {65, -170}), 5 + 345);
    EXPECT_DOUBLE_EQ(coordinatesDifference({65, -170}, {60, 175}), 5 + 345);
    EXPECT_DOUBLE_EQ(coordinatesDifference({55, 37}, {60, 175}), 5 + 138);
    EXPECT_DOUBLE_EQ(coordinatesDifference({0, -90}, {0, 90}), 180);
    EXPECT_DOUBLE_EQ(coordinatesDifference({-24, -45}, {49, 136}), 73 + 181);
    EXPECT_DOUBLE_EQ(coordinatesDifference({0, -180}, {0, 180}), 360);
}

TEST(Coordinates, ACopyWithEastWrittenOSaysWhatWasSent) {
    const struct {
        const char* sent;
        const char* copied;
        bool same;
    } cases[] = {
        {"57N85E", "57N85E", true},  {"57N85E", "57N85O", true},  {"57N85O", "57N85E", true},
        {"57N85O", "57N85O", true},  {"57N85E", "57N85W", false}, {"57N85W", "57N85O", false},
        {"57N85E", "57N86O", false}, {"57N85E", "", false},       {"57N85E", "O", false},
    };
    // Only E and O stand for each other. W stays different from both, the degrees must still
    // agree, and an empty copy or a lone O matches nothing.
    for (const auto& c : cases)
        EXPECT_EQ(sameCoordinates(QString::fromLatin1(c.sent), QString::fromLatin1(c.copied)), c.same)
            << c.sent << " " << c.copied;
}

} // namespace
