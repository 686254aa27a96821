// The trainer as it stands after start-up, and start-up without its callbook.

#include "support/form_rig.h"

#include <gtest/gtest.h>

using namespace contest;
using testing_support::FormRig;

// Null and empty are kept apart throughout. Comparing a QString with "" passes for both, so where
// the difference matters the test asks isNull() as well. Null means no station has been drawn yet,
// while a draw leaves empty strings.
TEST(Startup, StateAfterStartUp) {
    FormRig rig;
    // Written before build(), because construction reads this callbook. The second record has a
    // remark after a space, and the last line ends in a newline that must not count as a fourth
    // record.
    rig.workdir.write("Data/russia", "RA3AAA\nUA9BBB remark\nR7C\n");
    mainForm& f = rig.build();

    EXPECT_EQ(f.stringFile, 3);
    // An ASSERT, since the next line indexes the book and must not run on a shorter one.
    ASSERT_EQ(f.callBook.size(), 3u);
    EXPECT_EQ(f.callBook.at(1), "UA9BBB"); // the remark is not kept
    EXPECT_TRUE(f.worked.call.isNull());
    EXPECT_TRUE(f.ownSending.txCall.isNull());
    // No station yet: its exchange and the copies are absent, not empty.
    const std::pair<const char*, const QString*> absent[] = {{"worked.item1", &f.worked.item1},
                                                             {"worked.item1Cut", &f.worked.item1Cut},
                                                             {"worked.item1Copied", &f.worked.item1Copied},
                                                             {"worked.item2", &f.worked.item2},
                                                             {"worked.item2Copied", &f.worked.item2Copied}};
    // The name goes along with the pointer so that a failure tells which field was set.
    for (const auto& [name, text] : absent)
        EXPECT_TRUE(text->isNull()) << name;
    EXPECT_TRUE(f.ownSending.txNum_1_Str_TN.isNull());
    EXPECT_TRUE(f.ownStation.myCall.isNull() && f.ownStation.myQTH.isNull() && f.ownStation.myLoc.isNull() &&
                f.ownStation.myRDA.isNull());
    EXPECT_TRUE(f.worked.item1IsSerial);
    EXPECT_EQ(f.worked.serial, 0);
    EXPECT_EQ(f.worked.dotMs, 0);
    EXPECT_EQ(f.worked.pitchHz, 0);
    EXPECT_EQ(f.worked.volume, 0);
    EXPECT_EQ(f.worked.edgeMs, 0);

    // Values and expectations are matched by position alone, so a new entry needs its number at
    // the same place in expected. The two rxWPM bounds are dot lengths in milliseconds, not
    // speeds: the top speed has the shorter dot, which is why rxWPM_Max (35) is below rxWPM_Min
    // (48).
    const std::pair<const char*, int> numbers[] = {
        {"rxWPM_Max", f.ranges.rxWPM_Max},   {"rxWPM_Min", f.ranges.rxWPM_Min},
        {"rxFix", f.ranges.rxFix},           {"rxFreq_Min", f.ranges.rxFreq_Min},
        {"rxFreq_Max", f.ranges.rxFreq_Max}, {"rxVol_Min", f.ranges.rxVol_Min},
        {"rxVol_Max", f.ranges.rxVol_Max},   {"txWPM", f.ownSending.txWPM},
        {"txFreq", f.ownSending.txFreq},     {"txVol", f.ownSending.txVol},
        {"txFront", f.ownSending.txFront},   {"txNum_1", f.ownSending.txNum_1},
        {"mode", f.contestChoice.mode},      {"level", f.contestChoice.level},
        {"_Rb", f.presentation._Rb},         {"_Gb", f.presentation._Gb},
        {"_Bb", f.presentation._Bb},         {"_Rf", f.presentation._Rf},
        {"_Gf", f.presentation._Gf},         {"_Bf", f.presentation._Bf}};
    // Twenty numbers in the order of the pairs above: the first ten run from rxWPM_Max to txVol,
    // the other ten from txFront to _Bf.
    const int expected[] = {35, 48, 40, 500, 900, 10922, 32767, 40,  600, 32767,
                            3,  1,  1,  2,   240, 240,   240,   200, 210, 255};
    // The bound comes from numbers, so expected must have at least as many entries or the loop
    // reads past its end.
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;

    EXPECT_FALSE(f.ownSending.speed);
    EXPECT_FALSE(f.logRecord.callErr);
    EXPECT_FALSE(f.logRecord.qsoErr);
    EXPECT_TRUE(f.presentation.colorStr);
    EXPECT_FALSE(f.backgroundNoise.noiseOn);
    EXPECT_EQ(f.contestChoice.cq, "WSEM ");
    EXPECT_EQ(f.ownSending.txNum_2_Fix, "");
    // Unlike the station's texts above, this one is set to an empty string at start-up, which the
    // comparison with "" alone would not show.
    EXPECT_FALSE(f.ownSending.txNum_2_Fix.isNull());
    EXPECT_EQ(f.presentation.validChar, QString(QChar(8)) + "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/");
    // One control character (code 8, backspace), ten digits, 26 letters and the slash: 1 + 10 + 26
    // + 1 = 38.
    EXPECT_EQ(f.presentation.validChar.size(), 38);
    EXPECT_EQ(f.presentation._0, "0");
    EXPECT_EQ(f.presentation._00, "00");
    EXPECT_EQ(f.backgroundNoise.noiseLow, "Data/low.wav");
    EXPECT_EQ(f.backgroundNoise.noiseHigh, "Data/hig.wav");
    EXPECT_FALSE(f.machinery.rxThread);
    EXPECT_FALSE(f.machinery.txThread);

    // The window: warm-up with the Russian callbook, medium level, random speed.
    EXPECT_EQ(f.textBoxCall.text, "");
    EXPECT_FALSE(f.textBoxCall.readOnly);
    EXPECT_EQ(f.textBox2.text, "599");
    EXPECT_TRUE(f.textBox2.readOnly);
    EXPECT_EQ(f.textBox3.text, "");
    EXPECT_TRUE(f.textBox3.readOnly);
    EXPECT_EQ(f.focus, Focus::Call);
    // The field with the focus has the _Rb, _Gb, _Bb colour, the other two the _Rf, _Gf, _Bf one.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(f.textBoxCall.back, (Rgb{240, 240, 240}));
    EXPECT_EQ(f.textBox2.back, (Rgb{200, 210, 255}));
    EXPECT_EQ(f.textBox3.back, (Rgb{200, 210, 255}));
    EXPECT_EQ(f.lblNum1.text, "RST");
    EXPECT_EQ(f.lblNum2.text, "");
    EXPECT_EQ(f.lbl_R.text, "Разминка");
    EXPECT_EQ(f.lbl_File.text, "Россия");
    EXPECT_EQ(f.lbl_File.color, colors::red);
    EXPECT_TRUE(f.lbl_File.visible);
    EXPECT_EQ(f.lbl_Lev.text, "Любитель");
    EXPECT_EQ(f.lbl_Lev.color, colors::blue);
    // The label is in WPM, the drawn range in dot milliseconds. With a dot of 1200 / WPM, 48 ms is
    // 25 WPM and 35 ms is about 34, shown as 35.
    EXPECT_EQ(f.lblRnd.text, "25 - 35");
    EXPECT_EQ(f.lblRnd.color, colors::blue);
    EXPECT_TRUE(f.lblRnd.visible);
    EXPECT_EQ(f.lblHelp.text, "F12");
    EXPECT_FALSE(f.lblHelp.visible);
    EXPECT_FALSE(f.lblCall.visible);
    EXPECT_EQ((QStringList{f.columnHeader4, f.columnHeader5, f.columnHeader6, f.columnHeader7}),
              (QStringList{"RST", "RST", "", ""}));
    EXPECT_TRUE(f.listView.rows.empty());
    EXPECT_FALSE(f.radioFix);
    EXPECT_FALSE(f.comboBoxRx.visible);
    // The hidden box already agrees with rxFix: 30 WPM is a dot of 1200 / 30 = 40 ms.
    EXPECT_EQ(f.comboBoxRx.index, 15); // "30"
    EXPECT_EQ(f.comboBoxNoise.index, 0);
    EXPECT_EQ(f.comboBoxNoise.color, colors::red);
    EXPECT_EQ(f.comboBoxTone.index, 4); // "600"
    EXPECT_EQ(f.comboBoxTone.color, colors::blue);
    const CheckBox* boxes[] = {&f.checkBoxCall, &f.checkBoxQTH, &f.checkBoxLoc, &f.checkBoxRDA};
    // Same order as boxes, since the loop pairs them by index.
    const QStringList captions{"Позывной", "Координаты", "QTH-Локатор", "RDA"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->caption, captions[i]);
        EXPECT_FALSE(boxes[i]->checked);
        EXPECT_FALSE(boxes[i]->enabled);
    }

    // Nothing sounded, no noise touched, no message, nothing handed over.
    EXPECT_TRUE(rig.messageBox.messages().empty());
    EXPECT_TRUE(rig.noise.calls().isEmpty());
    EXPECT_EQ(rig.windowThread.posted(), 0);
    // The flag must be down again once build() returns.
    EXPECT_FALSE(f.machinery.constructing);
    EXPECT_FALSE(f.closing());
}

TEST(Startup, MissingCallbookShowsItsMessageAndFailsConstruction) {
    // With false the rig puts no callbook in place, so construction finds no Data/russia.
    FormRig rig(false);
    EXPECT_THROW(rig.build(), StartupError);
    // The exception leaves the constructor, so no half-built form may remain in the rig.
    EXPECT_EQ(rig.form, nullptr);
    const auto shown = rig.messageBox.messages();
    // Exactly one message, checked before shown[0] is read.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Data/russia");
    EXPECT_EQ(shown[0].title, "Файл не найден!!!");
}

TEST(Startup, EmptyStartupCallbookStillStarts) {
    // The file is there, so the program starts; it has nobody to call until a callbook is chosen.
    FormRig rig(false);
    // The rig's own callbook is left out and an empty one written instead. Only a missing file
    // stops the start; one without records gives a count of 0 and no message.
    rig.workdir.write("Data/russia", "");
    mainForm& f = rig.build();
    EXPECT_EQ(f.stringFile, 0);
    EXPECT_TRUE(rig.messageBox.messages().empty());
}

TEST(Startup, FixedSeedGivesTheSameStations) {
    QStringList calls[2];
    // By reference, so the draws land in calls. Each pass has its own rig and form, so the second
    // run starts from the seed again instead of going on where the first one stopped.
    for (QStringList& seen : calls) {
        FormRig rig(false);
        rig.workdir.write("Data/russia", "A1\nB2\nC3\nD4\nE5\nF6\nG7\nH8\n");
        mainForm& f = rig.build(42);
        for (int i = 0; i < 20; ++i) {
            f.rndCall();
            // With eight records a callsign alone would often match by chance, so the dot and
            // volume are appended: call A1, dot 40 and volume 20000 give "A14020000".
            seen << f.worked.call + QString::number(f.worked.dotMs) + QString::number(f.worked.volume);
        }
    }
    EXPECT_EQ(calls[0], calls[1]);
}
