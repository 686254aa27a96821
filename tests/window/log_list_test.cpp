// The log list as the operator sees it: its columns, no sorting, the first cell of a row
// marked when chosen, its rows' own backgrounds, and its last row always in view.

#include "window/log_list.h"
#include "window/log_panel.h"
#include "window_rig.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace window_tests {
namespace {

// Each test gets a fresh window. Rows go into the form's own listView under its lock, and the
// widget is read only after windowStateChanged() has made it catch up; the tests never write cells
// into the widget themselves.
class LogListTest : public ::testing::Test {
  protected:
    WindowRig rig;
    // Read out of rig while the fixture is being built, so it must stay declared after rig. The
    // pointer is borrowed from the window and not freed here.
    dashwin::LogList* log = rig.win().logPanel().listView;

    // Appends n rows and refreshes once at the end, so the list meets all n in a single step.
    // Numbering goes on from the rows already there: 30 rows and then addRows(1) give "031".
    void addRows(int n) {
        {
            // The inner block ends the lock before windowStateChanged() is called, so the refresh
            // does not run while this helper still holds it.
            const auto lock = rig.form().lockForTests();
            for (int i = 0; i < n; ++i) {
                const int number = static_cast<int>(rig.form().listView.rows.size()) + 1;
                // Five texts for a list of seven columns: the last two get none. Odd numbers take
                // the bluish background and even ones the grey, so row index 0 ("001") is bluish
                // and index 1 ("002") grey.
                rig.form().listView.rows.push_back(
                    {{QString::number(number).rightJustified(3, '0'), "12 : 00", "UA3ABC", "599", "599"},
                     number % 2 ? contest::Rgb{200, 210, 255} : contest::Rgb{240, 240, 240}});
                // A zero-based index, one less than the number shown: after forty rows it is 39.
                rig.form().listView.scrolledTo = number - 1;
            }
        }
        rig.win().windowStateChanged();
    }
};

TEST_F(LogListTest, SevenColumnsWithTheirNamesWidthsAndAlignment) {
    struct Col {
        const char* caption;
        int width;
        Qt::Alignment align;
    };
    const Col cols[] = {{"Num", 60, Qt::AlignLeft},   {"Time", 86, Qt::AlignLeft},
                        {"Call", 126, Qt::AlignLeft}, {"RST", 67, Qt::AlignRight},
                        {"RST", 70, Qt::AlignRight},  {"", 96, Qt::AlignRight},
                        {"", 95, Qt::AlignRight}};
    // The widths in the table hold at 120 dots per inch. At 96 the scale is 0.8, so 60 becomes 48
    // and 126 becomes 100.8, rounded to 101.
    const double scale = rig.win().screen()->logicalDotsPerInch() / 120.0;
    // Fatal on purpose: the loop dereferences the header item of each of the seven columns.
    ASSERT_EQ(log->columnCount(), 7);
    addRows(1);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log->horizontalHeaderItem(i)->text(), QString::fromUtf8(cols[i].caption));
        EXPECT_LE(std::abs(log->columnWidth(i) - static_cast<int>(std::lround(cols[i].width * scale))), 1);
        // The mask drops the vertical bits, so a cell aligned left and centred vertically still
        // equals Qt::AlignLeft.
        EXPECT_EQ(log->horizontalHeaderItem(i)->textAlignment() & Qt::AlignHorizontal_Mask, cols[i].align);
        // The rows added here carry only five texts, so a cell in the last two columns may have no
        // item to ask.
        if (log->item(0, i)) {
            EXPECT_EQ(log->item(0, i)->textAlignment() & Qt::AlignHorizontal_Mask, cols[i].align);
        }
    }
    EXPECT_TRUE(log->showGrid());
    EXPECT_FALSE(log->isSortingEnabled());
    EXPECT_FALSE(log->horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(log->focusPolicy() & Qt::TabFocus);
}

TEST_F(LogListTest, ClickingAHeaderChangesNothing) {
    addRows(3);
    const QString first = log->item(0, 0)->text();
    QHeaderView* header = log->horizontalHeader();
    // A header view takes its mouse events on its viewport, so the click is sent there, five
    // pixels inside the first section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(log->item(0, 0)->text(), first);
}

TEST_F(LogListTest, AChosenRowMarksOnlyItsFirstCell) {
    addRows(2);
    // The click lands in the third column, so a selected first cell shows that the choice reaches
    // it from elsewhere in the row.
    const QRect cell = log->visualItemRect(log->item(1, 2));
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(log->item(1, 0)->isSelected());
    const QImage look = log->viewport()->grab().toImage();
    const QColor highlight = log->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect first = log->visualItemRect(log->item(1, 0));
    // Two pixels in from the right edge keeps the sample off the grid line and away from the
    // left-aligned text. The picture and the cell rectangles share the viewport's coordinates.
    EXPECT_EQ(look.pixelColor(first.right() - 2, first.center().y()), highlight);
    EXPECT_EQ(look.pixelColor(cell.right() - 2, cell.center().y()),
              QColor(240, 240, 240)); // its own background
}

TEST_F(LogListTest, RowsKeepTheirBackgroundsAndTheLastRowStaysInView) {
    addRows(40);
    EXPECT_EQ(log->rowCount(), 40);
    EXPECT_EQ(log->item(0, 0)->background().color(), QColor(200, 210, 255));
    EXPECT_EQ(log->item(1, 0)->background().color(), QColor(240, 240, 240));
    // The last row shows in full, inside the panel that clips the list's bottom edge.
    QWidget* panel = rig.win().logPanel().panel;
    const QRect last = log->visualItemRect(log->item(39, 0));
    // The row's rectangle is in viewport coordinates and the clipping edge in the panel's, so the
    // corner is mapped before the two are compared.
    const QPoint bottom = log->viewport()->mapTo(panel, last.bottomLeft());
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(bottom.y(), panel->contentsRect().bottom());
    EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());

    // A new mode empties the list.
    rig.choose(QStringLiteral("CQmToolStripMenuItem"));
    EXPECT_EQ(log->rowCount(), 0);
}

TEST_F(LogListTest, ANewRowAddsItsCellsAndLeavesTheShownRowsAsTheyAre) {
    addRows(30);
    QTableWidgetItem* first = log->item(0, 0);
    QTableWidgetItem* last = log->item(29, 6);
    int changed = 0;
    // Only changes in rows 0 to 29 count; the new row, index 30, may report its own cells freely.
    QObject::connect(log, &QTableWidget::itemChanged, log,
                     [&](QTableWidgetItem* item) { changed += item->row() < 30; });
    addRows(1);
    EXPECT_EQ(log->rowCount(), 31);
    EXPECT_EQ(log->item(0, 0), first);
    EXPECT_EQ(log->item(29, 6), last);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(log->item(30, 0)->text(), QStringLiteral("031"));
    EXPECT_EQ(log->item(30, 0)->background().color(), QColor(200, 210, 255));
}

TEST_F(LogListTest, ALogClearedAndRefilledBetweenTwoRefreshesIsShownAnew) {
    addRows(3);
    {
        const auto lock = rig.form().lockForTests();
        // No refresh follows the clearing, so the widget still holds the three old rows while the
        // form is refilled.
        rig.form().listView.rows.clear();
    }
    // More rows than before, all of them new: none of the old ones may stay on screen.
    for (int i = 0; i < 5; ++i) {
        const auto lock = rig.form().lockForTests();
        rig.form().listView.rows.push_back(
            {{QString::number(100 + i), "13 : 00", "RA9X", "599", "599"}, contest::Rgb{240, 240, 240}});
    }
    // The first refresh since the clearing sees three rows become five. By count alone that looks
    // like two rows appended, which would leave "001" to "003" in place of "100" to "102".
    rig.win().windowStateChanged();
    ASSERT_EQ(log->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(log->item(r, 0)->text(), QString::number(100 + r));
        EXPECT_EQ(log->item(r, 2)->text(), QStringLiteral("RA9X"));
        EXPECT_EQ(log->item(r, 0)->background().color(), QColor(240, 240, 240));
    }
}

// A text is shown whole in a column that wide when it fits inside the cell's margins and grid line.
bool fits(const dashwin::LogList* log, int width, const QString& text) {
    // The margin lies on both sides of the text, and one more pixel goes to the grid line. With a
    // style margin of 2 it is 3, so a 60-pixel column has 60 - 6 - 1 = 53 pixels for text.
    const int margin = log->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, log) + 1;
    return log->fontMetrics().horizontalAdvance(text) <= width - 2 * margin - 1;
}
bool showsWhole(const dashwin::LogList* log, int column, const QString& text) {
    return fits(log, log->columnWidth(column), text);
}

TEST_F(LogListTest, TextsWiderThanTheirColumnWidenItIntoTheFreeRoomAndTheRestKeepTheirWidths) {
    const double scale = rig.win().screen()->logicalDotsPerInch() / 120.0;
    const int described[] = {60, 86, 126, 67, 70, 96, 95};
    struct Case {
        const char* mode;
        QStringList cells;
    };
    // A CWT name, a EurAsia locator, a long call and long region codes.
    const Case cases[] = {
        {"cWTМиниТестToolStripMenuItem", {"001", "12 : 00", "DL1ABC", "FRANZ", "+", "WWWWW", "+"}},
        {"eURASIAHFCHAMPToolStripMenuItem", {"002", "12 : 01", "UA3ABC/P", "599", "LO35AB", "LO35AC", ""}},
        {"rDXCToolStripMenuItem", {"003", "12 : 02", "RA9XYZ/MM", "MMMM", "MMMM", "599", "+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Choosing a mode empties the log, so it has to come before the row is pushed; each case
        // then starts with no rows and ends with exactly one.
        rig.choose(QString::fromUtf8(c.mode));
        {
            const auto lock = rig.form().lockForTests();
            rig.form().listView.rows.push_back({c.cells, contest::Rgb{240, 240, 240}});
            rig.form().listView.scrolledTo = 0;
        }
        rig.win().windowStateChanged();
        ASSERT_EQ(log->rowCount(), 1);
        int total = 0;
        int widened = 0;
        for (int col = 0; col < 7; ++col) {
            SCOPED_TRACE(col);
            const QString text = log->item(0, col)->text();
            const QString caption = log->horizontalHeaderItem(col)->text();
            EXPECT_TRUE(showsWhole(log, col, text)) << text.toStdString() << " in " << log->columnWidth(col);
            EXPECT_TRUE(showsWhole(log, col, caption)) << caption.toStdString();
            // The unwidened width on this screen. Testing the texts against it, and not against
            // the present width, tells which columns ought to have grown.
            const int own = static_cast<int>(std::lround(described[col] * scale));
            // A column whose texts fit keeps the width it has always had; the others grow.
            if (fits(log, own, text) && fits(log, own, caption)) {
                EXPECT_LE(std::abs(log->columnWidth(col) - own), 1);
            } else {
                EXPECT_GT(log->columnWidth(col), own);
                ++widened;
            }
            total += log->columnWidth(col);
        }
        // Guards against an empty proof: with a narrow enough font every text would fit and the
        // widening branch would never run.
        EXPECT_GT(widened, 0) << "the case shows no text wider than its column";
        // Everything stays inside the list, beside its scroll bar.
        EXPECT_LE(total, log->width() - 2 * log->frameWidth() - log->verticalScrollBar()->sizeHint().width());
    }
}

TEST_F(LogListTest, TheNumColumnsOwnWidthComesBackWhenTheLogIsCleared) {
    rig.choose(QStringLiteral("cWTМиниТестToolStripMenuItem"));
    {
        const auto lock = rig.form().lockForTests();
        rig.form().listView.rows.push_back(
            {{"001", "12 : 00", "DL1ABC", "MAXIMILIAN", "+", "1234", "+"}, contest::Rgb{240, 240, 240}});
    }
    rig.win().windowStateChanged();
    // Kept for comparison after the clearing: column 3 is now stretched by the long name.
    const int wide = log->columnWidth(3);
    EXPECT_TRUE(showsWhole(log, 3, QStringLiteral("MAXIMILIAN")));
    rig.choose(QStringLiteral("cWTМиниТестToolStripMenuItem")); // a new mode empties the log
    EXPECT_LT(log->columnWidth(3), wide);
    const double scale = rig.win().screen()->logicalDotsPerInch() / 120.0;
    // Being narrower than before is not enough; the column must return to its nominal 67, which is
    // 54 pixels at 96 dots per inch.
    EXPECT_LE(std::abs(log->columnWidth(3) - static_cast<int>(std::lround(67 * scale))), 1);
}

} // namespace
} // namespace window_tests
