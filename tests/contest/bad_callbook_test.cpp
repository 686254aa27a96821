// Callbooks that are broken in the ways files on a real disk get broken. Every case replaces
// the callbook that was loaded before; none may crash; a missing file (or a folder in its
// place) brings the message, a file that cannot be read leaves the callbook empty.

#include "support/form_rig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

using namespace contest;
using testing_support::FormRig;

namespace {

// Bytes of every value but the line endings, as a file of binary rubbish holds them.
QByteArray rubbish(int size, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out;
    while (out.size() < size) {
        const char c = static_cast<char>(gen() & 0xFF);
        if (c != '\n' && c != '\r') out.append(c);
    }
    return out;
}

struct Case {
    const char* what;
    std::function<void(FormRig&)> make; // puts "Data/book" (or nothing) in place
    bool message;                       // "Файл не найден!!!" shown
    std::vector<QString> records;       // the station records of the rows
    int rows = -1;                      // when set, only the number of rows is known
};

void writeBook(FormRig& rig, const QByteArray& bytes) {
    rig.workdir.write("Data/book", bytes);
}

} // namespace

TEST(BadCallbook, EveryBrokenFileReplacesTheCallbookWithoutHarm) {
    const QString tenMegabytes(10 * 1024 * 1024, QChar('X'));
    const std::vector<Case> cases = {
        {"empty", [](FormRig& r) { writeBook(r, ""); }, false, {}},
        {"binary rubbish in three lines",
         [](FormRig& r) {
             writeBook(r, rubbish(3000, 1) + "\n" + rubbish(3000, 2) + "\r\n" + rubbish(3000, 3));
         },
         false,
         {},
         3},
        {"not UTF-8",
         [](FormRig& r) {
             writeBook(r, "RA1A\xff\xfe"
                          "B\nRA2\xc0\xaf"
                          "C rest\n");
         },
         false,
         {QString::fromUtf16(u"RA1A\uFFFD\uFFFDB"), QString::fromUtf16(u"RA2\uFFFD\uFFFDC")}},
        {"ends inside a character",
         [](FormRig& r) { writeBook(r, "RA1A\nRA2B\xe2\x82"); },
         false,
         {"RA1A", QString::fromUtf16(u"RA2B\uFFFD")}},
        {"only a broken character",
         [](FormRig& r) { writeBook(r, "\xef"); },
         false,
         {QString::fromUtf16(u"\uFFFD")}},
        {"a single line of 10 MB",
         [&](FormRig& r) { writeBook(r, "RA1A " + tenMegabytes.toLatin1()); },
         false,
         {"RA1A"}},
        {"a record of 1 MB of Morse letters",
         [](FormRig& r) { writeBook(r, QByteArray(1 << 20, 'E') + "\nRA2B\n"); },
         false,
         {QString(CallbookRecords::maxRecord, 'E'), "RA2B"}},
        {"a folder in its place",
         [](FormRig& r) { std::filesystem::create_directories(r.workdir.path() / "Data/book"); },
         true,
         {}},
        {"a file that gives an error when read",
         [](FormRig& r) {
             std::filesystem::create_directories(r.workdir.path() / "Data");
             std::filesystem::create_symlink("/proc/self/mem", r.workdir.path() / "Data/book");
         },
         false,
         {}},
        {"missing", [](FormRig&) {}, true, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormRig rig;
        mainForm& f = rig.build();
        ASSERT_GT(f.stringFile, 0) << "the start-up callbook is in place";
        c.make(rig);

        f.loadFile("Data/book");

        const auto messages = rig.messageBox.messages();
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Data/book");
            EXPECT_EQ(messages[0].title, "Файл не найден!!!");
        } else {
            EXPECT_TRUE(messages.empty());
        }
        const auto lock = f.lockForTests();
        ASSERT_EQ(f.stringFile, static_cast<std::int32_t>(f.callBook.size()));
        if (c.rows >= 0) {
            EXPECT_EQ(f.stringFile, c.rows);
            continue;
        }
        ASSERT_EQ(f.callBook.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i)
            EXPECT_EQ(f.callBook.at(i), c.records[i]) << "row " << i;
    }
}

// Mode 000 keeps the file from an ordinary user. Root reads it all the same (the CI machine runs
// as root), so there the case says nothing and is left out.
TEST(BadCallbook, FileWithoutReadPermissionLeavesTheCallbookEmpty) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which may read a file of mode 000";
    FormRig rig;
    mainForm& f = rig.build();
    rig.workdir.write("Data/book", "RA1A\nRA2B\n");
    std::filesystem::permissions(rig.workdir.path() / "Data/book", std::filesystem::perms::none);
    f.loadFile("Data/book");
    EXPECT_TRUE(rig.messageBox.messages().empty());
    const auto lock = f.lockForTests();
    EXPECT_EQ(f.stringFile, 0);
    EXPECT_TRUE(f.callBook.empty());
}
