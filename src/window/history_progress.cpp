// The history window's progress plot: every session read a part at each turn of the event
// loop once its tab is shown, and drawn with a bounded number of points a line.

#include "history/progress.h"
#include "window/charts.h"
#include "window/history_window.h"

#include <QComboBox>
#include <QTimer>

#include <algorithm>

namespace dashwin {

namespace {

// Sessions read for the progress plot at each turn of the event loop.
constexpr int plotSlice = 2000;
// The most points a line of the plot is drawn with; a longer history is drawn as the means of
// as many equal parts of its span.
constexpr std::size_t plotPoints = 600;

} // namespace

std::span<const history::Measure> HistoryWindow::shownMeasures() {
    static const history::Measure measures[] = {history::Measure::VerifiedPerHour, history::Measure::Accuracy,
                                                history::Measure::RightWpm};
    return measures;
}

void HistoryWindow::startProgress() {
    plotReader_.reset();
    points_.clear();
    modeNames_.clear();
    plotStale_ = false;
    if (!store_) {
        drawProgress();
        return;
    }
    plotReader_ = store_->readSessions();
    readProgress();
}

void HistoryWindow::readProgress() {
    if (!plotReader_) return;
    std::vector<history::Session> part;
    part.reserve(plotSlice);
    const bool more = plotReader_->read(part, plotSlice);
    for (const history::Session& s : part)
        if (!modeNames_.count(s.mode))
            modeNames_[s.mode] = s.modeName.section(QChar(' '), 0, 0) == QStringLiteral("Разминка")
                                     ? QStringLiteral("Разминка")
                                     : s.modeName;
    for (history::Measure m : shownMeasures())
        for (auto& [mode, points] : history::progress(part, m)) {
            std::vector<history::ProgressPoint>& line = points_[m][mode];
            line.insert(line.end(), points.begin(), points.end());
        }
    if (more) {
        // The rest at the next turn of the event loop: the window answers meanwhile.
        QTimer::singleShot(0, this, [this] { readProgress(); });
        return;
    }
    plotReader_.reset();
    drawProgress();
}

void HistoryWindow::drawProgress() {
    if (!plot_) return;
    const history::Measure m = shownMeasures()[std::size_t(std::clamp(measure->currentIndex(), 0, 2))];
    double top = 0;
    QDateTime first, last;
    std::vector<ProgressLine> lines;
    if (!plotReader_) {
        for (const auto& [mode, all] : points_[m]) {
            ProgressLine& line = lines.emplace_back();
            line.name = modeNames_[mode];
            const std::vector<history::ProgressPoint> points = history::thinned(all, plotPoints);
            line.pointsVisible = points.size() < 200;
            line.points.reserve(qsizetype(points.size()));
            for (const history::ProgressPoint& p : points) {
                line.points.append({double(p.when.toMSecsSinceEpoch()), p.value});
                top = std::max(top, p.value);
                if (!first.isValid() || p.when < first) first = p.when;
                if (!last.isValid() || p.when > last) last = p.when;
            }
        }
    }
    // Marks on whole days, each date once, and on round values.
    const QDate today = QDate::currentDate();
    const history::DateAxis dates = history::dateAxis(first.isValid() ? first.toLocalTime().date() : today,
                                                      last.isValid() ? last.toLocalTime().date() : today);
    const QTime noon(12, 0);
    const history::ValueAxis values = history::valueAxis(top);
    ProgressAxes axes;
    axes.title = history::measureName(m);
    axes.dateTitle = QStringLiteral("дата");
    axes.dateFormat = dates.format;
    axes.dateTicks = dates.ticks;
    axes.from = QDateTime(dates.from, noon);
    axes.to = QDateTime(dates.to(), noon);
    axes.valueTop = values.max;
    axes.valueTicks = values.ticks;
    plot_->draw(lines, axes);
}

} // namespace dashwin
