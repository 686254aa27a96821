// The per-character table and the alignment of a copy with what was sent; accuracy per item
// and per speed.

#include "score/accuracy.h"
#include "score/char_table.h"
#include "score_support.h"

#include <gtest/gtest.h>

using namespace score;
using namespace score_test;

namespace {

// The alignment written as one text: the copied character under each sent one, "-" for none.
QString under(const QString& sent, const QString& copied) {
    QString s;
    for (const Aligned& a : align(sent, copied))
        s += a.copied.isNull() ? QChar('-') : a.copied;
    return s;
}

TEST(Alignment, LaysTheCopyUnderWhatWasSentWithTheFewestEdits) {
    const struct {
        const char* sent;
        const char* copied;
        const char* under;
    } cases[] = {
        {"UA3TCF", "UA3TCF", "UA3TCF"},
        {"UA3TCF", "UA5TCF", "UA5TCF"},  // taken for another
        {"UA3TCF", "UA3CF", "UA3-CF"},   // left out: the rest does not shift
        {"UA3TCF", "UA3TTCF", "UA3TCF"}, // an extra character is not listed
        {"RW3AB", "W3AB", "-W3AB"},
        {"035", "053", "053"}, // two taken for others rather than one left out and one extra
        {"ABC", "", "---"},
        {"", "ABC", ""},
        {"NN", "MN", "MN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(under(QString::fromLatin1(c.sent), QString::fromLatin1(c.copied)),
                  QString::fromLatin1(c.under))
            << c.sent << " / " << c.copied;
}

// The extra characters of the copy as one text: for each sent character, how many it stands
// behind ("0" for none).
QString extras(const QString& sent, const QString& copied) {
    QString s;
    for (const Aligned& a : align(sent, copied))
        s += QString::number(a.extra);
    return s;
}

TEST(Alignment, BlamesAnExtraCharacterOnTheSentCharacterItStandsBefore) {
    const struct {
        const char* sent;
        const char* copied;
        const char* extras;
    } cases[] = {
        {"UA3TCF", "UA3TCF", "000000"},
        {"UA3TCF", "UA3TTCF", "000100"}, // the doubled T: blamed on T
        {"UA3TCF", "UA3ETCF", "000100"}, // an E before the T
        {"UA3TCF", "XUA3TCF", "100000"}, // before the first character
        {"UA3TCF", "UA3TCFX", "000001"}, // after the last: on the last
        {"UA3TCF", "UA3TCFXY", "000002"},
        {"UA3TCF", "UA33TTCF", "001100"}, // each extra before the character it stands before
        {"UA3TCF", "UA3CF", "000000"},    // left out, nothing extra
        {"ABC", "", "000"},
        {"", "ABC", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extras(QString::fromLatin1(c.sent), QString::fromLatin1(c.copied)),
                  QString::fromLatin1(c.extras))
            << c.sent << " / " << c.copied;
}

TEST(CharacterTable, CountsAnExtraCharacterAgainstItsPlace) {
    // The warm-up: the call only. T of UA3TCF gets an extra before it once in two.
    const Log l =
        log({{"UA3TCF", {}, {}, false, "UA3TTCF"}, {"UA3TCF"}, {"DL1ABC", {}, {}, false, "DL1ABCE"}});
    const std::vector<CharRow> table = characterTable(1, l);
    const auto row = [&](QChar ch) {
        for (const CharRow& r : table)
            if (r.ch == ch) return r;
        return CharRow{};
    };
    EXPECT_EQ(row('T').sent, 2);
    EXPECT_EQ(row('T').right, 1);
    EXPECT_EQ(row('T').extra, 1);
    EXPECT_EQ(row('T').missed, 0);
    EXPECT_TRUE(row('T').mistakenFor.empty());
    EXPECT_DOUBLE_EQ(row('T').errorRate(), 0.5);
    EXPECT_EQ(row('C').right, row('C').sent - 1); // DL1ABC's last C, with the extra E after it
    EXPECT_EQ(row('C').extra, 1);
    EXPECT_EQ(row('F').right, 2);
    EXPECT_EQ(accuracyByItem(1, l).at(Item::Call), (Tally{1, 3}));
}

TEST(CharacterTable, CountsEachSentCharacterAndWhatItWasTakenFor) {
    // Mode 2: the call and the serial number. 3 is taken for 5 four times out of six,
    // T is left out once, N always right.
    const Log l = log({
        {"UA3TCF", "033", {}, true, "UA5TCF", "055"},
        {"RN3N", "023", {}, true, "RN5N"},
        {"UA3ACF", "100", {}, true, "UA3CF"},
    });
    const std::vector<CharRow> table = characterTable(2, l);
    ASSERT_FALSE(table.empty());
    const CharRow& first = table[0];
    EXPECT_EQ(first.ch, QChar('3'));
    EXPECT_EQ(first.sent, 6);
    EXPECT_EQ(first.right, 2);
    EXPECT_EQ(first.missed, 0);
    ASSERT_EQ(first.mistakes().size(), 1u);
    EXPECT_EQ(mistakeText(first.ch, first.mistakes()[0].first, first.mistakes()[0].second),
              QStringLiteral("3 → 5 ×4"));
    EXPECT_DOUBLE_EQ(first.errorRate(), 4.0 / 6);

    const auto row = [&](QChar ch) {
        for (const CharRow& r : table)
            if (r.ch == ch) return r;
        return CharRow{};
    };
    EXPECT_EQ(row('A').sent, 3);
    EXPECT_EQ(row('A').right, 2);
    EXPECT_EQ(row('A').missed, 1);
    EXPECT_EQ(row('N').sent, 2);
    EXPECT_EQ(row('N').right, 2);
    EXPECT_EQ(row('0').sent, 4);
    EXPECT_EQ(row('0').right, 4);
    EXPECT_EQ(row('X').sent, 0);

    // Most often wrong first; equal rates: the most sent first.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_GE(table[i - 1].errorRate(), table[i].errorRate());
        if (table[i - 1].errorRate() == table[i].errorRate()) {
            EXPECT_GE(table[i - 1].sent, table[i].sent);
        }
    }
    EXPECT_EQ(table[1].ch, QChar('A')); // 1 of 3 wrong
    EXPECT_EQ(table.back().errorRate(), 0.0);
}

TEST(CharacterTable, ListsMistakesMostFrequentFirst) {
    const Log l =
        log({{"K1A", {}, {}, false, "K1B"}, {"K2A", {}, {}, false, "K2C"}, {"K3A", {}, {}, false, "K3C"}});
    const std::vector<CharRow> table = characterTable(1, l);
    ASSERT_EQ(table[0].ch, QChar('A'));
    const auto m = table[0].mistakes();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], std::make_pair(QChar('C'), 2));
    EXPECT_EQ(m[1], std::make_pair(QChar('B'), 1));
}

TEST(Accuracy, PerItemAndPerSpeed) {
    // Mode 5: the call, the number and the coordinates.
    const Log l = log({
        {"UA0AA", "001", "65N170W", true, {}, {}, {}, 22},
        {"UA0AB", "002", "66N170W", true, {}, "003", {}, 24},
        {"UA0AC", "003", "55N37E", true, {}, {}, "55N36E", 25},
        {"UA0AD", "004", "55N37E", true, "UA0AE", {}, {}, 31},
    });
    const std::map<Item, Tally> items = accuracyByItem(5, l);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at(Item::Call), (Tally{3, 4}));
    EXPECT_EQ(items.at(Item::Number), (Tally{3, 4}));
    EXPECT_EQ(items.at(Item::Coordinates), (Tally{3, 4}));
    const std::map<int, Tally> speeds = accuracyBySpeed(5, l);
    EXPECT_EQ(speeds.size(), 3u);
    EXPECT_EQ(speeds.at(20), (Tally{1, 2}));
    EXPECT_EQ(speeds.at(25), (Tally{0, 1}));
    EXPECT_EQ(speeds.at(30), (Tally{0, 1}));
    EXPECT_DOUBLE_EQ(speeds.at(20).share(), 0.5);
}

TEST(Accuracy, ItemsFollowTheMode) {
    const Log l = log({{"UA3TCF", "NN"}, {"DL1ABC", "001", {}, true, {}, "002"}});
    const std::map<Item, Tally> items = accuracyByItem(3, l);
    EXPECT_EQ(items.at(Item::Region), (Tally{1, 1}));
    EXPECT_EQ(items.at(Item::Number), (Tally{0, 1}));
    EXPECT_EQ(accuracyByItem(7, log({{"R1", "x", "KO85MM"}})).count(Item::Number), 0u);
    EXPECT_EQ(accuracyByItem(7, log({{"R1", "x", "KO85MM"}})).at(Item::Locator), (Tally{1, 1}));
    EXPECT_EQ(accuracyByItem(1, log({{"R1"}})).size(), 1u);
}

TEST(Contact, CopyForLogPadsNumbersOnly) {
    EXPECT_EQ(copyForLog(2, true, "7"), "007");
    EXPECT_EQ(copyForLog(2, true, "07"), "007");
    EXPECT_EQ(copyForLog(2, true, "0007"), "0007");
    EXPECT_EQ(copyForLog(2, true, ""), "");
    EXPECT_EQ(copyForLog(3, false, "M"), "M");
    EXPECT_EQ(copyForLog(3, true, "5"), "005");
    EXPECT_EQ(copyForLog(4, true, "12"), "012");
    EXPECT_EQ(copyForLog(5, false, "1"), "001");
    EXPECT_EQ(copyForLog(6, false, "1"), "001");
    EXPECT_EQ(copyForLog(8, false, "1"), "1");
    EXPECT_EQ(wpmOfDot(40), 30);
    EXPECT_EQ(wpmOfDot(35), 34);
    EXPECT_EQ(wpmOfDot(60), 20);
    EXPECT_EQ(repeatsUsed(log({{"A"}, {"B"}})), 0);
}

} // namespace
