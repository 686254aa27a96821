// Rate over the last 10 and 60 minutes, the best 10 minutes, and the 5-minute counts.

#include "score/rate.h"
#include "score_support.h"

#include <gtest/gtest.h>

using namespace score;
using namespace score_test;

namespace {

// Only the log time is set on each contact, in the order given, so a case can be out of order on
// purpose. Minutes count from 12:00 UTC and may be negative.
Log loggedAt(std::initializer_list<std::pair<int, int>> minuteSecond) {
    Log l;
    for (auto [m, s] : minuteSecond) {
        Contact c;
        c.loggedUtc = at(m, s);
        l.push_back(c);
    }
    return l;
}

// The ten-minute figures are hourly rates, the count times 6, while last60 is the plain count. A
// window leaves out its start and takes in its end: with one contact a minute from 0 to 11 and now
// at 11, minute 1 is out and 2 to 11 are in, so 10 × 6 = 60.
TEST(Rate, CountsTheWindowsEndingNow) {
    const struct {
        const char* name;
        Log log;
        QDateTime now;
        Rate rate; // last10, last60, best10
    } cases[] = {
        {"one a minute for 12 minutes",
         loggedAt({{0, 0},
                   {1, 0},
                   {2, 0},
                   {3, 0},
                   {4, 0},
                   {5, 0},
                   {6, 0},
                   {7, 0},
                   {8, 0},
                   {9, 0},
                   {10, 0},
                   {11, 0}}),
         at(11),
         {60, 12, 60}},
        {"a burst long ago", loggedAt({{31, 0}, {31, 30}, {32, 0}, {32, 30}, {33, 0}}), at(90), {0, 5, 30}},
        {"exactly ten minutes ago is out, now is in", loggedAt({{0, 0}, {10, 0}}), at(10), {6, 2, 6}},
        {"exactly sixty minutes ago is out", loggedAt({{0, 0}, {30, 0}, {60, 0}}), at(60), {6, 2, 6}},
        {"the best ten minutes need not end now",
         loggedAt({{0, 0}, {2, 0}, {4, 0}, {9, 59}, {20, 0}}),
         at(25),
         {6, 5, 24}},
        {"logged out of order", loggedAt({{9, 59}, {0, 0}, {4, 0}, {2, 0}}), at(9, 59), {24, 4, 24}},
        {"empty", {}, at(0), {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rate(c.log, c.now), c.rate)
            << c.name << ": " << rate(c.log, c.now).last10 << " " << rate(c.log, c.now).last60 << " "
            << rate(c.log, c.now).best10;
}

TEST(Rate, CountsContactsPerFiveMinutesFromTheStart) {
    // The contact at -1:00 lies before the start and is dropped. 4:59 still falls in the first
    // bucket, 5:00 opens the second, and 12:00, the end itself, lands in the third.
    const Log l = loggedAt({{-1, 0}, {0, 0}, {4, 59}, {5, 0}, {12, 0}});
    EXPECT_EQ(perFiveMinutes(l, at(0), at(12)), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(cumulative(perFiveMinutes(l, at(0), at(12))), (std::vector<int>{2, 3, 4}));
    // The graph runs on to now with empty buckets.
    EXPECT_EQ(perFiveMinutes(l, at(0), at(21)), (std::vector<int>{2, 1, 1, 0, 0}));
    // An end equal to the start still gives one bucket; an end before the start gives none.
    EXPECT_EQ(perFiveMinutes({}, at(0), at(0)), (std::vector<int>{0}));
    EXPECT_TRUE(perFiveMinutes({}, at(5), at(0)).empty());
}

TEST(Rate, MeanTimeToEnterOverTheContactsThatKnowIt) {
    Log l = loggedAt({{0, 0}, {1, 0}, {2, 0}});
    // -1 means that no contact has a known delay, which is how contacts start out.
    EXPECT_EQ(meanEnterDelayMs(l), -1.0);
    l[0].enterDelayMs = 400;
    l[2].enterDelayMs = 900;
    EXPECT_DOUBLE_EQ(meanEnterDelayMs(l), 650.0);
    // Zero is a known delay and joins the divisor: (400 + 0 + 900) / 3, where the unknown one
    // before gave (400 + 900) / 2.
    l[1].enterDelayMs = 0;
    EXPECT_DOUBLE_EQ(meanEnterDelayMs(l), 1300.0 / 3);
}

} // namespace
