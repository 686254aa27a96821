// The eight contests: what each mode sets, what every mode change resets, and the operator's
// fixed exchange taken from the station settings.

#include "support/form_rig.h"

#include <gtest/gtest.h>

using namespace contest;
using testing_support::FormRig;

namespace {

// One row holds the screen expected after modes(mode). The four columns entries are compared, in
// order, with columnHeader4 to columnHeader7, so an unused column needs an explicit "".
struct ModeCase {
    int mode;
    const char* title;
    const char* caption1;
    const char* caption2;
    const char* box2;
    bool box2ReadOnly;
    bool box3ReadOnly;
    bool fileShown;
    QStringList columns;
};

// The rows run in this order on one form, so each mode also has to undo what the previous row
// left. For example, mode 5 must empty and unlock the second box that mode 4 filled with "599" and
// made read-only.
const ModeCase modeCases[] = {
    {1, "Разминка", "RST", "", "599", true, true, true, {"RST", "RST", "", ""}},
    {2, "CQ - M", "RST", "Номер Связи", "599", true, false, false, {"RST", "Num", "UBN", ""}},
    {3, "R-DX-C", "RST", "Номер Связи/Область", "599", true, false, false, {"RST", "Num", "UBN", ""}},
    {4, "RDA-C", "RST", "Номер Связи / RDA", "599", true, false, true, {"RST", "Num", "UBN", ""}},
    {5, "RAEM", "Номер Связи", "Координаты", "", false, false, false, {"Num", "UBN", "QTH", "UBN"}},
    {6,
     "Кубок РФ",
     "Номер Связи",
     "QTH-Loc (4 знака)",
     "",
     false,
     false,
     false,
     {"Num", "UBN", "LOC", "UBN"}},
    {7, "EurAsia HF", "RST", "QTH-Loc (6 знаков)", "599", true, false, false, {"RST", "LOC", "UBN", ""}},
    // Latin N, then Cyrillic а, м, е.
    {8,
     "CWT",
     "Имя",
     "Номер или Префикс",
     "",
     false,
     false,
     false,
     {QString("N") + QChar(0x430) + QChar(0x43C) + QChar(0x435), "UBN", "Pref", "UBN"}},
};

} // namespace

// Both callbook files are written before the loop because modes 2 and 3 load them on the way
// through.
TEST(Modes, EachModeSetsItsFieldsCaptionsAndColumns) {
    FormRig rig;
    rig.workdir.write("Data/All", "DL1AA\n");
    rig.workdir.write("Data/rdxc", "RA1;MA\n");
    mainForm& f = rig.build();
    for (const ModeCase& c : modeCases) {
        // Every field that a mode change must reset first gets a value different from the expected
        // one; otherwise a reset that did nothing would still pass. txNum_1, for instance, goes in
        // as 17 and must come out as 1.
        f.logRecord.qsoErr = true;
        f.worked.call = "UA9BBB";
        f.ownSending.txNum_1 = 17;
        f.listView.rows.push_back({{"001"}, colors::stripe});
        f.listView.rows.push_back({{"002"}, colors::logRowGrey});
        f.textBoxCall.text = "UA9";
        f.textBox2.text = "12";
        f.textBox3 = {"34", false, colors::red, 2};
        f.lblHelp.text = "UA9BBB";
        // Focus is moved off the callsign field so that finding it there after modes() proves a
        // real move.
        f.textBox2_Focus();

        f.modes(c.mode);
        EXPECT_EQ(f.contestChoice.mode, c.mode);
        EXPECT_EQ(f.lbl_R.text, c.title) << c.mode;
        EXPECT_EQ(f.lblNum1.text, c.caption1) << c.mode;
        EXPECT_EQ(f.lblNum2.text, c.caption2) << c.mode;
        EXPECT_EQ(f.textBox2.text, c.box2) << c.mode;
        EXPECT_EQ(f.textBox2.readOnly, c.box2ReadOnly) << c.mode;
        EXPECT_EQ(f.textBox3.text, "") << c.mode;
        EXPECT_EQ(f.textBox3.caret, 0) << c.mode;
        EXPECT_EQ(f.textBox3.readOnly, c.box3ReadOnly) << c.mode;
        EXPECT_EQ(f.lbl_File.visible, c.fileShown) << c.mode;
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        EXPECT_EQ((QStringList{f.columnHeader4, f.columnHeader5, f.columnHeader6, f.columnHeader7}),
                  c.columns)
            << c.mode;
        // The contest starts afresh.
        EXPECT_FALSE(f.logRecord.qsoErr);
        // This asks for a null string, which is stricter than comparing with "": a QString that is
        // empty but not null would fail.
        EXPECT_TRUE(f.worked.call.isNull());
        EXPECT_EQ(f.ownSending.txNum_1, 1);
        EXPECT_TRUE(f.listView.rows.empty());
        EXPECT_EQ(f.textBoxCall.text, "");
        EXPECT_EQ(f.ownSending.txNum_2_Fix, "");
        // The callsign field gets the focus through its focus operation: highlight and hint.
        EXPECT_EQ(f.focus, Focus::Call);
        EXPECT_EQ(f.textBoxCall.back, (Rgb{240, 240, 240}));
        EXPECT_EQ(f.textBox2.back, (Rgb{200, 210, 255}));
        EXPECT_EQ(f.lblHelp.text, "F12");
    }
}

TEST(Modes, CallingWordsAndCallbooksPerMode) {
    FormRig rig;
    rig.workdir.write("Data/All", "DL1AA\n");
    rig.workdir.write("Data/rdxc", "RA1;MA\n");
    mainForm& f = rig.build();
    struct Case {
        int mode;
        const char* cq;     // after modes(mode), starting from "XX "
        const char* record; // the loaded callbook's first record
    };
    // "XX " in the cq column means the mode left the calling words alone. "RA3AAA" is the first
    // record of Data/russia, which is loaded before each case, so only modes 2 and 3 show a
    // different book here.
    const Case cases[] = {
        {1, "XX ", "RA3AAA"}, {2, "TEST ", "DL1AA"}, {3, "TEST ", "RA1;MA"}, {4, "TEST ", "RA3AAA"},
        {5, "XX ", "RA3AAA"}, {6, "XX ", "RA3AAA"},  {7, "XX ", "RA3AAA"},   {8, "XX ", "RA3AAA"},
    };
    for (const Case& c : cases) {
        // Reloading the book and resetting cq keeps the cases independent. Without it, mode 4
        // would still see "RA1;MA" from mode 3, and mode 5 would inherit "TEST ".
        f.loadFile("Data/russia");
        f.contestChoice.cq = "XX ";
        f.modes(c.mode);
        EXPECT_EQ(f.contestChoice.cq, c.cq) << c.mode;
        EXPECT_EQ(f.callBook.at(0), c.record) << c.mode;
    }
    // Modes keep what the operator chose.
    f.levMaster();
    // These choices go through the form's own handlers, and the values checked below are their
    // results: levMaster gives 35 WPM, and tone index 8 gives 800.
    f.radioFix_CheckedChanged();
    f.cbTone_SelectedIndexChanged(8);
    f.presentation.colorStr = false;
    f.ownStation.myCall = "RA3XYZ";
    f.modes(2);
    EXPECT_EQ(f.lbl_Lev.text, "Спортсмен");
    EXPECT_EQ(f.ownSending.txWPM, 35);
    EXPECT_TRUE(f.radioFix);
    EXPECT_EQ(f.ownSending.txFreq, 800);
    EXPECT_FALSE(f.presentation.colorStr);
    EXPECT_EQ(f.ownStation.myCall, "RA3XYZ");
}

TEST(Modes, FixedExchangeComesFromTheStationSettings) {
    FormRig rig;
    mainForm& f = rig.build();
    rig.workdir.write("Data/All", "DL1AA\n");
    rig.workdir.write("Data/rdxc", "RA1\n");
    struct Setting {
        const char* rda;
        const char* qth;
        const char* loc;
        const char* expected[8]; // txNum_2_Fix after modes(1) .. modes(8)
    };
    // Modes 3 and 6 use only the start of a setting: "MO12A" gives "MO" and "KO85UR" gives "KO85".
    // Modes 4, 5 and 7 send theirs whole, while 1, 2 and 8 have no fixed exchange. The last row
    // leaves all three settings null.
    const Setting settings[] = {
        {"MO12A", "55N37E", "KO85UR", {"", "", "MO", "MO12A", "55N37E", "KO85", "KO85UR", ""}},
        {"SP01", "43N131E", "PN53FB", {"", "", "SP", "SP01", "43N131E", "PN53", "PN53FB", ""}},
        {nullptr, nullptr, nullptr, {"", "", "", "", "", "", "", ""}},
    };
    for (const Setting& s : settings) {
        f.ownStation.myRDA = s.rda ? QString(s.rda) : QString();
        f.ownStation.myQTH = s.qth ? QString(s.qth) : QString();
        f.ownStation.myLoc = s.loc ? QString(s.loc) : QString();
        for (int m = 1; m <= 8; ++m) {
            // The marker shows that a mode without a fixed exchange clears the old one instead of
            // leaving it.
            f.ownSending.txNum_2_Fix = "OLD";
            f.modes(m);
            EXPECT_EQ(f.ownSending.txNum_2_Fix, s.expected[m - 1]) << "mode " << m;
            // A separate check is needed because a null QString compares equal to "", so the line
            // above cannot tell them apart.
            EXPECT_FALSE(f.ownSending.txNum_2_Fix.isNull());
        }
    }
}

// No Data/rdxc is written here, so loading fails, yet the mode number and title must still change.
// The failure shows as a zero stringFile and a single message naming the path.
TEST(Modes, MissingCallbookOfAModeStillSelectsIt) {
    FormRig rig;
    mainForm& f = rig.build();
    f.modes(3);
    EXPECT_EQ(f.contestChoice.mode, 3);
    EXPECT_EQ(f.lbl_R.text, "R-DX-C");
    EXPECT_EQ(f.stringFile, 0);
    // ASSERT stops the test here if the count is wrong, so the index below never reads an empty
    // list.
    ASSERT_EQ(rig.messageBox.messages().size(), 1u);
    EXPECT_EQ(rig.messageBox.messages()[0].text, "Data/rdxc");
}
