// Callbook files: reading, splitting, finding, and the twelve commands of the mode menu.

#include "support/form_rig.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <random>

using namespace contest;
using testing_support::FormRig;

namespace {

struct FileCase {
    const char* what;
    QByteArray bytes;
    QStringList records; // the station record of every row
};

const QString nbsp = QString(QChar(0x00A0));
const QString ideographic = QString(QChar(0x3000));

// Text in UTF-16 or UTF-32, either byte order, with its byte-order mark in front.
QByteArray encoded(const QString& text, QStringConverter::Encoding e) {
    QStringEncoder encoder(e, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

QStringList recordsOf(const mainForm& f) {
    QStringList out;
    for (std::size_t i = 0; i < f.callBook.size(); ++i)
        out.append(f.callBook.at(i));
    return out;
}

const QString longest = QString(CallbookRecords::maxRecord, QChar('E'));

std::vector<FileCase> fileCases() {
    const QString cyrillicBook = QStringLiteral("RA1;МО Москва\r\nUA2\n");
    return {
        {"three lines, final LF", "A1\nB2\nC3\n", {"A1", "B2", "C3"}},
        {"last line without ending", "A1\nB2", {"A1", "B2"}},
        {"CR endings", "A1\rB2\r", {"A1", "B2"}},
        {"CRLF endings", "A1\r\nB2\r\n", {"A1", "B2"}},
        {"mixed endings", "A1\r\n\rB2\n\r\nC3", {"A1", "", "B2", "", "C3"}},
        {"LF CR is two endings", "A1\n\rB2", {"A1", "", "B2"}},
        {"empty file", "", {}},
        {"only a line ending", "\n", {""}},
        {"empty lines inside", "A1\n\nB2\n", {"A1", "", "B2"}},
        {"byte-order mark skipped", "\xEF\xBB\xBFRA1\nUA2\n", {"RA1", "UA2"}},
        {"only a byte-order mark", "\xEF\xBB\xBF", {}},
        {"remark after a blank", "RA1;MA some remark\n", {"RA1;MA"}},
        {"two blanks", "RA1  X", {"RA1"}},
        {"leading blank gives an empty record", " RA1\n\tUA2", {"", ""}},
        {"trailing blank", "RA1 \n", {"RA1"}},
        {"tab, vertical tab, form feed end the record", "A\tB\nC\vD\nE\fF", {"A", "C", "E"}},
        {"Unicode white space ends the record",
         QString("A" + nbsp + "B\nC" + ideographic + "D").toUtf8(),
         {"A", "C"}},
        {"next line and line separator end the record, not the line",
         QString("A" + QString(QChar(0x85)) + "B" + QString(QChar(0x2028)) + "C\nD").toUtf8(),
         {"A", "D"}},
        {"Cyrillic kept as it is", cyrillicBook.toUtf8(), {"RA1;МО", "UA2"}},
        {"semicolon and lower case untouched", "ra1;;x\n", {"ra1;;x"}},
        // An editor's "Unicode": UTF-16 with its mark, in either byte order; UTF-32 likewise.
        {"UTF-16 little-endian", encoded(cyrillicBook, QStringConverter::Utf16LE), {"RA1;МО", "UA2"}},
        {"UTF-16 big-endian", encoded(cyrillicBook, QStringConverter::Utf16BE), {"RA1;МО", "UA2"}},
        {"UTF-32 little-endian", encoded(cyrillicBook, QStringConverter::Utf32LE), {"RA1;МО", "UA2"}},
        {"UTF-16 ending inside a character",
         encoded("RA1\nUA2", QStringConverter::Utf16LE) + "\x42",
         {"RA1", QString::fromUtf16(u"UA2\uFFFD")}},
        {"UTF-16 bytes without a mark are read as UTF-8",
         QByteArray("R\0A\0\n\0", 6),
         {QString::fromUtf8(QByteArray("R\0A\0", 4)), QString(QChar(0))}},
        // A record is kept to its first maxRecord characters, whatever follows on the line.
        {"longest record kept whole", (longest + "\n" + longest + " remark").toUtf8(), {longest, longest}},
        {"longer record cut", (longest + "XYZ;AB remark\nB").toUtf8(), {longest, "B"}},
        {"cut never splits a pair of halves",
         (QString(CallbookRecords::maxRecord - 1, QChar('E')) + QString::fromUtf16(u"\U0001F4FB")).toUtf8(),
         {QString(CallbookRecords::maxRecord - 1, QChar('E'))}},
    };
}

} // namespace

TEST(Callbook, EveryLineGivesItsStationRecord) {
    FormRig rig;
    mainForm& f = rig.build();
    for (const FileCase& c : fileCases()) {
        rig.workdir.write("book", c.bytes);
        f.loadFile("book");
        EXPECT_EQ(recordsOf(f), c.records) << c.what;
        EXPECT_EQ(f.stringFile, static_cast<int>(c.records.size())) << c.what;
    }
    EXPECT_TRUE(rig.messageBox.messages().empty());
}

TEST(Callbook, LongLinesAcrossReadBuffersAndCrLfSplitBetweenThem) {
    FormRig rig;
    mainForm& f = rig.build();
    // The reader takes the file in pieces of 1 MiB: put a line and a CR LF across the seams.
    const QByteArray longCall(1 << 20, 'Q');
    QByteArray bytes = "RA1A " + QByteArray((1 << 20) - 6, 'A') + "\r\n" + longCall + " X\r\nB";
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    EXPECT_EQ(recordsOf(f), (QStringList{"RA1A", QString(CallbookRecords::maxRecord, 'Q'), "B"}));

    // A character of two bytes split by the seam is decoded whole; so is a UTF-16 pair of halves.
    bytes = "RA1 " + QByteArray((1 << 20) - 5, 'A') + "\nЖ\n";
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    EXPECT_EQ(recordsOf(f), (QStringList{"RA1", "Ж"}));
    const QString radio = QString::fromUtf16(u"\U0001F4FB");
    bytes = encoded("RA1 " + QString((1 << 19) - 7, 'A') + "\n" + radio + "\n", QStringConverter::Utf16BE);
    ASSERT_EQ(bytes.indexOf("\xD8\x3D\xDC\xFB"), (1 << 20) - 2); // the two halves lie either side
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    EXPECT_EQ(recordsOf(f), (QStringList{"RA1", radio}));
}

// Empty lines are rows that can be drawn (a station with an empty callsign), each counted,
// but they hold no memory of their own: a file of millions of them costs a few bytes.
TEST(Callbook, EmptyLinesAreRowsThatHoldNoMemory) {
    FormRig rig;
    mainForm& f = rig.build();
    const int empties = 2'000'000;
    QByteArray bytes = "RA1\n" + QByteArray(empties, '\n') + "UA2\n";
    for (int i = 0; i < 1000; ++i)
        bytes += "\r\n \n\t x\n";
    bytes += "DL3";
    rig.workdir.write("book", bytes);
    f.loadFile("book");
    ASSERT_EQ(f.stringFile, empties + 3 + 3000);
    EXPECT_EQ(f.callBook.at(0), "RA1");
    EXPECT_EQ(f.callBook.at(1), "");
    EXPECT_EQ(f.callBook.at(std::size_t(empties)), "");
    EXPECT_EQ(f.callBook.at(std::size_t(empties) + 1), "UA2");
    EXPECT_EQ(f.callBook.at(std::size_t(empties) + 2 + 2999), "");
    EXPECT_EQ(f.callBook.at(std::size_t(f.stringFile) - 1), "DL3");
    EXPECT_LT(f.callBook.bytesHeld(), std::size_t(1) << 20)
        << "two million empty lines must not cost 8 bytes each (16 MB)";
}

// Records and empty rows in any order come back row by row as they went in.
TEST(Callbook, RecordsAndRunsOfEmptyRowsComeBackInTheirPlaces) {
    std::mt19937 rnd(7);
    CallbookRecords rows;
    QStringList expected;
    for (int i = 0; i < 20000; ++i) {
        switch (rnd() % 4) {
        case 0:
        case 1:
            expected << QStringLiteral("R%1").arg(i);
            rows.append(expected.back());
            break;
        case 2:
            expected << QString("");
            rows.append(QStringView());
            break;
        default: {
            const std::size_t n = rnd() % 5;
            for (std::size_t k = 0; k < n; ++k)
                expected << QString("");
            rows.appendEmpty(n);
        }
        }
    }
    ASSERT_EQ(rows.size(), std::size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        ASSERT_EQ(rows.at(std::size_t(i)), expected[i]) << "row " << i;
    rows.clear();
    EXPECT_TRUE(rows.empty());
    rows.appendEmpty(3);
    rows.append(u"A");
    EXPECT_EQ(rows.at(2), "");
    EXPECT_EQ(rows.at(3), "A");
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
        EXPECT_EQ(f.callBook.at(0), l.record) << l.name;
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
        f.contestChoice.cq = "XX ";
        f.ownSending.txNum_1 = 9;
        f.listView.rows.push_back({});
        (f.*c.command)();
        EXPECT_EQ(f.contestChoice.mode, c.mode) << c.file;
        EXPECT_EQ(f.contestChoice.cq, c.cq) << c.file;
        ASSERT_EQ(f.stringFile, 2) << c.file;
        EXPECT_EQ(f.callBook.at(0), c.file);
        EXPECT_EQ(f.ownSending.txNum_1, 1);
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
        EXPECT_EQ(f.contestChoice.mode, c.mode) << c.file;
        EXPECT_EQ(f.contestChoice.cq, c.cq) << c.file;
        EXPECT_EQ(f.stringFile, 0);
        const std::mt19937 before = f.random;
        f.textBoxCall.text = "UA9";
        f.worked.item1 = "123";
        f.rndCall();
        EXPECT_TRUE(f.worked.call.isNull()) << c.file;
        EXPECT_TRUE(f.random == before) << c.file; // nothing drawn at all
        EXPECT_EQ(f.textBoxCall.text, "");         // the draw's reset still happens
        EXPECT_EQ(f.worked.item1, "");
        EXPECT_EQ(f.lblCall.text, "");
    }
    const auto shown = rig.messageBox.messages();
    ASSERT_EQ(shown.size(), std::size(menuCases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, menuCases[i].file);
        EXPECT_EQ(shown[i].title, "Файл не найден!!!");
    }
}
