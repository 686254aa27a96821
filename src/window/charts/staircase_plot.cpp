// A drill's staircase in Qt Charts: the level contact by contact as a stepped line with its
// points, the reversals as larger marks over it, and the threshold as a dashed line across.

#include "window/charts/qt_charts.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace dashwin {

namespace {

class QtStaircasePlot final : public StaircasePlot {
  public:
    explicit QtStaircasePlot(QWidget* parent) {
        view_ = new QChartView(new QChart, parent);
        view_->setRenderHint(QPainter::Antialiasing);
    }

    QWidget* widget() const override { return view_; }
    QChartView* view() const override { return view_; }

    void draw(const StaircaseFigures& f) override {
        QChart* chart = view_->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* a : chart->axes())
            chart->removeAxis(a), delete a;
        chart->setTitle(f.title);
        auto* x = new QValueAxis;
        x->setTitleText(f.contactTitle);
        x->setLabelFormat(QStringLiteral("%d"));
        auto* y = new QValueAxis;
        y->setTitleText(f.levelTitle);
        y->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);

        auto* levels = new QLineSeries;
        levels->setName(f.levelName);
        levels->setPointsVisible(true);
        levels->replace(f.levels);
        auto* reversals = new QScatterSeries;
        reversals->setName(f.reversalName);
        reversals->setMarkerSize(12);
        reversals->replace(f.reversals);
        chart->addSeries(levels);
        chart->addSeries(reversals);

        double low = 0, high = 1, last = 1;
        if (!f.levels.isEmpty()) {
            low = high = f.levels.front().y();
            for (const QPointF& p : f.levels) {
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
            last = f.levels.back().x();
        }
        if (f.hasThreshold) {
            auto* threshold = new QLineSeries;
            threshold->setName(f.thresholdName);
            QPen pen(Qt::red);
            pen.setStyle(Qt::DashLine);
            pen.setWidth(2);
            threshold->setPen(pen);
            threshold->append(1, f.threshold);
            threshold->append(std::max(last, 2.0), f.threshold);
            chart->addSeries(threshold);
        }
        for (QAbstractSeries* s : chart->series()) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        // A mark on every contact, or on every second, fifth... when they are many: always on
        // whole contacts, from the first.
        x->setRange(1, std::max(last, 2.0));
        x->setTickType(QValueAxis::TicksDynamic);
        x->setTickAnchor(1);
        x->setTickInterval(std::max(1.0, std::ceil((last - 1) / 12.0)));
        // The level's marks on whole numbers, as the labels write them: a mark between two whole
        // levels would be labelled with one of them and sit off the line it names.
        const double bottom = std::floor(low) - 2, top = std::ceil(high) + 2;
        y->setRange(bottom, top);
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(bottom);
        y->setTickInterval(std::max(1.0, std::ceil((top - bottom) / 8.0)));
        chart->legend()->setVisible(true);
    }

  private:
    QChartView* view_ = nullptr;
};

} // namespace

std::unique_ptr<StaircasePlot> qtStaircasePlot(QWidget* parent) {
    return std::make_unique<QtStaircasePlot>(parent);
}

} // namespace dashwin
