// Each writer against a file written by hand from its format for a small R-DX-C log: a right
// contact, a busted number, a busted call with nothing copied.

#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "logbook/csv_writer.h"
#include "logbook_support.h"

#include <gtest/gtest.h>

using namespace logbook;
using namespace logbook_test;

namespace {

// Line by line, so that a difference shows where it is.
void expectSameLines(const QByteArray& got, const QByteArray& want) {
    // golden() returns an empty array for a file it cannot open, so that case is named here rather
    // than shown as a difference in the text. The assertion leaves only this helper, not the test
    // that called it.
    ASSERT_FALSE(want.isEmpty()) << "golden file missing";
    const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
    for (qsizetype i = 0; i < std::min(g.size(), w.size()); ++i)
        EXPECT_EQ(g[i].toStdString(), w[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(g.size(), w.size());
    EXPECT_EQ(got, want);
}

TEST(Golden, Adif) {
    expectSameLines(writeAdif(rdxcFile()), golden(QStringLiteral("rdxc.adi")));
}

TEST(Golden, Cabrillo) {
    const CabrilloResult r = writeCabrillo(rdxcFile());
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    QByteArray want = golden(QStringLiteral("rdxc.log"));
    // The golden file holds a marker where the version goes, so a new version does not mean
    // editing it.
    want.replace("@VERSION@", DASHWELL_VERSION);
    expectSameLines(r.text, want);
}

TEST(Golden, Csv) {
    expectSameLines(writeCsv(rdxcFile()), golden(QStringLiteral("rdxc.csv")));
}

TEST(LogFile, NamesTheBandOfTheFrequency) {
    EXPECT_EQ(bandOf(defaultFrequencyKhz), QStringLiteral("20m"));
    EXPECT_EQ(bandOf(1830), QStringLiteral("160m"));
    EXPECT_EQ(bandOf(3500), QStringLiteral("80m"));
    EXPECT_EQ(bandOf(7012), QStringLiteral("40m"));
    EXPECT_EQ(bandOf(21025), QStringLiteral("15m"));
    EXPECT_EQ(bandOf(28025), QStringLiteral("10m"));
    // One kHz past the upper edge of 20 m: a frequency outside the bands has an empty name, not
    // that of the nearest band.
    EXPECT_EQ(bandOf(14351), QString());
    EXPECT_EQ(bandOf(0), QString());
}

TEST(LogFile, NamesTheContestOfEachMode) {
    const char* adif[] = {"", "CQ-M", "RDXC", "RDAC", "RAEM", "RF-CUP-CW", "EURASIA-CHAMP", "CWOPS-CWT"};
    const char* cabrillo[] = {"", "CQ-M", "RDXC", "RDAC", "RAEM", "RF-CUP-CW", "EURASIA-CHAMP", "CW-OPS"};
    // Modes count from 1 and the tables from 0. Mode 1 has no contest name, and mode 8 is the one
    // whose names differ: CWOPS-CWT in ADIF, CW-OPS in Cabrillo.
    for (int mode = 1; mode <= 8; ++mode) {
        EXPECT_EQ(adifContestId(mode), QString::fromLatin1(adif[mode - 1])) << mode;
        EXPECT_EQ(cabrilloContest(mode), QString::fromLatin1(cabrillo[mode - 1])) << mode;
    }
}

} // namespace
