// The score and the rate of a log that grows one contact at a time (as the statistics window
// follows the log) against the same figures counted over the whole log, after every contact:
// every mode with dupes, busted calls, busted items and unset settings, and contacts logged out
// of order.

#include "score/rate.h"
#include "score/rules.h"
#include "score_support.h"

#include <gtest/gtest.h>

using namespace score;
using namespace score_test;

namespace {

Log mixedLog() {
    return log({
        {"UA3ABC", "599", "001", true, {}, {}, {}, 25, 0},
        {"DL1ABC", "599", "002", true, {}, {}, "003", 30, 1},
        {"UA3ABC", "599", "003", true, {}, {}, {}, 35, 2},               // a dupe
        {"RA9XYZ", "MA", "55N37E", false, "RA9XY", {}, {}, 28, 3},       // call busted
        {"UA0ZZ", "KL07", "LO35AB", false, {}, "KL08", "LO35AC", 40, 4}, // items busted
        {"OK2AB", "599", "KO05", false, {}, {}, {}, 32, 11},
        {"JA1XX", "599", "PM95", false, {}, {}, {}, 22, 13},
        {"R3A", "ANDY", "MO", false, {}, {}, {}, 26, 30},
        {"DL1ABC", "599", "010", true, {}, {}, {}, 30, 31}, // another dupe
        {"UR5AA", "599", "011", true, {}, {}, {}, 30, 75},
    });
}

TEST(RunningScore, EqualsTheWholeLogsScoreAfterEveryContactInEveryMode) {
    const Settings settings{QStringLiteral("RA3XYZ"), QStringLiteral("55N37E"), QStringLiteral("KO85SS"),
                            QStringLiteral("MA07")};
    const Settings unset{};
    const Log all = mixedLog();
    for (int mode = 1; mode <= 8; ++mode)
        for (const Settings* s : {&settings, &unset}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << (s == &unset ? " unset" : ""));
            RunningScore running(mode, *s, fixtureCountries());
            Log prefix;
            for (const Contact& c : all) {
                prefix.push_back(c);
                running.add(c);
                const Score whole = scoreLog(mode, prefix, *s, fixtureCountries());
                const Score& r = running.score();
                ASSERT_EQ(r.missing, whole.missing);
                ASSERT_EQ(r.countryFileMissing, whole.countryFileMissing);
                ASSERT_EQ(r.claimed, whole.claimed) << prefix.size();
                ASSERT_EQ(r.verified, whole.verified) << prefix.size();
                ASSERT_EQ(r.claimedPoints, whole.claimedPoints);
                ASSERT_EQ(r.verifiedPoints, whole.verifiedPoints);
            }
        }
}

TEST(RunningScore, WithoutTheCountryFileSaysSoAsTheWholeLogsScoreDoes) {
    const CountryFile none;
    RunningScore running(2, Settings{{}, {}, {}, QStringLiteral("MA07")}, none);
    running.add(mixedLog().front());
    EXPECT_TRUE(running.score().countryFileMissing);
    EXPECT_EQ(running.score().claimed, Totals{});
    EXPECT_EQ(running.score().claimedPoints, (std::vector<long long>{0}));
}

TEST(RunningRate, EqualsTheWholeLogsRateAndBinsAfterEveryContact) {
    // Minutes and seconds after 12:00; the sixth is logged before the fifth (the clock set back).
    const std::pair<int, int> times[] = {{0, 0},  {0, 30}, {3, 0},  {9, 59}, {10, 0},  {4, 0},
                                         {12, 0}, {12, 1}, {13, 0}, {40, 0}, {41, 30}, {95, 0}};
    RunningRate running;
    Log prefix;
    for (auto [m, s] : times) {
        Contact c;
        c.loggedUtc = at(m, s);
        prefix.push_back(c);
        running.add(c.loggedUtc);
        SCOPED_TRACE(prefix.size());
        for (int nowMinute : {m, m + 5, m + 61, 200})
            ASSERT_EQ(running.rate(at(nowMinute)), rate(prefix, at(nowMinute))) << "now " << nowMinute;
        ASSERT_EQ(running.perBin(at(0), at(m), 5), perFiveMinutes(prefix, at(0), at(m)));
        ASSERT_EQ(running.perBin(at(2), at(50), 5), perFiveMinutes(prefix, at(2), at(50)));
    }
    // Wider bins hold what the 5-minute bins hold, summed.
    const std::vector<int> five = running.perBin(at(0), at(95), 5);
    const std::vector<int> hour = running.perBin(at(0), at(95), 60);
    ASSERT_EQ(hour.size(), 2u);
    int first = 0;
    for (std::size_t i = 0; i < 12; ++i)
        first += five[i];
    EXPECT_EQ(hour[0], first);
    EXPECT_EQ(hour[0] + hour[1], static_cast<int>(std::size(times)));
    EXPECT_TRUE(RunningRate().perBin(at(5), at(0), 5).empty());
    EXPECT_EQ(RunningRate().perBin(at(0), at(0), 5), (std::vector<int>{0}));
}

} // namespace
