// Cabrillo files of every contest checked line by line: the header tags, CR LF line ends, and
// each QSO line's fields in their order and columns (the widths of the Cabrillo templates:
// frequency 5, mode 2, date 10, time 4, calls 13, reports 3, serial numbers and exchanges 6,
// RAEM coordinates 8, CWT names 10 and numbers 5).

#include "logbook/cabrillo_writer.h"
#include "logbook_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace logbook;
using namespace logbook_test;

namespace {

struct Field {
    QString text;
    int width;
};

// An item not copied or not sent, as the checkers read it.
QString dash(const QString& s) {
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// The exchange fields after the sent call and after the received call, in order.
std::vector<Field> sentFields(int mode, const score::Contact& c, const LogFile& f) {
    const QString nr = QString::asprintf("%03d", c.number);
    switch (mode) {
    case 2:
        return {{"599", 3}, {nr, 6}};
    case 3:
    case 4:
    case 7:
        return {{"599", 3}, {dash(c.exchangeSent), 6}};
    case 5:
        return {{nr, 6}, {dash(c.exchangeSent), 8}};
    case 6:
        return {{nr, 6}, {dash(c.exchangeSent), 6}};
    case 8:
        return {{f.cwtName, 10}, {f.cwtNumber, 5}};
    }
    return {};
}

std::vector<Field> rcvdFields(int mode, const score::Contact& c) {
    switch (mode) {
    case 2:
    case 3:
    case 4:
        return {{"599", 3}, {dash(c.item1Copied), 6}};
    case 5:
        return {{dash(c.item1Copied), 6}, {dash(c.item2Copied), 8}};
    case 6:
        return {{dash(c.item1Copied), 6}, {dash(c.item2Copied), 6}};
    case 7:
        return {{"599", 3}, {dash(c.item2Copied), 6}};
    case 8:
        return {{dash(c.item1Copied), 10}, {dash(c.item2Copied), 5}};
    }
    return {};
}

class CabrilloLines : public ::testing::TestWithParam<int> {};

TEST_P(CabrilloLines, HaveTheTagsAndTheQsoFieldsInTheirColumns) {
    const int mode = GetParam();
    const LogFile f = modeFile(mode);
    const CabrilloResult r = writeCabrillo(f);
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    ASSERT_TRUE(r.text.endsWith("\r\n"));
    EXPECT_EQ(r.text.count("\r\n"), r.text.count('\n')) << "every line ends with CR LF";
    QStringList lines = QString::fromUtf8(r.text).split(QStringLiteral("\r\n"));
    lines.removeLast();

    EXPECT_EQ(lines.first(), QStringLiteral("START-OF-LOG: 3.0"));
    EXPECT_EQ(lines.last(), QStringLiteral("END-OF-LOG:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("CONTEST: ") + cabrilloContest(mode)));
    EXPECT_TRUE(lines.contains(QStringLiteral("CALLSIGN: RA9ABC")));
    for (const char* tag : {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-ASSISTED: NON-ASSISTED",
                            "CATEGORY-BAND: 40M", "CATEGORY-MODE: CW", "CATEGORY-POWER: HIGH",
                            "CATEGORY-STATION: FIXED", "CATEGORY-TRANSMITTER: ONE", "OPERATORS: RA9ABC"})
        EXPECT_EQ(lines.count(QString::fromLatin1(tag)), 1) << tag;
    EXPECT_TRUE(lines.contains(QStringLiteral("GRID-LOCATOR: MO06AB")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CLAIMED-SCORE: 4567")));
    EXPECT_TRUE(lines.filter(QStringLiteral("CREATED-BY: Dashwell")).size() == 1);

    const QStringList qso = lines.filter(QRegularExpression(QStringLiteral("^QSO:")));
    ASSERT_EQ(qso.size(), static_cast<qsizetype>(f.log.size()));
    // Every tag line precedes the QSO lines; every line is "TAG: value".
    for (const QString& l : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][A-Z-]*:( |$)")).match(l).hasMatch())
            << l.toStdString();
    EXPECT_EQ(lines.indexOf(qso.first()), lines.size() - 1 - qso.size());

    for (std::size_t i = 0; i < f.log.size(); ++i) {
        const score::Contact& c = f.log[i];
        const QString& line = qso[static_cast<qsizetype>(i)];
        std::vector<Field> fields{{" 7012", 5},
                                  {"CW", 2},
                                  {i == 0 ? "2026-12-20" : "2026-12-21", 10},
                                  {i == 0 ? "2359" : "0000", 4},
                                  {"RA9ABC", 13}};
        for (const Field& x : sentFields(mode, c, f))
            fields.push_back(x);
        fields.push_back({c.callSent, 13});
        for (const Field& x : rcvdFields(mode, c))
            fields.push_back(x);
        int at = 4; // after "QSO:"
        QStringList values;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const Field& x = fields[k];
            ASSERT_LT(at, line.size()) << line.toStdString();
            EXPECT_EQ(line[at], QChar(' ')) << "column " << at << " of " << line.toStdString();
            const QString cell = line.mid(at + 1, x.width);
            const bool last = k + 1 == fields.size();
            // Values padded with blanks to their width (the frequency right-aligned); the last
            // one's padding is cut off.
            EXPECT_EQ(cell, last ? x.text : x.text.leftJustified(x.width))
                << "field " << k << " of " << line.toStdString();
            values << x.text.trimmed();
            at += 1 + x.width;
        }
        EXPECT_LE(line.size(), at);
        // Read as sponsors' checkers do, by blanks: the same values in the same order.
        EXPECT_EQ(line.mid(4).split(QChar(' '), Qt::SkipEmptyParts), values) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Contests, CabrilloLines, ::testing::Range(2, 9));

TEST(Cabrillo, RefusesWithoutTheOperatorsCallsign) {
    LogFile f = modeFile(3);
    f.station.call.clear();
    const CabrilloResult r = writeCabrillo(f);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("позывной"))) << r.refusal.toStdString();
    f.station.call = QStringLiteral("  ");
    EXPECT_FALSE(writeCabrillo(f).ok());
}

// No QSO line holds a "-" where an item is missing: the checkers expect "0" there. The CWT
// line holds the operator's name and number as sent.
TEST(Cabrillo, AnItemNotCopiedOrNotSentIsAZeroNeverADash) {
    for (int mode = 2; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        LogFile f = modeFile(mode);
        for (score::Contact& c : f.log) {
            c.item1Copied.clear();
            c.item2Copied.clear();
            c.exchangeSent.clear();
        }
        const QStringList lines = QString::fromUtf8(writeCabrillo(f).text).split(QStringLiteral("\r\n"));
        const QStringList qso = lines.filter(QRegularExpression(QStringLiteral("^QSO:")));
        ASSERT_EQ(qso.size(), 2);
        for (const QString& line : qso) {
            const QStringList fields = line.mid(4).split(QChar(' '), Qt::SkipEmptyParts);
            EXPECT_FALSE(fields.contains(QStringLiteral("-"))) << line.toStdString();
            // The frequency, mode, date, time and the two calls, and the two items of each side.
            EXPECT_EQ(fields.size(), 10) << line.toStdString();
            EXPECT_EQ(fields.last(), QStringLiteral("0")) << line.toStdString();
        }
        if (mode == 8) {
            EXPECT_TRUE(qso[0].contains(QStringLiteral(" RA9ABC        IVAN       UA    ")))
                << qso[0].toStdString();
        }
    }
}

TEST(Cabrillo, RefusesCwtWithoutTheOperatorsNameAndNumber) {
    for (const auto& [name, number] : {std::pair{"", "UA"}, std::pair{"IVAN", ""}, std::pair{" ", " "}}) {
        LogFile f = modeFile(8);
        f.cwtName = QString::fromLatin1(name);
        f.cwtNumber = QString::fromLatin1(number);
        const CabrilloResult r = writeCabrillo(f);
        EXPECT_FALSE(r.ok()) << name << "/" << number;
        EXPECT_TRUE(r.text.isEmpty());
        EXPECT_TRUE(r.refusal.contains(QStringLiteral("имя"))) << r.refusal.toStdString();
    }
    EXPECT_TRUE(writeCabrillo(modeFile(8)).ok());
}

TEST(Cabrillo, RefusesTheWarmUpWhichIsNoContest) {
    const CabrilloResult r = writeCabrillo(modeFile(1));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(r.refusal.isEmpty());
}

TEST(Cabrillo, LeavesOutTheLocatorLineWhenUnset) {
    LogFile f = modeFile(2);
    f.station.locator.clear();
    EXPECT_FALSE(writeCabrillo(f).text.contains("GRID-LOCATOR"));
}

} // namespace
