/*
 * Shows the trainer's log as a seven-column table that grows by appending. showRows puts the new
 * rows after those already there, or empties the table first when they do not fit on, then
 * remembers the last row's cells and scrolls to the wanted row. The delegate alters only how a
 * selection is painted, and the updateGeometries override keeps a strip free at the bottom so that
 * rows under a covered edge can be scrolled into sight.
 */
#include "console/qt/log_list.h"

#include "console/qt/snr_text.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace dashwin {

namespace {

// The width is unscaled; the alignment serves both the heading and the cells below it.
struct Column {
    const char* caption;
    int width;
    Qt::Alignment align;
};

// The constructor and showRows index this table from 0 to 6, so it must keep seven entries. The
// last four captions are only starting texts, which showCaptions replaces.
constexpr Column columns[] = {
    {"Num", 60, Qt::AlignLeft},   {"Time", 86, Qt::AlignLeft}, {"Call", 126, Qt::AlignLeft},
    {"Num1", 67, Qt::AlignRight}, {"UBN", 70, Qt::AlignRight}, {"Num2", 96, Qt::AlignRight},
    {"UBN", 95, Qt::AlignRight},
};

// Only the first cell of the chosen row shows the selection.
class FirstCellSelection : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // The flags are cleared after the base class has filled them in. Only the painting changes:
    // the whole row stays selected in the model.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (index.column() != 0) option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

LogList::LogList(QWidget* parent, const Scale& s) : QTableWidget(parent) {
    setObjectName(QStringLiteral("listView"));
    setFont(faceFont(Face::Sans, 12));
    setColumnCount(7);
    for (int i = 0; i < 7; ++i) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(columns[i].caption));
        head->setTextAlignment(columns[i].align | Qt::AlignVCenter);
        setHorizontalHeaderItem(i, head);
        setColumnWidth(i, s.px(columns[i].width));
    }
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setFont(faceFont(Face::Sans, 12));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height follows from the list's font, so the font has to be set before this line.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + s.px(4));
    setShowGrid(true);
    setSortingEnabled(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new FirstCellSelection(this));
    setFocusPolicy(Qt::ClickFocus); // not a Tab stop
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);

    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, qcolor(contest::colors::stripe));
    // The selection stays as visible when the list does not have the focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

// A negative value counts as 0. The geometry is updated at once, so the margin does not wait for
// the next resize.
void LogList::setCoveredBottom(int pixels) {
    coveredBottom_ = std::max(0, pixels);
    updateGeometries();
}

// The base class sets the viewport margins for its headers and leaves none at the bottom, so the
// covered strip has to be put back after each call of it. The other three margins are kept as the
// base class set them.
void LogList::updateGeometries() {
    QTableWidget::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != coveredBottom_) {
        m.setBottom(coveredBottom_);
        setViewportMargins(m);
    }
}

// Entry 0 goes to column index 3, the fourth column. A shorter list leaves the remaining captions
// as they are, and entries past the fourth are ignored.
void LogList::showCaptions(const QStringList& fourToSeven) {
    for (int i = 0; i < 4 && i < fourToSeven.size(); ++i) {
        QTableWidgetItem* head = horizontalHeaderItem(3 + i);
        if (head->text() != fourToSeven[i]) head->setText(fourToSeven[i]);
    }
}

void LogList::showRows(const contest::LogList& tail, std::size_t firstRow, std::size_t logRows,
                       const std::vector<std::optional<double>>& snrDb) {
    // With 5 rows shown, firstRow 5 and a tail of 2 appends rows 5 and 6. Any other firstRow
    // empties the table and places the tail from row 0, so the tail must then begin with the log's
    // first row. The remembered cells and scroll position go too, as they belong to the old rows.
    if (firstRow != static_cast<std::size_t>(rowCount())) { // the log has been cleared: anew
        clearContents();
        setRowCount(0);
        shownScroll_ = -1;
        lastCells_.clear();
        firstRow = 0;
    }
    const int first = rowCount();
    const int count = first + static_cast<int>(tail.rows.size());
    if (count != first) setRowCount(count);
    for (int r = first; r < count; ++r) {
        const contest::LogRow& row = tail.rows[static_cast<std::size_t>(r - first)];
        const QBrush back(qcolor(row.back));
        const std::size_t i = static_cast<std::size_t>(r - first);
        // snrDb may be shorter than the tail, as its empty default is; rows without an entry are
        // treated as having no strength.
        const QString tip = snrToolTip(i < snrDb.size() ? snrDb[i] : std::nullopt);
        for (int c = 0; c < 7; ++c) {
            // A row with fewer than seven cells is filled up with empty ones, so its background
            // still spans all columns. The table takes ownership of each item through setItem.
            auto* cell = new QTableWidgetItem(c < row.cells.size() ? row.cells[c] : QString());
            cell->setTextAlignment(columns[c].align | Qt::AlignVCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setBackground(back);
            if (!tip.isEmpty()) cell->setToolTip(tip);
            setItem(r, c, cell);
        }
        lastCells_ = row.cells;
    }
    (void)logRows; // every row of the log is shown now
    // A scrolledTo outside the list falls back on the last row: with 7 rows, 9 gives row 6. An
    // empty list gives -1, and nothing is scrolled.
    const int target = tail.scrolledTo >= 0 && tail.scrolledTo < count ? tail.scrolledTo : count - 1;
    // Scrolling only for a new target or new rows leaves the user's own scroll position alone on
    // the other refreshes.
    if (target >= 0 && (target != shownScroll_ || count > first)) {
        updateGeometries(); // the scroll range must know the new rows first
        scrollToItem(item(target, 0), QAbstractItemView::EnsureVisible);
        shownScroll_ = target;
    }
}

} // namespace dashwin
