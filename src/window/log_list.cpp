/*
 * Shows the log as a table that grows at its end, with columns as wide as their texts need and the
 * wanted row kept in view. showRows() appends the new rows and notes how wide their texts are, and
 * showCaptions() does the same for the changeable headers. Both then leave the widths to
 * fitColumns(), which weighs the noted widths against the list's room. The noted cell widths only
 * grow until the list is started afresh, so columns do not jump back and forth as rows arrive.
 */
#include "window/log_list.h"

#include "window/snr_text.h"
#include "contests/contests.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace dashwin {

namespace {

// The alignment serves both the header and the cells below it. The last four captions are only a
// start, as showCaptions() replaces them.
struct Column {
    const char* caption;
    Qt::Alignment align;
};

constexpr Column columns[contests::logListColumns] = {
    {"Num", Qt::AlignLeft},  {"Time", Qt::AlignLeft},  {"Call", Qt::AlignLeft}, {"Num1", Qt::AlignRight},
    {"UBN", Qt::AlignRight}, {"Num2", Qt::AlignRight}, {"UBN", Qt::AlignRight},
};

// Only the first cell of the chosen row shows the selection.
class FirstCellSelection : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Changes only how a cell is painted: the whole row stays selected in the model, but columns
    // after the first are drawn as if they were not. The focus frame is dropped in every column.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (index.column() != 0) option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

// The font is set first because the row height further down is taken from its metrics.
LogList::LogList(QWidget* parent, const Scale& s) : QTableWidget(parent) {
    setObjectName(QStringLiteral("listView"));
    setFont(faceFont(Face::Sans, 12));
    setColumnCount(7);
    for (int i = 0; i < 7; ++i) {
        auto* head = new QTableWidgetItem(QString::fromUtf8(columns[i].caption));
        head->setTextAlignment(columns[i].align | Qt::AlignVCenter);
        setHorizontalHeaderItem(i, head);
        // The scaled width is the least a column ever gets; fitColumns() only adds to it.
        describedWidth_.push_back(s.px(contests::logListWidths[i]));
        setColumnWidth(i, describedWidth_.back());
    }
    // noteTexts() writes into these by index, so both need their seven entries before any text is
    // noted.
    widestCell_.assign(7, 0);
    widestHeader_.assign(7, 0);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setFont(faceFont(Face::Sans, 12));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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

// A negative value counts as nothing covered. The geometry is updated at once, so the margin does
// not wait for the next resize.
void LogList::setCoveredBottom(int pixels) {
    coveredBottom_ = std::max(0, pixels);
    updateGeometries();
}

// The base class sets the viewport margins anew for the headers, so the bottom margin has to be
// put back after it each time. Comparing first avoids another layout when it is already right.
void LogList::updateGeometries() {
    QTableWidget::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != coveredBottom_) {
        m.setBottom(coveredBottom_);
        setViewportMargins(m);
    }
}

int LogList::textWidth(const QString& text) const {
    if (text.isEmpty()) return 0;
    // The cell's text margins on both sides, as the item delegate draws them, and its grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a text of 40 pixels and a style margin of 2, margin is 3 and the result is 40 + 6 + 1 =
    // 47.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

// Keeps the greater of the old and the new width for each column. Cells beyond the seventh are
// ignored, and a shorter list leaves the remaining columns as they were.
void LogList::noteTexts(const QStringList& cells, std::vector<int>& widest) const {
    for (int c = 0; c < 7 && c < cells.size(); ++c)
        widest[static_cast<std::size_t>(c)] =
            std::max(widest[static_cast<std::size_t>(c)], textWidth(cells[c]));
}

// Each column gets what its widest text needs if all of that fits. Otherwise each keeps its
// described width and gets a share of the spare room. With room 700, described widths of 600 in
// all and two columns lacking 80 and 120, spare is 100 and short_ is 200, so they gain 40 and 60.
// Where even the described widths exceed the room, spare is 0 and they stand unchanged.
void LogList::fitColumns() {
    // The room of the list's inside, with the vertical scroll bar it has once the rows fill it.
    const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    std::vector<int> need(7);
    int needed = 0, described = 0, short_ = 0;
    for (std::size_t c = 0; c < 7; ++c) {
        need[c] = std::max({describedWidth_[c], widestCell_[c], widestHeader_[c]});
        needed += need[c];
        described += describedWidth_[c];
        short_ += need[c] - describedWidth_[c];
    }
    // Where not everything fits, the free room is shared out by how much each column lacks.
    const int spare = std::max(0, room - described);
    for (std::size_t c = 0; c < 7; ++c) {
        int w = need[c];
        // The division rounds down, so the shares never add up to more than spare. The product is
        // taken in long long so that it cannot overflow an int.
        if (needed > room && short_ > 0)
            w = describedWidth_[c] +
                static_cast<int>(static_cast<long long>(need[c] - describedWidth_[c]) * spare / short_);
        if (columnWidth(static_cast<int>(c)) != w) setColumnWidth(static_cast<int>(c), w);
    }
    fittedFor_ = room;
}

// The four texts belong to the header items 3 to 6.
void LogList::showCaptions(const QStringList& fourToSeven) {
    bool changed = false;
    for (int i = 0; i < 4 && i < fourToSeven.size(); ++i) {
        QTableWidgetItem* head = horizontalHeaderItem(3 + i);
        if (head->text() != fourToSeven[i]) {
            head->setText(fourToSeven[i]);
            changed = true;
        }
    }
    // fittedFor_ starts at -1, so the first call goes on to fit the columns even if no caption
    // differs.
    if (!changed && fittedFor_ >= 0) return;
    QStringList captions;
    for (int c = 0; c < 7; ++c)
        captions << horizontalHeaderItem(c)->text();
    // Started from zero, unlike the cell widths on appending, so that a shorter caption can give
    // its room back.
    widestHeader_.assign(7, 0);
    noteTexts(captions, widestHeader_);
    fitColumns();
}

// firstRow must equal the number of rows already shown for the tail to be appended. With 12 rows
// shown, firstRow 12 and one row in the tail, count is 13 and tail row 0 becomes table row 12. On
// any other firstRow the list is emptied and the tail goes in from row 0, so it must then hold the
// whole log.
void LogList::showRows(const contest::LogList& tail, std::size_t firstRow, std::size_t logRows,
                       const std::vector<std::optional<double>>& snrDb) {
    if (firstRow != static_cast<std::size_t>(rowCount())) { // the log has been cleared: anew
        clearContents();
        setRowCount(0);
        shownScroll_ = -1;
        lastCells_.clear();
        widestCell_.assign(7, 0);
        firstRow = 0;
    }
    const int first = rowCount();
    const int count = first + static_cast<int>(tail.rows.size());
    // The rows must exist before setItem() can place cells in them.
    if (count != first) setRowCount(count);
    for (int r = first; r < count; ++r) {
        const contest::LogRow& row = tail.rows[static_cast<std::size_t>(r - first)];
        const QBrush back(qcolor(row.back));
        const std::size_t i = static_cast<std::size_t>(r - first);
        // snrDb may be shorter than the tail or empty, as by default; such rows are treated as
        // having no strength.
        const QString tip = snrToolTip(i < snrDb.size() ? snrDb[i] : std::nullopt);
        for (int c = 0; c < 7; ++c) {
            // A row with too few cells is filled up with empty items, so its background still
            // spans all seven columns. The table owns the items.
            auto* cell = new QTableWidgetItem(c < row.cells.size() ? row.cells[c] : QString());
            cell->setTextAlignment(columns[c].align | Qt::AlignVCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setBackground(back);
            if (!tip.isEmpty()) cell->setToolTip(tip);
            setItem(r, c, cell);
        }
        noteTexts(row.cells, widestCell_);
        lastCells_ = row.cells;
    }
    if (count != first || firstRow == 0) fitColumns();
    (void)logRows; // every row of the log is shown now
    // A scroll target outside the list means the last row: with 13 rows, both -1 and 20 give 12.
    // An empty list gives -1, and nothing is scrolled.
    const int target = tail.scrolledTo >= 0 && tail.scrolledTo < count ? tail.scrolledTo : count - 1;
    // With the same target and no new rows the list is left where it is, so repeated calls do not
    // undo the operator's own scrolling.
    if (target >= 0 && (target != shownScroll_ || count > first)) {
        updateGeometries(); // the scroll range must know the new rows first
        scrollToItem(item(target, 0), QAbstractItemView::EnsureVisible);
        shownScroll_ = target;
    }
}

} // namespace dashwin
