// A contest added by its row alone: this program is built with the table's extra, made-up row
// (a serial number each way, one point a contact), and works a contact in it as the operator
// would, through the same code as the eight contests of the menu.

#include "qso/contact_rig.h"

#include "contests/contests.h"
#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "score/rules.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

// The row the menu does not know: the one after the described contests and the world's four.
const contests::Contest& ninthRow() {
    const auto rows = contests::all();
    if (rows.size() != 13 || contests::text(rows.back().menu) != QLatin1String("Ninth"))
        throw std::runtime_error("the test build has no ninth contest");
    return rows.back();
}

} // namespace

TEST(NinthContest, AContactInARowAddedToTheTableIsLoggedScoredAndExported) {
    const contests::Contest& row = ninthRow();
    ContactRig r(row.mode, "DL1ABC\n");
    mainForm& f = r.f();
    {
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.contestChoice.mode, row.mode);
        EXPECT_EQ(f.lbl_R.text, "Ninth");
        EXPECT_EQ(f.contestChoice.cq, "TEST ");
    }
    EXPECT_EQ(r.callStation(), "DL1ABC");
    const QString number = r.number();
    ASSERT_GE(number.size(), 3); // three digits at least, as the station sends it
    r.workCall(1, 1);
    // The operator's report and serial number in cut numbers, the station's in reply.
    const QStringList sent = r.texts(Side::Operator);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.back(), "5NN TT1");
    EXPECT_EQ(r.texts(Side::Station).back(), "R 5NN " + mainForm::num_09(number));
    EXPECT_EQ(r.focus(), Focus::Box3);

    // Copied without the leading zeros: the log compares it as three digits.
    QString copy = number;
    while (copy.size() > 1 && copy.startsWith('0'))
        copy.remove(0, 1);
    r.setText(Focus::Box3, copy);
    f._Enter(3);
    r.settle();

    score::Log log;
    {
        const auto lock = f.lockForTests();
        ASSERT_EQ(f.listView.rows.size(), 1u);
        const QStringList cells = f.listView.rows.back().cells;
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[0], "001");
        EXPECT_EQ(cells.mid(2), (QStringList{"DL1ABC", "599", number, "+"}));
        EXPECT_EQ(f.columnHeader5, "Num");
        log = f.logRecord.contacts;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].item1Copied, number);
    EXPECT_TRUE(log[0].item1IsNumber);

    const score::CountryFile noCountries;
    const score::Score s = score::scoreLog(row.mode, log, {}, noCountries);
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(s.claimed, (score::Totals{1, 0, 1, 0, 1}));
    EXPECT_EQ(s.verified, (score::Totals{1, 0, 1, 0, 1}));

    logbook::LogFile file;
    file.mode = row.mode;
    file.station.call = "RA3XYZ";
    file.log = log;
    file.claimedScore = s.claimed.score;
    file.created = QDateTime::currentDateTimeUtc();
    const logbook::CabrilloResult cabrillo = logbook::writeCabrillo(file);
    ASSERT_TRUE(cabrillo.refusal.isEmpty()) << cabrillo.refusal.toStdString();
    const QString text = QString::fromUtf8(cabrillo.text);
    EXPECT_TRUE(text.contains("\r\nCONTEST: NINTH-TEST\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("RA3XYZ        599 001    DL1ABC        599 " + number)) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nCLAIMED-SCORE: 1\r\n"));
    const QByteArray adif = logbook::writeAdif(file);
    EXPECT_TRUE(adif.contains("<CONTEST_ID:13>NINTH-TEST-ID ")) << adif.toStdString();
    EXPECT_TRUE(adif.contains("<STX:1>1 "));
    EXPECT_TRUE(adif.contains("<SRX:"));
}
