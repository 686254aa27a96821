// The world's contests in the trainer, with the installed hamradio-files: the operator's zone
// from the call, CQ WW's callers drawn from MASTER.SCP with cty.dat's zones, and one contact in
// each of the four contests, its log row and the saved ADIF and Cabrillo.

#include "contact_rig.h"

#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "pileup/real_calls.h"
#include "pileup/world_calls.h"
#include "score/country_file.h"

#include <gtest/gtest.h>

#include <QFile>

using contest::Focus;
using namespace qso_test;

namespace {

// Finds the mode by the contest's menu text, the first match winning. A text that matches no
// contest gives 0, which is then passed on as the mode.
int modeOf(const char* menu) {
    for (const contests::Contest& c : contests::all())
        if (contests::text(c.menu) == QLatin1String(menu)) return c.mode;
    return 0;
}

// The country file is loaded on the first call and kept for the rest of the run, so the tests
// share one copy.
const score::CountryFile& installedCountries() {
    static const score::CountryFile f = score::CountryFile::load();
    return f;
}

// A rig in the warm-up, the operator's call set, then the world contest chosen by its row.
struct WorldRig : ContactRig {
    WorldRig(const char* menu, const QString& call) : ContactRig(1) {
        {
            // The call has to be in place before the contest is chosen: the tests read the zone
            // right after construction, with no further step. The lock ends with this block,
            // before chooseContest runs.
            const auto lock = f().lockForTests();
            f().ownStation.myCall = call;
        }
        f().chooseContest(modeOf(menu));
    }
};

bool filesInstalled() {
    return QFile::exists(pileup::installedMasterScp) && QFile::exists(score::installedCountryFile) &&
           QFile::exists(pileup::installedWagCalls);
}

} // namespace

TEST(WorldContests, TheOperatorsZoneIsTheCallsByTheCountryFile) {
    if (!filesInstalled()) GTEST_SKIP() << "hamradio-files is not installed";
    WorldRig cqww("CQ WW DX CW", "RA3XYZ");
    {
        const auto lock = cqww.f().lockForTests();
        EXPECT_EQ(cqww.f().ownSending.txNum_2_Fix, "16");
        EXPECT_EQ(cqww.f().lbl_File.text, "Ваша зона CQ: 16");
        EXPECT_TRUE(cqww.f().lbl_File.visible);
    }
    // The same call under another contest gives another zone: 16 as its CQ zone above, 29 as its
    // ITU zone here.
    WorldRig iaru("IARU HF", "RA3XYZ");
    const auto lock = iaru.f().lockForTests();
    EXPECT_EQ(iaru.f().ownSending.txNum_2_Fix, "29");
    EXPECT_EQ(iaru.f().lbl_File.text, "Ваша зона ITU: 29");
}

TEST(WorldContests, AnUnknownCallIsToldAndNoCqGoesOut) {
    if (!filesInstalled()) GTEST_SKIP() << "hamradio-files is not installed";
    // The test rests on a call the country file does not know; if the installed file ever resolves
    // it, the test stops here.
    ASSERT_FALSE(installedCountries().lookup("QQ1QQ"));
    WorldRig r("CQ WW DX CW", "QQ1QQ");
    {
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().ownSending.txNum_2_Fix, "");
        EXPECT_EQ(r.f().lbl_File.text, "Позывной QQ1QQ не найден в cty.dat: зона неизвестна");
    }
    r.f().CQ();
    r.settle();
    EXPECT_TRUE(r.plays().empty());
    // The call set right, the zone is there and the CQ goes out.
    r.f().toolStripTextBox1 = "RA9ABC";
    bool handled = false;
    // Enter follows the new text, and the zone is read right after it without the contest being
    // chosen again.
    r.f().toolStripTextBox1_KeyPress(QChar('\r'), handled);
    {
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().ownSending.txNum_2_Fix,
                  QString::number(installedCountries().lookup("RA9ABC")->cqZone));
    }
    EXPECT_FALSE(r.callStation().isEmpty());
}

TEST(WorldContests, TwentyCqsInCqWwBringCallsOfMasterScpWithTheirCtyZones) {
    if (!filesInstalled()) GTEST_SKIP() << "hamradio-files is not installed";
    const QStringList scp = pileup::RealCalls::load().all();
    WorldRig r("CQ WW DX CW", "RA3XYZ");
    for (int i = 0; i < 20; ++i) {
        const QString call = r.callStation();
        // Names the drawn call in a failure message, since the calls differ from run to run.
        SCOPED_TRACE(call.toStdString());
        EXPECT_TRUE(scp.contains(call));
        const std::optional<score::Country> c = installedCountries().lookup(call);
        // An ASSERT, because the next line dereferences the lookup's result.
        ASSERT_TRUE(c);
        EXPECT_EQ(r.number(), QString::number(c->cqZone));
    }
}

TEST(WorldContests, AZoneCopiedWithALeadingZeroIsRightAndThePileUpsCallersAreRealToo) {
    if (!filesInstalled()) GTEST_SKIP() << "hamradio-files is not installed";
    const QStringList scp = pileup::RealCalls::load().all();
    WorldRig r("CQ WW DX CW", "RA3XYZ");
    // A station of a one-digit zone, its copy typed with a leading zero.
    for (int i = 0; i < 80 && (i == 0 || r.number().size() != 1); ++i)
        r.callStation();
    // The loop draws at least once, then stops at the first one-digit number or after 80 draws;
    // this check tells the two endings apart.
    ASSERT_EQ(r.number().size(), 1) << "no station of a one-digit zone in 80 CQs";
    r.workCall(1, 1);
    // A station sending 5 is logged from the copy "05", which must still count as right.
    r.setText(Focus::Box3, "0" + r.number());
    r.f()._Enter(3);
    r.settle();
    {
        const auto lock = r.f().lockForTests();
        ASSERT_EQ(r.f().logRecord.contacts.size(), 1u);
        EXPECT_TRUE(score::allRight(r.f().contestChoice.mode, r.f().logRecord.contacts[0]));
        EXPECT_EQ(r.f().listView.rows.back().cells.back(), "+");
    }
    // With pile-ups on, the pool's callers come from the same data.
    r.f().setPileUp(true, 4);
    r.f().CQ();
    r.settle();
    // Held to the end of the test, so the whole walk over the pool is made under the lock.
    const auto lock = r.f().lockForTests();
    // An empty pool would let the loop below pass without checking a single caller.
    ASSERT_FALSE(r.f().pile.pool.waiting().empty());
    for (const pileup::Caller& c : r.f().pile.pool.waiting()) {
        EXPECT_TRUE(scp.contains(c.station.call)) << c.station.call.toStdString();
        EXPECT_EQ(c.station.item1, QString::number(installedCountries().lookup(c.station.call)->cqZone));
    }
}

namespace {

struct WorldContact {
    // The key of the case: it chooses the contest and also selects the branches in the test that
    // treat one contest differently.
    const char* menu;
    QString sent;     // the operator's exchange, as heard
    QString adifSent; // what ADIF holds of it
    QString cabrillo; // the QSO line's part from the operator's call on; {C} the station, {X} its item
    // Only the start of the tag is given; the test appends the length and value, so "<CQZ:" with
    // item 5 is sought as "<CQZ:1>5 ".
    QString adifItem; // the ADIF field of the station's item; {X} the item
};

} // namespace

TEST(WorldContests, OneContactInEachIsLoggedAndSavedWithTheExchangeTheDataGive) {
    if (!filesInstalled()) GTEST_SKIP() << "hamradio-files is not installed";
    QFile wag(pileup::installedWagCalls);
    ASSERT_TRUE(wag.open(QIODevice::ReadOnly));
    // Each record is a call and its DOK joined by a semicolon, the form the WAG branch below
    // builds to look one up.
    const QStringList doks = pileup::wagRecords(wag.readAll());
    const WorldContact cases[] = {
        {"CQ WW DX CW", "5NN 16", "<STX_STRING:2>16 ", "RA3XYZ        599 16     {C} 599 {X}", "<CQZ:"},
        {"CQ WPX CW", "5NN TT1", "<STX:1>1 ", "RA3XYZ        599 001    {C} 599 {X}", "<SRX:"},
        {"IARU HF", "5NN 29", "<STX_STRING:2>29 ", "RA3XYZ        599 29     {C} 599 {X}", "<ITUZ:"},
        {"WAG", "5NN TT1", "<STX:1>1 ", "RA3XYZ        599 001    {C} 599 {X}", "<DARC_DOK:"},
    };
    for (const WorldContact& w : cases) {
        SCOPED_TRACE(w.menu);
        // A new rig for each contest keeps the log at one row and the operator's serial number at
        // 1, as the expected texts need.
        WorldRig r(w.menu, "RA3XYZ");
        const QString call = r.callStation();
        const QString item = r.number();
        // What the data say for this call.
        if (QLatin1String(w.menu) == QLatin1String("WAG")) {
            EXPECT_TRUE(doks.contains(call + ';' + item)) << item.toStdString();
        } else if (QLatin1String(w.menu) == QLatin1String("IARU HF")) {
            EXPECT_EQ(item, QString::number(installedCountries().lookup(call)->ituZone));
        } else if (QLatin1String(w.menu) == QLatin1String("CQ WW DX CW")) {
            // CQ WPX CW takes none of these branches: its number is not compared with the data
            // files.
            EXPECT_EQ(item, QString::number(installedCountries().lookup(call)->cqZone));
        }
        r.workCall(1, 1);
        EXPECT_EQ(r.texts(Side::Operator).back(), w.sent);
        // Only the CQ WPX CW number is converted before it is compared with what was heard; the
        // other items must be heard unchanged.
        const QString heard =
            QLatin1String(w.menu) == QLatin1String("CQ WPX CW") ? mainForm::num_09(item) : item;
        EXPECT_EQ(r.texts(Side::Station).back(), "R 5NN " + heard);
        EXPECT_EQ(r.focus(), Focus::Box3);
        r.setText(Focus::Box3, item);
        r.f()._Enter(3);
        r.settle();
        score::Log log;
        {
            const auto lock = r.f().lockForTests();
            ASSERT_EQ(r.f().listView.rows.size(), 1u);
            // The first two cells are skipped and the rest compared from the call on. The report
            // is logged as 599 though it is heard as 5NN.
            EXPECT_EQ(r.f().listView.rows.back().cells.mid(2), (QStringList{call, "599", item, "+"}));
            // Copied out under the lock, so that the writers below work without it.
            log = r.f().logRecord.contacts;
        }
        logbook::LogFile file;
        file.mode = modeOf(w.menu);
        file.station.call = "RA3XYZ";
        file.log = log;
        // The frequency and time are needed to fill the record, but the expected QSO text starts
        // at the operator's call and leaves both unchecked.
        file.frequencyKhz = 14025;
        file.created = QDateTime::currentDateTimeUtc();
        const logbook::CabrilloResult cabrillo = logbook::writeCabrillo(file);
        ASSERT_TRUE(cabrillo.refusal.isEmpty());
        const QString text = QString::fromUtf8(cabrillo.text);
        const contests::Contest* row = contests::byMode(file.mode);
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nCONTEST: %1\r\n").arg(row->cabrillo)));
        QString line = w.cabrillo;
        // The call is padded to 13 characters, so DL1ABC gets seven spaces, and the template's own
        // space follows before 599.
        line.replace("{C}", call.leftJustified(13)).replace("{X}", item);
        EXPECT_TRUE(text.contains(line + "\r\n")) << text.toStdString() << "\nwanted: " << line.toStdString();
        const QString adif = QString::fromUtf8(logbook::writeAdif(file));
        EXPECT_TRUE(adif.contains(w.adifSent)) << adif.toStdString();
        // ADIF holds the serial number without leading zeros: 023 becomes 23 and is sought as
        // "<SRX:2>23 ".
        const QString number =
            QLatin1String(w.menu) == QLatin1String("CQ WPX CW") ? QString::number(item.toInt()) : item;
        // The length is counted in UTF-8 bytes, and the closing space makes sure that the value
        // ends there.
        EXPECT_TRUE(adif.contains(w.adifItem + QString::number(number.toUtf8().size()) + '>' + number + ' '))
            << adif.toStdString();
        if (QLatin1String(w.menu) != QLatin1String("CQ WPX CW")) {
            // Outside CQ WPX CW the item is expected a second time, as the received exchange text
            // beside its own field.
            EXPECT_TRUE(adif.contains("<SRX_STRING:" + QString::number(item.size()) + '>' + item + ' '));
        }
        EXPECT_TRUE(
            adif.contains(QStringLiteral("<CONTEST_ID:%1>%2 ").arg(qstrlen(row->adif)).arg(row->adif)));
    }
}
