// Callbook files: reading, splitting, finding, and the twelve commands of the mode menu.

#include "support/form_rig.h"

#include <gtest/gtest.h>

using namespace contest;
using testing_support::FormRig;

namespace {

struct FileCase {
    const char* what;
    QByteArray bytes;
    std::vector<QStringList> rows;
};

const QString nbsp = QString(QChar(0x00A0));
const QString ideographic = QString(QChar(0x3000));

std::vector<FileCase> fileCases() {
    return {
        {"three lines, final LF", "A1\nB2\nC3\n", {{"A1"}, {"B2"}, {"C3"}}},
        {"last line without ending", "A1\nB2", {{"A1"}, {"B2"}}},
        {"CR endings", "A1\rB2\r", {{"A1"}, {"B2"}}},
        {"CRLF endings", "A1\r\nB2\r\n", {{"A1"}, {"B2"}}},
        {"mixed endings", "A1\r\n\rB2\n\r\nC3", {{"A1"}, {""}, {"B2"}, {""}, {"C3"}}},
        {"LF CR is two endings", "A1\n\rB2", {{"A1"}, {""}, {"B2"}}},
        {"empty file", "", {}},
        {"only a line ending", "\n", {{""}}},
        {"empty lines inside", "A1\n\nB2\n", {{"A1"}, {""}, {"B2"}}},
        {"byte-order mark skipped", "\xEF\xBB\xBFRA1\nUA2\n", {{"RA1"}, {"UA2"}}},
        {"only a byte-order mark", "\xEF\xBB\xBF", {}},
        {"remark after a blank", "RA1;MA some remark\n", {{"RA1;MA", "some", "remark"}}},
        {"two blanks keep an empty field", "RA1  X", {{"RA1", "", "X"}}},
        {"leading blank gives an empty record", " RA1\n\tUA2", {{"", "RA1"}, {"", "UA2"}}},
        {"trailing blank gives an empty last field", "RA1 \n", {{"RA1", ""}}},
        {"tab, vertical tab, form feed split", "A\tB\vC\fD", {{"A", "B", "C", "D"}}},
        {"Unicode white space splits",
         QString("A" + nbsp + "B" + ideographic + "C").toUtf8(),
         {{"A", "B", "C"}}},
        {"next line and line separator split, not end lines",
         QString("A" + QString(QChar(0x85)) + "B" + QString(QChar(0x2028)) + "C").toUtf8(),
         {{"A", "B", "C"}}},
        {"Cyrillic kept as it is", "RA1;МО Москва\n", {{"RA1;МО", "Москва"}}},
        {"semicolon and lower case untouched", "ra1;;x\n", {{"ra1;;x"}}},
    };
}

} // namespace

TEST(Callbook, LinesAndFieldsAreReadExactly) {
    FormRig rig;
    mainForm& f = rig.build();
    for (const FileCase& c : fileCases()) {
        rig.workdir.write("book", c.bytes);
        f.loadFile("book");
        EXPECT_EQ(f.callBook, c.rows) << c.what;
        EXPECT_EQ(f.stringFile, static_cast<int>(c.rows.size())) << c.what;
    }
    EXPECT_TRUE(rig.messageBox.messages().empty());
}

TEST(Callbook, LongLinesAcrossReadBuffersAndCrLfSplitBetweenThem) {
    FormRig rig;
    mainForm& f = rig.build();
    // The reader takes the file in pieces of 1 MiB: put a line and a CR LF across the seams.
    const QByteArray longCall(1 << 20, 'Q');
    QByteArray bytes = QByteArray((1 << 20) - 1, 'A') + "\r\n" + longCall + " X\r\nB";
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    ASSERT_EQ(f.stringFile, 3);
    EXPECT_EQ(f.callBook[0].front().size(), (1 << 20) - 1);
    EXPECT_EQ(f.callBook[1], (QStringList{QString(longCall), "X"}));
    EXPECT_EQ(f.callBook[2], QStringList{"B"});

    // A character of two bytes split by the seam is decoded whole.
    bytes = QByteArray((1 << 20) - 1, 'A') + "Ж\n";
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    ASSERT_EQ(f.stringFile, 1);
    EXPECT_TRUE(f.callBook[0].front().endsWith("AЖ"));
}

TEST(Callbook, MissingFileEmptiesTheCallbookAfterItsMessage) {
    FormRig rig;
    mainForm& f = rig.build();
    ASSERT_GT(f.stringFile, 0);
    rig.workdir.write("Data/folder/inside", "X\n");
    const QString names[] = {"Data/none", "./Nothing.TXT", "Data/folder", ""};
    for (const QString& name : names) {
        f.loadFile("Data/russia");
        ASSERT_GT(f.stringFile, 0);
        f.loadFile(name);
        EXPECT_EQ(f.stringFile, 0) << name.toStdString();
        EXPECT_TRUE(f.callBook.empty());
    }
    const auto shown = rig.messageBox.messages();
    ASSERT_EQ(shown.size(), std::size(names));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, names[i]); // the name exactly as passed, a folder is no file
        EXPECT_EQ(shown[i].title, "Файл не найден!!!");
    }
}

TEST(Callbook, NamesAreFoundIgnoringCaseAndInTheInstalledFolder) {
    FormRig rig;
    mainForm& f = rig.build();
    rig.workdir.write("Data/Europe", "DL1AA\n");
    rig.workdir.write("installed/Data/rdxc", "RA1;MA\n");
    rig.workdir.write("installed/User.txt", "ON4XX\n");
    rig.workdir.write("User.txt", "G3ZZ\n"); // the working directory comes first
    rig.workdir.write("data/Mixed/File", "K1AB\n");
    struct Lookup {
        const char* name;
        const char* record; // nullptr: not found
    };
    const Lookup lookups[] = {
        {"Data/Russia", "RA3AAA"},   // written "Data/russia"
        {"DATA/EUROPE", "DL1AA"},    // every component
        {"Data/RDXC", "RA1;MA"},     // installed, ignoring case there too
        {"User.txt", "G3ZZ"},        // present here: the installed one is not used
        {"Data/Mixed/file", "K1AB"}, // "data" and "Data" both exist: the one holding it is taken
        {"Data/Europa", nullptr},
    };
    for (const Lookup& l : lookups) {
        f.loadFile(l.name);
        if (!l.record) {
            EXPECT_EQ(f.stringFile, 0) << l.name;
            continue;
        }
        ASSERT_GT(f.stringFile, 0) << l.name;
        EXPECT_EQ(f.callBook[0].front(), l.record) << l.name;
    }
    const auto shown = rig.messageBox.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Data/Europa");
}

TEST(Callbook, StartupFindsTheCallbookWrittenWithACapital) {
    FormRig rig(false);
    rig.workdir.write("Data/Russia", "RA3AAA\n");
    mainForm& f = rig.build();
    EXPECT_EQ(f.stringFile, 1);
}

// ---- the mode menu ----------------------------------------------------------------------------

namespace {

struct MenuCase {
    void (mainForm::*command)();
    const char* file; // the callbook the command loads
    int mode;
    const char* cq;
    const char* fileLabel; // nullptr: lbl_File left as it was
    Rgb fileColor;
};

const MenuCase menuCases[] = {
    {&mainForm::россияToolStripMenuItem_Click, "Data/Russia", 1, "WSEM ", "Россия", colors::red},
    {&mainForm::европаToolStripMenuItem_Click, "Data/Europe", 1, "CQ ", "Европа", colors::blue},
    {&mainForm::весьМирToolStripMenuItem_Click, "Data/All", 1, "CQ ", "Весь Мир", colors::black},
    {&mainForm::userToolStripMenuItem_Click, "User.txt", 1, "CQ ", "Пользовательский", colors::green},
    {&mainForm::CQmToolStripMenuItem_Click, "Data/All", 2, "TEST ", nullptr, {}},
    {&mainForm::rDXCToolStripMenuItem_Click, "Data/rdxc", 3, "TEST ", nullptr, {}},
    {&mainForm::россияToolStripMenuItem1_Click, "Data/rdacru", 4, "TEST ", "Россия", colors::red},
    {&mainForm::весьМирToolStripMenuItem1_Click, "Data/rdacall", 4, "TEST ", "Весь Мир", colors::black},
    {&mainForm::rAEMToolStripMenuItem_Click, "Data/raem", 5, "TEST ", nullptr, {}},
    {&mainForm::rFCupToolStripMenuItem_Click, "Data/rfcup", 6, "WSEM ", nullptr, {}},
    {&mainForm::eURASIAHFCHAMPToolStripMenuItem_Click, "Data/euasc", 7, "TEST ", nullptr, {}},
    {&mainForm::cWTМиниТестToolStripMenuItem_Click, "Data/cwt", 8, "CQ CWT ", nullptr, {}},
};

} // namespace

TEST(MenuCommands, EachLoadsItsCallbookSetsItsCallingWordsAndSelectsItsMode) {
    FormRig rig;
    // Every file holds its own name, so the loaded one can be told apart.
    for (const MenuCase& c : menuCases)
        rig.workdir.write(c.file, QByteArray(c.file) + "\nSECOND\n");
    mainForm& f = rig.build();
    for (const MenuCase& c : menuCases) {
        // Something to reset, and a label the command must not touch when it has none.
        f.lbl_File = {"before", colors::purple, true};
        f.cq = "XX ";
        f.txNum_1 = 9;
        f.listView.rows.push_back({});
        (f.*c.command)();
        EXPECT_EQ(f.mode, c.mode) << c.file;
        EXPECT_EQ(f.cq, c.cq) << c.file;
        ASSERT_EQ(f.stringFile, 2) << c.file;
        EXPECT_EQ(f.callBook[0].front(), c.file);
        EXPECT_EQ(f.txNum_1, 1);
        EXPECT_TRUE(f.listView.rows.empty());
        if (c.fileLabel) {
            EXPECT_EQ(f.lbl_File.text, c.fileLabel) << c.file;
            EXPECT_EQ(f.lbl_File.color, c.fileColor) << c.file;
        } else {
            EXPECT_EQ(f.lbl_File.text, "before") << c.file;
            EXPECT_EQ(f.lbl_File.color, colors::purple) << c.file;
        }
    }
    EXPECT_TRUE(rig.messageBox.messages().empty());
}

TEST(MenuCommands, EmptyCallbookStillSelectsTheModeButNoStationIsDrawn) {
    FormRig rig;
    mainForm& f = rig.build(7);
    std::filesystem::remove(rig.workdir.path() / "Data/russia");
    for (const MenuCase& c : menuCases) {
        (f.*c.command)(); // no files at all: each shows its message, then selects its mode
        EXPECT_EQ(f.mode, c.mode) << c.file;
        EXPECT_EQ(f.cq, c.cq) << c.file;
        EXPECT_EQ(f.stringFile, 0);
        const std::mt19937 before = f.random;
        f.textBoxCall.text = "UA9";
        f.rxNum_1_Str = "123";
        f.rndCall();
        EXPECT_TRUE(f.rxCall.isNull()) << c.file;
        EXPECT_TRUE(f.random == before) << c.file; // nothing drawn at all
        EXPECT_EQ(f.textBoxCall.text, "");         // the draw's reset still happens
        EXPECT_EQ(f.rxNum_1_Str, "");
        EXPECT_EQ(f.lblCall.text, "");
    }
    const auto shown = rig.messageBox.messages();
    ASSERT_EQ(shown.size(), std::size(menuCases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, menuCases[i].file);
        EXPECT_EQ(shown[i].title, "Файл не найден!!!");
    }
}
