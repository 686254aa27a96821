// Drawing stations: how each contest reads a callbook record, what every draw empties, the
// draw ranges, and the cut-number form.

#include "support/form_rig.h"

#include <gtest/gtest.h>

#include <set>

using namespace contest;
using testing_support::FormRig;

namespace {

// A marker for the table below, never compared as text with what the station sends.
constexpr const char* drawn = "<drawn>"; // a serial number drawn by the program

// One callbook record read in one mode, and the station it must give.
struct RecordCase {
    int mode;
    const char* record;
    const char* call;
    const char* item1;  // worked.item1
    const char* item2;  // worked.item2
    // In the other modes this value only sets the flag before the draw, which must then leave it
    // alone.
    bool number = true; // worked.item1IsSerial, written in modes 3 and 4 only
};

// Modes 1 and 2 take the record whole. From mode 3 on, the first semicolon ends the callsign, and
// only mode 8 splits once more, so "K1AB;A;B;C" gives A and "B;C". In modes 3 and 4 the semicolon
// itself decides: "RA1AA" gets a serial number, while "RA1AA;" sends an empty region and gets
// none.
const RecordCase recordCases[] = {
    {1, "UA9BBB", "UA9BBB", "", ""},
    {1, "RA1;MA", "RA1;MA", "", ""}, // the whole record is the callsign
    {1, "", "", "", ""},
    {2, "DL1AA", "DL1AA", drawn, ""},
    {2, "DL1AA;XY", "DL1AA;XY", drawn, ""},
    {3, "RA1AA", "RA1AA", drawn, "", true},
    {3, "RA1AA;MA", "RA1AA", "MA", "", false},
    {3, "RA1AA;", "RA1AA", "", "", false},
    {3, "RA1AA;A;B", "RA1AA", "A;B", "", false},
    {3, ";MA", "", "MA", "", false},
    {4, "RA3AA;MO12", "RA3AA", "MO12", "", false},
    {4, "DL1AA", "DL1AA", drawn, "", true},
    {5, "RA3AA;55N37E", "RA3AA", drawn, "55N37E"},
    {5, "RA3AA", "RA3AA", drawn, ""},
    {5, "RA3AA;5;6", "RA3AA", drawn, "5;6"},
    {6, "RA3AA;KO85", "RA3AA", drawn, "KO85"},
    {7, "RA3AA;KO85UR", "RA3AA", "", "KO85UR"},
    {7, "RA3AA", "RA3AA", "", ""},
    {7, "RA3AA;", "RA3AA", "", ""},
    {8, "K1AB;JOHN;1234", "K1AB", "JOHN", "1234"},
    {8, "K1AB;A", "K1AB", "A", ""},
    {8, "K1AB;A;B;C", "K1AB", "A", "B;C"},
    {8, "K1AB", "K1AB", "", ""},
    {8, "K1AB;;MA", "K1AB", "", "MA"},
};

// Pads but never shortens: 7 becomes "007", 1999 stays "1999".
QString threeDigitsOf(int n) {
    return QString::number(n).rightJustified(3, '0');
}

} // namespace

TEST(Stations, EachModeSplitsTheRecordAsItsExchangeNeeds) {
    FormRig rig;
    mainForm& f = rig.build(3);
    for (const RecordCase& c : recordCases) {
        // A book of one record makes the drawn row certain. The remark must be cut off in each
        // case, also for the empty record, where the line begins with the space.
        rig.workdir.write("book", QByteArray(c.record) + " remark\n");
        f.modes(c.mode);
        f.loadFile("book"); // after the mode: R-DX-C and CQ-M load their own
        // No draw can give -5, as serial numbers start at 1, so a serial left untouched can be
        // told from a new one.
        f.worked.serial = -5;
        // Set to the opposite of the expected value, so modes 3 and 4 pass only if the draw really
        // writes the flag.
        f.worked.item1IsSerial = !c.number;
        f.rndCall();
        const QString what = QString("mode %1, %2").arg(c.mode).arg(c.record);
        EXPECT_EQ(f.worked.call, c.call) << what.toStdString();
        EXPECT_FALSE(f.worked.call.isNull());
        EXPECT_EQ(f.lblCall.text, c.call);
        EXPECT_EQ(f.worked.item2, c.item2) << what.toStdString();
        // Compares pointers, not characters: a table row must name drawn itself to ask for a
        // serial number.
        if (c.item1 == drawn) {
            EXPECT_GE(f.worked.serial, 1) << what.toStdString();
            EXPECT_LT(f.worked.serial, 2000);
            EXPECT_EQ(f.worked.item1, threeDigitsOf(f.worked.serial)) << what.toStdString();
            EXPECT_EQ(f.worked.item1Cut, mainForm::num_09(f.worked.item1));
        } else {
            EXPECT_EQ(f.worked.item1, c.item1) << what.toStdString();
            EXPECT_EQ(f.worked.item1Cut, "") << what.toStdString();
            EXPECT_EQ(f.worked.serial, -5) << what.toStdString(); // kept: not used for such a station
        }
        if (c.mode == 3 || c.mode == 4)
            EXPECT_EQ(f.worked.item1IsSerial, c.number) << what.toStdString();
        else
            EXPECT_EQ(f.worked.item1IsSerial, !c.number)
                << what.toStdString(); // only R-DX-C and RDA-C write it
    }
}

TEST(Stations, EveryDrawResetsTheStationAndEmptiesTheFieldsOfItsMode) {
    FormRig rig;
    mainForm& f = rig.build();
    rig.workdir.write("book", "RA3AA;X;Y\n");
    // Whether a draw in this mode empties the second and the third field.
    struct Emptied {
        int mode;
        bool box2, box3;
    };
    // Modes 1 and 2 keep both fields, 3, 4 and 7 empty only the third, and 5, 6 and 8 empty both.
    const Emptied cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {4, false, true},
                             {5, true, true},   {6, true, true},   {7, false, true}, {8, true, true}};
    for (const Emptied& c : cases) {
        f.modes(c.mode);
        f.loadFile("book");
        // Leftovers of an earlier contact, put in after modes() and loadFile() so that only the
        // draw can clear them. The caret stands behind the three letters and must go back to 0
        // with the text.
        f.textBoxCall = {"UA9", false, colors::white, 3};
        f.textBox2.text = "22";
        f.textBox3.text = "33";
        f.ownSending.txNum_1_Str_TN = "TT1";
        f.worked.item1Copied = "NIL";
        f.worked.item2Copied = "NIL";
        f.lblHelp.text = "UA9BBB";
        f.rndCall();
        EXPECT_EQ(f.textBoxCall.text, "") << c.mode;
        EXPECT_EQ(f.textBoxCall.caret, 0) << c.mode;
        EXPECT_EQ(f.textBox2.text, c.box2 ? "" : "22") << c.mode;
        EXPECT_EQ(f.textBox3.text, c.box3 ? "" : "33") << c.mode;
        EXPECT_EQ(f.ownSending.txNum_1_Str_TN, "");
        EXPECT_EQ(f.worked.item1Copied, "");
        EXPECT_EQ(f.worked.item2Copied, "");
        EXPECT_FALSE(f.worked.item1Copied.isNull());
        EXPECT_EQ(f.lblHelp.text, "F12");
        // Only the warm-up moves the focus (with its highlight) back to the callsign field.
        f.textBox3_Focus();
        f.rndCall();
        EXPECT_EQ(f.focus, c.mode == 1 ? Focus::Call : Focus::Box3) << c.mode;
    }
}

TEST(Stations, DrawsStayInsideTheirHalfOpenRanges) {
    FormRig rig;
    // The callbook that modes(2) loads by itself, so no loadFile() follows. Mode 2 also draws a
    // serial number for each station, which the serial checks need.
    rig.workdir.write("Data/All", "A\nB\nC\n");
    mainForm& f = rig.build(11);
    f.modes(2);
    // The dot range of a level in milliseconds: dotFrom can be drawn, dotTo cannot.
    struct Level {
        void (mainForm::*apply)();
        int dotFrom, dotTo;
    };
    // A shorter dot is a faster station, so the harder the level, the lower its numbers.
    const Level levels[] = {
        {&mainForm::levEasy, 60, 90}, {&mainForm::levMedium, 35, 48}, {&mainForm::levMaster, 25, 40}};
    for (const Level& l : levels) {
        (f.*l.apply)();
        std::set<int> dots, fronts, serials;
        std::set<QString> calls;
        // The lows start above their ranges and the highs below, so the first draw replaces them
        // all.
        int lowFreq = 10000, highFreq = 0, lowVol = 40000, highVol = 0;
        // Enough draws to meet each of the 1999 serial numbers: one given number is missed with a
        // chance of about e^-10. The seed is fixed, so the outcome does not change from run to
        // run.
        for (int i = 0; i < 20000; ++i) {
            f.rndCall();
            dots.insert(f.worked.dotMs);
            fronts.insert(f.worked.edgeMs);
            serials.insert(f.worked.serial);
            calls.insert(f.worked.call);
            lowFreq = std::min(lowFreq, f.worked.pitchHz), highFreq = std::max(highFreq, f.worked.pitchHz);
            lowVol = std::min<int>(lowVol, f.worked.volume),
            highVol = std::max<int>(highVol, f.worked.volume);
        }
        // Every value of each range comes up, and the upper bound never does.
        EXPECT_EQ(*dots.begin(), l.dotFrom);
        EXPECT_EQ(*dots.rbegin(), l.dotTo - 1);
        // With both ends already checked, the count shows there is no gap: 90 - 60 = 30 dots for
        // the easy level.
        EXPECT_EQ(static_cast<int>(dots.size()), l.dotTo - l.dotFrom);
        EXPECT_EQ(fronts, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(*serials.begin(), 1);
        EXPECT_EQ(*serials.rbegin(), 1999);
        EXPECT_EQ(lowFreq, 500);
        EXPECT_EQ(highFreq, 899);
        // The amplitude has 21845 possible values, more than there are draws, so its ends are only
        // approached to within 200.
        EXPECT_LT(lowVol, 10922 + 200);
        EXPECT_GE(lowVol, 10922);
        EXPECT_GT(highVol, 32766 - 200);
        EXPECT_LE(highVol, 32766);
        EXPECT_EQ(calls, (std::set<QString>{"A", "B", "C"}));
    }
}

TEST(Stations, FixedSpeedGivesEveryStationTheFixedDotAndDrawsTheRest) {
    FormRig rig;
    mainForm& f = rig.build(5);
    // Start-up leaves the speed random, so this one call switches to the fixed speed.
    f.radioFix_CheckedChanged();
    f.comboBoxRx_SelectedIndexChanged(45); // "60"
    std::set<int> fronts;
    for (int i = 0; i < 500; ++i) {
        f.rndCall();
        // 1200 / 60 WPM = 20 ms.
        EXPECT_EQ(f.worked.dotMs, 20);
        fronts.insert(f.worked.edgeMs);
    }
    // Nine edges are possible, so more than five different ones show that the edge is still drawn.
    EXPECT_GT(fronts.size(), 5u);
}

TEST(Stations, DrawsComeInTheirOrder) {
    // Edge, dot, pitch, amplitude, row, then the serial number where the contest has one (in
    // R-DX-C and RDA-C only for a station that sends no region or district): one generator with
    // the same seed, taken in that order, gives the same stations, and nothing else is drawn.
    FormRig rig;
    // Records with and without a semicolon alternate, so modes 3 and 4 meet both kinds. "C7;"
    // counts as one with a region and draws no serial number.
    const QStringList mixed{"C0", "C1;X1", "C2", "C3;X3;Y", "C4", "C5;X5", "C6", "C7;", "C8", "C9;X9"};
    rig.workdir.write("book", mixed.join('\n').toLatin1() + "\n");
    mainForm& f = rig.build(2024);
    std::mt19937 replica;
    // Turns the half-open range into the closed one the distribution wants: take(1, 10) gives 1 to
    // 9. A new distribution for each call carries nothing over from the last.
    auto take = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to - 1)(replica); };
    for (int mode = 1; mode <= 8; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        f.modes(mode);
        f.loadFile("book"); // after the mode: CQ-M and R-DX-C load their own
        // Copied only after the mode and the book are set, so whatever those steps may draw is
        // left out of the comparison.
        replica = f.random;
        for (int i = 0; i < 50; ++i) {
            f.rndCall();
            // Each take() moves the replica on, so the order of these lines is the order being
            // tested.
            EXPECT_EQ(f.worked.edgeMs, take(1, 10));
            EXPECT_EQ(f.worked.dotMs, take(35, 48));
            EXPECT_EQ(f.worked.pitchHz, take(500, 900));
            EXPECT_EQ(f.worked.volume, take(10922, 32767));
            // Kept in a variable because a second take() would be another draw.
            const QString record = mixed[take(0, 10)];
            EXPECT_EQ(f.worked.call, mode <= 2 ? record : record.section(u';', 0, 0));
            const bool serial =
                mode == 2 || mode == 5 || mode == 6 || ((mode == 3 || mode == 4) && !record.contains(u';'));
            // The replica may draw only where the form does; one draw too many would shift all the
            // stations after it.
            if (serial) {
                EXPECT_EQ(f.worked.serial, take(1, 2000)) << record.toStdString();
            }
        }
        // Compares the generators' whole state, so even a draw whose value is never used would
        // show.
        EXPECT_TRUE(f.random == replica) << "no draw beyond these";
    }
    // With the fixed speed no dot is drawn.
    replica = f.random;
    f.radioFix_CheckedChanged();
    f.rndCall();
    EXPECT_EQ(f.worked.edgeMs, take(1, 10));
    EXPECT_EQ(f.worked.pitchHz, take(500, 900));
    EXPECT_EQ(f.worked.volume, take(10922, 32767));
    // Mode 8 is still set from the loop's last pass, so the callsign ends at the first semicolon
    // and no serial number follows.
    EXPECT_EQ(f.worked.call, mixed[take(0, 10)].section(u';', 0, 0));
}

TEST(Stations, CutNumbers) {
    // Only 0 and 9 change, to T and N; letters and other digits stay, and a text is not padded:
    // "0" gives "T", not "TTT".
    const std::pair<const char*, const char*> texts[] = {{"007", "TT7"}, {"090", "TNT"},   {"100", "1TT"},
                                                         {"999", "NNN"}, {"1909", "1NTN"}, {"1234", "1234"},
                                                         {"0", "T"},     {"A9B0", "ANBT"}};
    for (const auto& [text, cut] : texts)
        EXPECT_EQ(mainForm::num_09(QString(text)), cut) << text;
    // The overload for numbers pads to three digits before cutting: 9 becomes "009", then "TTN".
    // Longer numbers keep their length.
    const std::pair<int, const char*> numbers[] = {{9, "TTN"},  {1000, "1TTT"}, {1, "TT1"},    {42, "T42"},
                                                   {90, "TNT"}, {123, "123"},   {1999, "1NNN"}};
    for (const auto& [number, cut] : numbers)
        EXPECT_EQ(mainForm::num_09(number), cut) << number;
}
