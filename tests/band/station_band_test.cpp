// The band's draw for each station: nothing is drawn on a clean band (the trainer's random
// sequence stays its own), and with conditions on each property is drawn in its range and
// share.

#include "band/random.h"
#include "band/station_band.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StationBand, CleanBandDrawsNothing) {
    int calls = 0;
    // The callback stands in for the random source and counts how often it is asked. A single draw
    // here would shift every later value of a sequence shared with the trainer.
    const auto s = band::drawStationBand(band::Conditions{}, 600.0, 733.0, [&] {
        ++calls;
        return 0.5;
    });
    EXPECT_EQ(calls, 0);
    // Compared exactly: the described pitch has to pass through untouched, not be pulled towards
    // the 600 Hz given before it.
    EXPECT_EQ(s.pitchHz, 733.0);
    EXPECT_FALSE(s.snrDb.has_value());
    EXPECT_FALSE(s.faded());
}

TEST(StationBand, DrawsEachPropertyInItsRangeAndShare) {
    band::Conditions c;
    c.filterOn = true;
    c.filterWidthHz = 300;
    c.snrOn = true;
    c.snrMinDb = -3.0;
    c.snrMaxDb = 12.0;
    c.qsbShare = 0.4;
    c.qsbSpreadMinHz = 0.2;
    c.qsbSpreadMaxHz = 0.8;
    c.qsbRicianK = 2.0;
    c.flutterShare = 0.25;
    band::Random r(8);
    // With 20000 draws a share of 0.4 has a standard deviation of about 0.0035, so the 0.02
    // tolerance is wide for chance yet still catches a wrong probability.
    const int n = 20000;
    int qsb = 0, flutter = 0, faded = 0;
    double snrSum = 0.0;
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < n; ++i) {
        const auto s = band::drawStationBand(c, 650.0, 733.0, [&] { return r.uniform(); });
        // The pitch may lie up to 100 Hz either side of 650, which is less than the filter's half
        // width of 150 Hz.
        ASSERT_GE(s.pitchHz, 650.0 - 100.0);
        ASSERT_LE(s.pitchHz, 650.0 + 100.0);
        ASSERT_TRUE(s.snrDb.has_value());
        ASSERT_GE(*s.snrDb, -3.0);
        ASSERT_LE(*s.snrDb, 12.0);
        snrSum += *s.snrDb;
        // A positive spread marks a station that has this fading; range and Rician factor are
        // checked only for those.
        if (s.qsb.spreadHz > 0.0) {
            ++qsb;
            ASSERT_GE(s.qsb.spreadHz, 0.2);
            ASSERT_LE(s.qsb.spreadHz, 0.8);
            ASSERT_EQ(s.qsb.ricianK, 2.0);
        }
        if (s.flutter.spreadHz > 0.0) {
            ++flutter;
            ASSERT_GE(s.flutter.spreadHz, 10.0);
            ASSERT_LE(s.flutter.spreadHz, 40.0);
        }
        if (s.faded()) {
            ++faded;
            // The set drops duplicates, so its size equals the faded count only if no two faded
            // stations share a seed.
            seeds.insert(s.pathSeed);
        }
    }
    EXPECT_NEAR(snrSum / n, 4.5, 0.2) << "uniform over the range";
    EXPECT_NEAR(static_cast<double>(qsb) / n, 0.4, 0.02);
    EXPECT_NEAR(static_cast<double>(flutter) / n, 0.25, 0.02);
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(faded)) << "each path its own";
}

TEST(StationBand, WithTheFilterOffTheDescribedPitchHolds) {
    band::Conditions c;
    // The SNR draw makes the band other than clean, so this covers the pitch rule apart from the
    // path that draws nothing.
    c.snrOn = true;
    band::Random r(1);
    const auto s = band::drawStationBand(c, 600.0, 733.0, [&] { return r.uniform(); });
    EXPECT_EQ(s.pitchHz, 733.0);
}

} // namespace
