#pragma once
// The log: seven columns with grid lines, one row per logged contact with its own
// background, the selection marking only a row's first cell, always showing the last row.

#include "console/qt/look.h"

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
    int shownScroll_ = -1;
    int coveredBottom_ = 0;
    QStringList lastCells_;
};

} // namespace dashwin
