#pragma once
// A drill's result: for a threshold drill its staircase plotted (level against contact number,
// the reversals marked, the threshold as a line) with the threshold and its spread; for the
// weak-character drill each aimed character's error rate before and during the drill. The result
// is saved as a picture (PNG) or as a table (CSV) when the operator asks.

#include "drills/drill.h"
#include "window/charts.h"
#include "window/look.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dashwin {

// The plot's figures for a result (the texts the plot shows included).
StaircaseFigures staircaseFigures(const drills::Result& r);
// "Порог: 26.3 WPM ± 1.1 (6 разворотов)", or what the drill has instead.
QString thresholdText(const drills::Result& r);

class DrillResultWindow : public QWidget {
    Q_OBJECT
  public:
    DrillResultWindow(QWidget* parent, const Scale& s);
    void show(const drills::Result& r);
    const drills::Result& result() const { return result_; }

    // Writes the window's picture, or the result's table; false when the file cannot be written.
    bool savePng(const QString& path);
    bool saveCsv(const QString& path) const;

    QLabel* summary;
    QWidget* plot = nullptr; // the staircase (null without the graphs' module)
    QTableWidget* characters;
    QPushButton *png, *csv, *close;

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void saveWithDialog(bool picture);
    void writeSummary(); // the summary and the plot, with their texts

    bool shown_ = false; // a result is shown
    drills::Result result_;
    std::unique_ptr<StaircasePlot> plot_;
};

} // namespace dashwin
