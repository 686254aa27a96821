// The texts of a log row that do not depend on a contact: the number and the time of day.

#include "qso/log_row.h"

#include <gtest/gtest.h>

namespace {

TEST(LogRowTexts, NumberHasAtLeastThreeDigits) {
    const struct {
        int number;
        const char* text;
    } cases[] = {{1, "001"},   {9, "009"},   {10, "010"},    {42, "042"},     {99, "099"},
                 {100, "100"}, {999, "999"}, {1000, "1000"}, {12345, "12345"}};
    for (const auto& c : cases)
        EXPECT_EQ(qso::logNumber(c.number), QString(c.text)) << c.number;
}

TEST(LogRowTexts, TimeIsTwoDigitsEachSideOfASpacedColon) {
    const struct {
        int h, m;
        const char* text;
    } cases[] = {
        {9, 5, "09 : 05"}, {0, 0, "00 : 00"}, {23, 59, "23 : 59"}, {10, 30, "10 : 30"}, {7, 45, "07 : 45"}};
    for (const auto& c : cases)
        EXPECT_EQ(qso::logTime(QTime(c.h, c.m, 17)), QString(c.text)) << c.h << ":" << c.m;
}

} // namespace
