#pragma once
// The two graphs of the trainer's side windows, the statistics window's rate graph and the
// history window's progress plot, drawn with Qt Charts. Qt Charts (with Qt OpenGL under it) is
// a tenth of the libraries the program would load at start, and nothing of it is needed until
// one of these windows opens: the graphs live in a module of their own (dashwell_charts.so),
// loaded when the first of them is made. The windows give them their figures ready to draw.

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QChartView;
class QWidget;

namespace dashwin {

// The rate graph: a bar per bin of time and the running total over the bars.
class RateGraph {
  public:
    virtual ~RateGraph() = default;
    virtual QWidget* widget() const = 0;
    virtual QChartView* view() const = 0; // the same widget, for those who read the chart
    // The counts per bin and their running total, taken in place: only the bars that changed
    // are written.
    virtual void setCounts(const std::vector<int>& perBin, const std::vector<int>& cumulative) = 0;
    // The titles and the time axis: its range and its marks (label, position).
    virtual void setTime(const QString& title, const QString& barLabel, const QString& axisTitle, double from,
                         double to, const std::vector<std::pair<QString, double>>& marks) = 0;
    // The count axis from 0 to top with ticks marks; left alone when it is so already.
    virtual void setCount(int top, int ticks) = 0;
    // The chart's texts kept as pictures (they change far less often than its bars).
    virtual void cacheTexts() = 0;
};

// A line of the progress plot: a mode's points, x in ms since the epoch.
struct ProgressLine {
    QString name;
    QList<QPointF> points;
    bool pointsVisible = true;
};

// The progress plot's axes: dates below, values to the left.
struct ProgressAxes {
    QString title;
    QString dateTitle;
    QString dateFormat;
    int dateTicks = 2;
    QDateTime from, to;
    double valueBottom = 0;
    double valueTop = 1;
    int valueTicks = 2;
};

// The progress plot: a line per mode over the dates.
class ProgressPlot {
  public:
    virtual ~ProgressPlot() = default;
    virtual QWidget* widget() const = 0;
    virtual QChartView* view() const = 0; // the same widget
    // Draws the lines anew on these axes; the legend shows when there is a line.
    virtual void draw(const std::vector<ProgressLine>& lines, const ProgressAxes& axes) = 0;
};

// A drill's staircase: the level at each contact, its reversals marked, the threshold a line.
struct StaircaseFigures {
    QString title, contactTitle, levelTitle;
    QString levelName, reversalName, thresholdName;
    QList<QPointF> levels;    // (contact number, level)
    QList<QPointF> reversals; // the same points where the level turned
    bool hasThreshold = false;
    double threshold = 0.0;
};

class StaircasePlot {
  public:
    virtual ~StaircasePlot() = default;
    virtual QWidget* widget() const = 0;
    virtual QChartView* view() const = 0; // the same widget
    virtual void draw(const StaircaseFigures& f) = 0;
};

// What the module makes.
class Charts {
  public:
    virtual ~Charts() = default;
    virtual std::unique_ptr<RateGraph> rateGraph(QWidget* parent) = 0;
    virtual std::unique_ptr<ProgressPlot> progressPlot(QWidget* parent) = 0;
    virtual std::unique_ptr<StaircasePlot> staircasePlot(QWidget* parent) = 0;
};

// The graphs: the ones built into this program if it has them, otherwise the module, loaded
// at the first call (beside the program, then in the program's library folder). nullptr when
// there is none; why then tells what was looked for and why it failed.
Charts* charts(QString* why = nullptr);
// A program that has the graphs built in hands them over here (before the first charts()).
void provideCharts(Charts* built);
// The operator is told in a message box over parent that the window cannot be opened without
// its graph; false then. True when the graphs are there.
bool chartsOrTell(QWidget* parent, const QString& window);

} // namespace dashwin
