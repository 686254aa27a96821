/*
 * Draws the rate graph and the progress plot with Qt Charts behind the program's own abstract
 * classes. One factory object, shared for the whole run, makes a new graph at each request. The
 * rate graph keeps its series and axes and updates them in place, while the progress plot discards
 * its lines and axes and builds new ones at each draw. In both, the chart view is a child of the
 * parent widget passed in and the graph keeps plain pointers, so a graph must not be used once
 * that parent is gone.
 */
#include "window/charts/qt_charts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>

namespace dashwin {

namespace {

class QtRateGraph final : public RateGraph {
  public:
    explicit QtRateGraph(QWidget* parent) {
        auto* chart = new QChart;
        chart->setTitle(QCoreApplication::translate("Charts", "QSO за 5 минут и всего"));
        chart->legend()->hide();
        chart->setBackgroundRoundness(0); // square corners: the chart is painted anew at each contact
        barSet_ = new QBarSet(QCoreApplication::translate("Charts", "QSO за 5 минут"));
        bars_ = new QBarSeries;
        bars_->append(barSet_);
        total_ = new QLineSeries;
        total_->setName(QCoreApplication::translate("Charts", "QSO всего"));
        total_->setPointsVisible(true);
        chart->addSeries(bars_);
        chart->addSeries(total_);
        time_ = new QCategoryAxis;
        // Puts each label at its mark's own value; otherwise it would stand in the middle of the
        // stretch between two marks.
        time_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        count_ = new QValueAxis;
        count_->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(time_, Qt::AlignBottom);
        chart->addAxis(count_, Qt::AlignLeft);
        // A series can be attached only to an axis its chart already has, so this follows both
        // addSeries() and addAxis().
        for (QAbstractSeries* series : chart->series()) {
            series->attachAxis(time_);
            series->attachAxis(count_);
        }
        view_ = new QChartView(chart, parent);
    }

    QWidget* widget() const override { return view_; }
    QChartView* view() const override { return view_; }

    // Needs cumulative to be at least as long as perBin, since both are read with the same index.
    // With bars {2, 1, 4} and new counts {2, 3}, the third bar is removed, the first is left alone
    // and the second is replaced by 3.
    void setCounts(const std::vector<int>& perBin, const std::vector<int>& cumulative) override {
        const int n = static_cast<int>(perBin.size());
        if (n < barSet_->count()) barSet_->remove(n, barSet_->count() - n);
        QList<QPointF> points;
        points.reserve(n);
        for (int at = 0; at < n; ++at) {
            const int v = perBin[static_cast<std::size_t>(at)];
            if (at >= barSet_->count())
                barSet_->append(v);
            else if (barSet_->at(at) != v)
                barSet_->replace(at, v);
            points.append(QPointF(at, cumulative[static_cast<std::size_t>(at)]));
        }
        // Swaps the whole line in one step, so the chart is told once and not for each point.
        total_->replace(points);
    }

    void setTime(const QString& title, const QString& barLabel, const QString& axisTitle, double from,
                 double to, const std::vector<std::pair<QString, double>>& marks) override {
        view_->chart()->setTitle(title);
        barSet_->setLabel(barLabel);
        time_->setTitleText(axisTitle);
        // The labels come as a list of their own, so removing categories inside the loop is
        // harmless to it. The old ones must go first: the axis refuses a label it already has, and
        // a mark that does not lie beyond the one before it.
        for (const QString& label : time_->categoriesLabels())
            time_->remove(label);
        time_->setRange(from, to);
        for (const auto& [label, at] : marks)
            time_->append(label, at);
    }

    void setCount(int top, int ticks) override {
        if (count_->max() != top || count_->tickCount() != ticks) {
            count_->setRange(0, top);
            count_->setTickCount(ticks);
        }
    }

    // Reaches only the text items present at the call; those the chart makes later need another
    // call. Items that already have a cache are passed over.
    void cacheTexts() override {
        for (QGraphicsItem* item : view_->scene()->items())
            if (item->type() == QGraphicsTextItem::Type && item->cacheMode() == QGraphicsItem::NoCache)
                item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }

  private:
    QChartView* view_ = nullptr;
    QBarSet* barSet_ = nullptr;
    QBarSeries* bars_ = nullptr;
    QLineSeries* total_ = nullptr;
    QCategoryAxis* time_ = nullptr;
    QValueAxis* count_ = nullptr;
};

class QtProgressPlot final : public ProgressPlot {
  public:
    explicit QtProgressPlot(QWidget* parent) {
        view_ = new QChartView(new QChart, parent);
        view_->setRenderHint(QPainter::Antialiasing);
    }

    QWidget* widget() const override { return view_; }
    QChartView* view() const override { return view_; }

    void draw(const std::vector<ProgressLine>& lines, const ProgressAxes& axes) override {
        QChart* chart = view_->chart();
        chart->removeAllSeries();
        // The series go before the axes they hang on. removeAxis() hands the axis back to the
        // caller, hence the delete.
        for (QAbstractAxis* a : chart->axes())
            chart->removeAxis(a), delete a;
        chart->setTitle(axes.title);
        auto* x = new QDateTimeAxis;
        x->setTitleText(axes.dateTitle);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (const ProgressLine& l : lines) {
            auto* line = new QLineSeries;
            line->setName(l.name);
            line->setPointsVisible(l.pointsVisible);
            line->replace(l.points);
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        x->setFormat(axes.dateFormat);
        x->setTickCount(axes.dateTicks);
        x->setRange(axes.from, axes.to);
        y->setRange(axes.valueBottom, axes.valueTop);
        y->setTickCount(axes.valueTicks);
        chart->legend()->setVisible(!chart->series().isEmpty());
    }

  private:
    QChartView* view_ = nullptr;
};

class QtCharts final : public Charts {
  public:
    std::unique_ptr<RateGraph> rateGraph(QWidget* parent) override {
        return std::make_unique<QtRateGraph>(parent);
    }
    std::unique_ptr<ProgressPlot> progressPlot(QWidget* parent) override {
        return std::make_unique<QtProgressPlot>(parent);
    }
    std::unique_ptr<StaircasePlot> staircasePlot(QWidget* parent) override { return qtStaircasePlot(parent); }
};

} // namespace

// Made at the first call and kept until the program ends; callers share it and must not delete it.
Charts* qtCharts() {
    static QtCharts charts;
    return &charts;
}

} // namespace dashwin
