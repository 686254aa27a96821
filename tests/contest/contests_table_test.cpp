// The table of contests holds together: a row that contradicts itself (a log cell of an item the
// contest has not, a copy field for no item, a callbook that is not shipped) shows here, before
// any contact is worked in it.

#include "contest/data_files.h"
#include "contests/contests.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

using namespace contests;

TEST(ContestsTable, RowsAreTheMenuInOrderAndFoundByTheirMode) {
    const auto rows = all();
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].mode, static_cast<int>(i) + 1);
        EXPECT_EQ(byMode(rows[i].mode), &rows[i]);
        // The eight described contests first, then the world's four.
        EXPECT_EQ(rows[i].world, i >= 8) << i;
    }
    EXPECT_EQ(byMode(0), nullptr);
    EXPECT_EQ(byMode(13), nullptr);
    const QStringList world{text(rows[8].menu), text(rows[9].menu), text(rows[10].menu), text(rows[11].menu)};
    EXPECT_EQ(world, (QStringList{"CQ WW DX CW", "CQ WPX CW", "IARU HF", "WAG"}));
}

TEST(ContestsTable, EveryRowAgreesWithItself) {
    for (const Contest& c : all()) {
        SCOPED_TRACE(c.mode);
        // The log's cells fill the named columns, and the CSV names each of them.
        const auto named = std::count_if(std::begin(c.columns), std::end(c.columns),
                                         [](const char16_t* s) { return !text(s).isEmpty(); });
        EXPECT_EQ(static_cast<std::size_t>(named), c.cells.size());
        EXPECT_EQ(c.csvColumns.size(), c.cells.size());
        for (const Cell cell : c.cells) {
            if (cell == Cell::Item1Sent || cell == Cell::Item1Copy) {
                EXPECT_NE(c.item1, Item::None);
            }
            if (cell == Cell::Item2Sent || cell == Cell::Item2Copy) {
                EXPECT_NE(c.item2, Item::None);
            }
        }
        // An item is copied somewhere, and only an item is.
        EXPECT_EQ(c.item1 == Item::None, c.item1From == Field::None);
        EXPECT_EQ(c.item2 == Item::None, c.item2From == Field::None);
        EXPECT_NE(c.item1From == Field::Box3 && c.item2From == Field::Box3, true);
        if (c.item1From == Field::Box2 || c.item2From == Field::Box2) {
            EXPECT_FALSE(c.reportFixed);
        }
        // A drawn serial is the station's item 1.
        if (c.drawsSerial) {
            EXPECT_TRUE(isSerial(c.item1, true));
        }
        // A fixed exchange is sent by an exchange that has room for it.
        // The zone of the call is the fixed exchange of the contests that send it.
        EXPECT_EQ(c.ownZone != OwnZone::None, c.own == Setting::Call);
        const bool sendsOwn = c.sends == OperatorSends::ReportOwn ||
                              c.sends == OperatorSends::SerialThenOwn ||
                              c.sends == OperatorSends::ReportThenOwn;
        EXPECT_EQ(c.own.has_value(), sendsOwn);
        // Every contest has a callbook; only a contest has a Cabrillo log.
        EXPECT_FALSE(c.books.empty());
        EXPECT_EQ(c.cabrillo == nullptr, c.cabrilloSent.empty());
        EXPECT_EQ(c.cabrillo == nullptr, c.cabrilloRcvd.empty());
        EXPECT_EQ(c.cabrillo == nullptr, c.adif == nullptr);
    }
}

TEST(ContestsTable, EveryCallbookOfTheTableIsShippedAndEveryMenuItemNamedOnce) {
    QStringList names;
    for (const Contest& c : all())
        for (const Book& b : c.books) {
            names << QString::fromUtf8(b.objectName);
            const QString file = QString::fromUtf8(b.file);
            if (file == QLatin1String("User.txt")) continue; // the operator's own list
            EXPECT_FALSE(contest::findDataFile(file).isNull()) << file.toStdString();
        }
    EXPECT_EQ(names.removeDuplicates(), 0);
}
