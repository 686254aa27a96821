// CSV: the log list's columns of each mode, quoting, Cyrillic captions.

#include "logbook/csv_writer.h"
#include "logbook/log_cells.h"
#include "logbook_support.h"

#include <gtest/gtest.h>

using namespace logbook;
using namespace logbook_test;

namespace {

TEST(Csv, QuotesFieldsWithCommasAndQuotes) {
    LogFile f = modeFile(8);
    f.log.resize(1);
    // A comma forces quotes around the field. In the next one the quote mark is also doubled, so
    // 4"7 is written as "4""7".
    f.log[0].item1Copied = QStringLiteral("KA,REN");
    f.log[0].item2Copied = QStringLiteral("4\"7");
    const QStringList rows = QString::fromUtf8(writeCsv(f)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 3); // header, one row, the empty rest after the last CR LF
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Num,Time,Call,Nаме,UBN,Pref,UBN,Date UTC,")));
    // The Time cell is local and the last two are UTC: 23:59 on the 20th is 04:59 five hours
    // ahead.
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("001,04 : 59,UA3TCF,KAREN,\"KA,REN\",47,\"4\"\"7\",2026-12-20,23:59:30,")))
        << rows[1].toStdString();
    EXPECT_EQ(rows[2], QString());
}

TEST(Csv, HasTheSameColumnsInEveryRow) {
    for (int mode = 1; mode <= 8; ++mode) {
        const QStringList rows = QString::fromUtf8(writeCsv(modeFile(mode))).split(QStringLiteral("\r\n"));
        // The header, two contacts and the empty piece after the last line end.
        ASSERT_EQ(rows.size(), 4) << mode;
        // 18 commas mean 19 columns. Counting bare commas works only while no field of the sample
        // contacts contains one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rows[i].count(QChar(',')), 18) << "mode " << mode << " row " << i;
    }
}

TEST(LogCells, AreTheRowsOfTheLogList) {
    // Three hours ahead of UTC, so 06:05 is shown as 09:05.
    const QTimeZone local(3 * 3600);
    score::Contact c;
    c.number = 7;
    c.loggedUtc = utc(6, 5, 0);
    c.callSent = QStringLiteral("UA3TCF");
    c.item1Sent = QStringLiteral("007");
    c.item1Copied = QStringLiteral("007");
    c.item2Sent = QStringLiteral("KO85");
    EXPECT_EQ(logCells(1, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "599"}));
    // A plus marks an item copied exactly as sent; an item with nothing copied gives NIL, as in
    // modes 6 and 7 below.
    EXPECT_EQ(logCells(2, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "007", "+"}));
    EXPECT_EQ(logCells(6, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "007", "+", "KO85", "NIL"}));
    EXPECT_EQ(logCells(7, c, local), (QStringList{"007", "09 : 05", "UA3TCF", "599", "KO85", "NIL"}));
    // The comparison is by text: 0007 equals 007 as a number, yet it is shown in place of the
    // plus. The contact number is padded to three digits but not cut, so 1000 stays whole.
    c.item1Copied = QStringLiteral("0007");
    c.number = 1000;
    EXPECT_EQ(logCells(5, c, local),
              (QStringList{"1000", "09 : 05", "UA3TCF", "007", "0007", "KO85", "NIL"}));
    EXPECT_EQ(logColumns(5), (QStringList{"Num", "Time", "Call", "Num", "UBN", "QTH", "UBN"}));
    // The caption is a Latin N followed by three Cyrillic letters; the escapes make that visible.
    EXPECT_EQ(logColumns(8)[3], QStringLiteral("N\u0430\u043c\u0435"));
}

} // namespace
