#pragma once
// The log: seven columns with grid lines, one row per logged contact with its own
// background, the selection marking only a row's first cell, always showing the last row.

#include "console/qt/look.h"

#include <QTableWidget>

#include <functional>

namespace dashwin {

class LogList : public QTableWidget {
    Q_OBJECT
  public:
    LogList(QWidget* parent, const Scale& s);

    void showRows(const contest::LogList& log);
    void showCaptions(const QStringList& fourToSeven);
    // Keeps the last rows clear of whatever covers the list's bottom edge.
    void setCoveredBottom(int pixels);
    // Told about every row as it first appears in the list.
    void onRowShown(std::function<void(const QStringList&)> watcher) { rowShown_ = std::move(watcher); }

  protected:
    void updateGeometries() override;

  private:
    int shownScroll_ = -1;
    int coveredBottom_ = 0;
    std::function<void(const QStringList&)> rowShown_;
};

} // namespace dashwin
