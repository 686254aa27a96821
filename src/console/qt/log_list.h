#pragma once
// The log: seven columns with grid lines, one row per logged contact with its own
// background, the selection marking only a row's first cell, always showing the last row.

#include "console/qt/look.h"

#include <QTableWidget>

namespace dashwin {

class LogList : public QTableWidget {
    Q_OBJECT
  public:
    LogList(QWidget* parent, const Scale& s);

    void showRows(const contest::LogList& log);
    void showCaptions(const QStringList& fourToSeven);
    // Keeps the last rows clear of whatever covers the list's bottom edge.
    void setCoveredBottom(int pixels);

  protected:
    void updateGeometries() override;

  private:
    int shownScroll_ = -1;
    int coveredBottom_ = 0;
};

} // namespace dashwin
