#pragma once
// The log: seven columns with grid lines, one row per logged contact with its own
// background, the selection marking only a row's first cell, always showing the last row.

#include "window/look.h"

#include <QTableWidget>

#include <optional>
#include <vector>

namespace dashwin {

class LogList : public QTableWidget {
    Q_OBJECT
  public:
    LogList(QWidget* parent, const Scale& s);

    // Shows the log's rows from firstRow on (the rows before them are shown already, or with
    // firstRow 0 the list starts afresh); logRows: how many the log holds in all. snrDb: the drawn
    // strength of each tail row's station, told in the row's tooltip where there is one.
    void showRows(const contest::LogList& tail, std::size_t firstRow, std::size_t logRows,
                  const std::vector<std::optional<double>>& snrDb = {});
    // The cells of the last row shown (empty while the list is empty).
    const QStringList& lastRowCells() const { return lastCells_; }
    void showCaptions(const QStringList& fourToSeven);
    // Keeps the last rows clear of whatever covers the list's bottom edge.
    void setCoveredBottom(int pixels);

  protected:
    void updateGeometries() override;

  private:
    // Each column keeps its own width where its texts fit in it; a text that needs more widens
    // its column into the room the seven columns leave free, so that nothing is cut short while
    // the list has room to show it.
    void noteTexts(const QStringList& cells, std::vector<int>& widest) const;
    void fitColumns();
    int textWidth(const QString& text) const;

    std::vector<int> describedWidth_;
    std::vector<int> widestCell_;   // the widest text of each column's rows, with its margins
    std::vector<int> widestHeader_; // the same for the captions
    int fittedFor_ = -1;            // the room the columns were last fitted into
    int shownScroll_ = -1;
    int coveredBottom_ = 0;
    QStringList lastCells_;
};

} // namespace dashwin
