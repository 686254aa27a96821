#pragma once
// The statistics window ("Счёт и статистика"): a window of its own beside the trainer's, in its
// look, that follows the log as each row is logged: the score, the rate with its graph, the
// accuracy, the per-character table, the repeats; and a timed run's countdown and report.

#include "console/qt/look.h"
#include "console/qt/stats_figures.h"

#include <QWidget>

#include <functional>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace dashwin {

class StatsWindow : public QWidget {
    Q_OBJECT
  public:
    StatsWindow(QWidget* parent, const Scale& s);

    // Shows the figures of the log and, during a timed run, its countdown ("" without a run).
    void showFigures(const StatsFigures& f, const QString& countdown);
    // The end of a timed run: the report, and the offer to save the log.
    void showReport(const QStringList& lines);
    // What "Сохранить журнал…" in this window does.
    void onSave(std::function<void()> save);
    // The nominal frequency the saved log gives its contacts, in kHz; told to `taken` as the
    // operator sets it. A frequency outside the amateur bands is refused: the field goes back to
    // the last one taken and says why.
    void showFrequency(int khz);
    void onFrequency(std::function<void(int)> taken);

    QLabel *qsos, *points, *mults, *claimed, *verified, *scoreNote;
    QLabel *rate10, *rate60, *best10, *enterDelay, *repeats, *gaveUp;
    QLabel *accuracyByItem, *accuracyBySpeed;
    QLabel *countdown, *report;
    QPushButton* save;
    QSpinBox* frequency;
    QLabel* frequencyNote;
    QTableWidget* chars;
    QChartView* rateGraph;

  private:
    void drawGraph(const std::vector<int>& perFive, const std::vector<int>& cumulative);
    std::vector<int> drawn_; // the buckets the graph shows, to draw it again only when they change
    std::vector<int> drawnCumulative_;
    int frequencyTaken_ = 0;
    std::function<void(int)> tellFrequency_;
};

} // namespace dashwin
