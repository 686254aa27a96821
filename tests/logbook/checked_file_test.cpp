// A file written whole or not at all, on a disk of its own that fills up: the old file stays
// as it was, nothing is left beside it, and the reason is told.

#include "logbook/checked_file.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using logbook::CheckedFile;
using logbook::writeWhole;
using testing_support::TinyDisk;

namespace {

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QByteArray text(int size, char c) {
    return QByteArray(size, c);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(CheckedFile, WritesTheWholeTextAndLeavesNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал \"тест\".adi"));
    EXPECT_EQ(writeWhole(path, "first"), QString());
    EXPECT_EQ(read(path), "first");
    EXPECT_EQ(writeWhole(path, text(100000, 'x')), QString());
    EXPECT_EQ(read(path), text(100000, 'x'));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("журнал \"тест\".adi")});
}

TEST(CheckedFile, AFolderInTheWayOrNoFolderIsToldAndNothingIsMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.adi")));
    EXPECT_FALSE(writeWhole(dir.filePath(QStringLiteral("taken.adi")), "x").isEmpty());
    EXPECT_FALSE(writeWhole(dir.filePath(QStringLiteral("no/such/a.adi")), "x").isEmpty());
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

// The old log of 3,380 bytes on a disk that is full: a larger log cannot be written, and the
// old one stays whole; a new file is not left at 0 bytes.
TEST(CheckedFile, OnAFullDiskTheOldFileStaysAndTheReasonIsTold) {
    TinyDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString log = disk.path(QStringLiteral("run.adi"));
    const QByteArray old = text(3380, 'o');
    ASSERT_EQ(writeWhole(log, old), QString());
    disk.fill();

    struct Case {
        const char* name;
        int size;
    };
    for (const Case& c : {Case{"run.adi", 3380}, Case{"run.adi", 5000}, Case{"run.adi", 200000},
                          Case{"new.adi", 1}, Case{"new.adi", 200000}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        const QString why = writeWhole(disk.path(QString::fromLatin1(c.name)), text(c.size, 'n'));
        EXPECT_EQ(why, QStringLiteral("на диске нет места"));
        EXPECT_EQ(read(log), old);
        EXPECT_EQ(filesIn(disk.path(QString())),
                  (QStringList{QStringLiteral("filler"), QStringLiteral("run.adi")}));
    }

    // Once there is room again, the same save goes through.
    ASSERT_TRUE(QFile::remove(disk.path(QStringLiteral("filler"))));
    EXPECT_EQ(writeWhole(log, text(5000, 'n')), QString());
    EXPECT_EQ(read(log), text(5000, 'n'));
}

TEST(CheckedFile, AFailedWriteIsNotCommitted) {
    TinyDisk disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    disk.fill();
    CheckedFile out(disk.path(QStringLiteral("a.csv")));
    ASSERT_TRUE(out.open()) << out.error().toStdString();
    EXPECT_FALSE(out.write(text(100000, 'a')));
    EXPECT_FALSE(out.write("more")) << "nothing more after a failed write";
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(out.error().isEmpty());
    EXPECT_FALSE(QFile::exists(disk.path(QStringLiteral("a.csv"))));
}

} // namespace
