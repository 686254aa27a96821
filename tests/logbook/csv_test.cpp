// CSV: the log list's columns of each mode under plain header names, quoting, and cells a
// spreadsheet would run as formulas written as text.

#include "logbook/csv_writer.h"
#include "logbook/log_cells.h"
#include "logbook_support.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace logbook;
using namespace logbook_test;

namespace {

TEST(Csv, QuotesFieldsWithCommasAndQuotes) {
    LogFile f = modeFile(8);
    f.log.resize(1);
    f.log[0].item1Copied = QStringLiteral("KA,REN");
    f.log[0].item2Copied = QStringLiteral("4\"7");
    const QStringList rows = QString::fromUtf8(writeCsv(f)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 3); // header, one row, the empty rest after the last CR LF
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Num,Time,Call,Name,Name UBN,Pref,Pref UBN,Date UTC,")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("001,04 : 59,UA3TCF,KAREN,\"KA,REN\",47,\"4\"\"7\",2026-12-20,23:59:30,")))
        << rows[1].toStdString();
    EXPECT_EQ(rows[2], QString());
}

// Read as a spreadsheet or a CSV reader reads it: fields split at commas outside quotes.
QStringList fields(const QString& row) {
    QStringList out{QString()};
    bool inQuotes = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        if (c == QChar('"')) {
            if (inQuotes && i + 1 < row.size() && row[i + 1] == QChar('"')) {
                out.back() += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == QChar(',') && !inQuotes) {
            out << QString();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Every column has one header name of its own, none empty or repeated, in plain ASCII; every
// row has as many fields as the header.
TEST(Csv, EveryColumnHasOnePlainNameOfItsOwn) {
    for (int mode = 1; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        const QStringList rows = QString::fromUtf8(writeCsv(modeFile(mode))).split(QStringLiteral("\r\n"));
        ASSERT_EQ(rows.size(), 4);
        const QStringList header = fields(rows[0]);
        EXPECT_EQ(header, csvColumns(mode));
        EXPECT_EQ(QSet<QString>(header.begin(), header.end()).size(), header.size()) << rows[0].toStdString();
        for (const QString& name : header) {
            EXPECT_FALSE(name.isEmpty()) << rows[0].toStdString();
            for (QChar c : name)
                EXPECT_TRUE(c.unicode() >= 32 && c.unicode() < 127) << name.toStdString();
        }
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(fields(rows[i]).size(), header.size()) << rows[i].toStdString();
    }
    // The log list keeps its own captions.
    EXPECT_EQ(logColumns(8)[3], QStringLiteral("N\u0430\u043c\u0435"));
}

// A copy typed as "=HYPERLINK(...)" or "@SUM(...)" must not become a formula in a spreadsheet:
// it goes out quoted with an apostrophe in front. Plain numbers and ordinary texts stay as
// they are.
TEST(Csv, CellsThatLookLikeFormulasGoOutAsText) {
    struct Case {
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"=1+2", "\"'=1+2\""},
        {"+7", "+7"},
        {"+CMD", "\"'+CMD\""},
        {"-3", "-3"},
        {"-2+3", "\"'-2+3\""},
        {"-", "-"},
        {"+", "+"},
        {"=", "\"'=\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"\t=1", "\"'\t=1\""},
        {"12.5", "12.5"},
        {"UA3ABC", "UA3ABC"},
        {"A=B", "A=B"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvRow({QString::fromUtf8(c.cell)}), QString::fromUtf8(c.written) + QStringLiteral("\r\n"))
            << c.cell;

    LogFile f = modeFile(8);
    f.log.resize(1);
    f.log[0].item1Copied = QStringLiteral("=2+5");
    f.log[0].callCopied = QStringLiteral("@A1");
    const QString text = QString::fromUtf8(writeCsv(f));
    EXPECT_TRUE(text.contains(QStringLiteral(",\"'=2+5\",")));
    EXPECT_TRUE(text.contains(QStringLiteral(",\"'@A1\",")));
    const QStringList row = fields(text.split(QStringLiteral("\r\n"))[1]);
    EXPECT_EQ(row[csvColumns(8).indexOf(QStringLiteral("Copied 1"))], QStringLiteral("'=2+5"));
}

TEST(LogCells, AreTheRowsOfTheLogList) {
    const QTimeZone local(3 * 3600);
    score::Contact c;
    c.number = 7;
    c.loggedUtc = utc(6, 5, 0);
    c.callSent = QStringLiteral("UA3TCF");
    c.item1Sent = QStringLiteral("007");
    c.item1Copied = QStringLiteral("007");
    c.item2Sent = QStringLiteral("KO85");
    EXPECT_EQ(logCells(1, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "599"}));
    EXPECT_EQ(logCells(2, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "007", "+"}));
    EXPECT_EQ(logCells(6, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "007", "+", "KO85", "NIL"}));
    EXPECT_EQ(logCells(7, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "KO85", "NIL"}));
    c.item1Copied = QStringLiteral("0007");
    c.number = 1000;
    EXPECT_EQ(logCells(5, c, local),
              (QStringList{"1000", "09 : 05", "UA3TCF", "007", "0007", "KO85", "NIL"}));
    EXPECT_EQ(logColumns(5), (QStringList{"Num", "Time", "Call", "Num", "UBN", "QTH", "UBN"}));
}

} // namespace
