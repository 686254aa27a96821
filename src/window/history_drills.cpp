/*
 * Takes finished drills into the history store and brings them back as threshold plots and a
 * character table. A result is made into a DrillRecord on the caller's thread, queued to the
 * keeper's writer, and followed by a queued refresh of the history window. For display, the page
 * reads the stored records, builds one line per mode and fits the axes around the points. The
 * character table is tallied afresh from the stored contacts at each call.
 */
#include "window/history_drills.h"

#include "contests/contests.h"
#include "history/progress.h"
#include "history/recorder.h"
#include "history/store.h"
#include "history/writer.h"
#include "window/history_keeper.h"
#include "window/history_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace dashwin {

namespace {

// These strings go into the store and thresholdLines compares against them, so a changed key would
// drop the records already kept from the plots.
QString kindKey(drills::Kind k) {
    switch (k) {
    case drills::Kind::Speed:
        return QStringLiteral("speed");
    case drills::Kind::Snr:
        return QStringLiteral("snr");
    case drills::Kind::WeakCharacters:
        break;
    }
    return QStringLiteral("weak");
}

void drawLines(ProgressPlot* plot, const std::vector<ProgressLine>& lines, const QString& title) {
    if (!plot) return;
    // Without a point these give a value axis from 0 to 5 with two ticks.
    double low = 0, high = 1;
    bool any = false;
    QDateTime first, last;
    for (const ProgressLine& l : lines)
        for (const QPointF& p : l.points) {
            // The first point replaces the starting 0 and 1, so thresholds that are all negative
            // are not stretched up to 1: -18 and -12 give an axis from -20 to -10.
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x()));
            if (!first.isValid() || at < first) first = at;
            if (!last.isValid() || at > last) last = at;
        }
    // Stands in for both ends when there is no point, as an invalid date would give no axis.
    const QDate today = QDate::currentDate();
    const history::DateAxis dates = history::dateAxis(first.isValid() ? first.toLocalTime().date() : today,
                                                      last.isValid() ? last.toLocalTime().date() : today);
    ProgressAxes axes;
    axes.title = title;
    axes.dateTitle = QStringLiteral("дата");
    axes.dateFormat = dates.format;
    axes.dateTicks = dates.ticks;
    axes.from = QDateTime(dates.from, QTime(12, 0));
    axes.to = QDateTime(dates.to(), QTime(12, 0));
    // The bottom is a multiple of 5 and never above zero; the added 1.0 keeps the highest point
    // off the top edge. Thresholds from 22 to 30 give 0 to 35, with 8 ticks.
    axes.valueBottom = std::floor(std::min(low, 0.0) / 5.0) * 5.0;
    axes.valueTop = std::max(axes.valueBottom + 5.0, std::ceil((high + 1.0) / 5.0) * 5.0);
    axes.valueTicks = static_cast<int>((axes.valueTop - axes.valueBottom) / 5.0) + 1;
    // A range over 40 drops to two ticks: a highest value of 42 gives 0 to 45, which would need
    // 10.
    if (axes.valueTicks > 9) axes.valueTicks = 2;
    plot->draw(lines, axes);
}

} // namespace

history::DrillRecord drillRecord(const drills::Result& r, const QString& modeName) {
    history::DrillRecord d;
    // The time of this call, since the result's own fields are not asked for one; call it as the
    // drill ends.
    d.finishedUtc = QDateTime::currentDateTimeUtc();
    d.mode = r.mode;
    d.modeName = modeName;
    d.kind = kindKey(r.kind);
    // A drill may end without an estimate. Its record is still made, and thresholdLines passes
    // over records that have no threshold.
    if (r.estimate) {
        d.threshold = r.estimate->level;
        d.spread = r.estimate->spread;
        d.reversals = r.estimate->reversals;
    }
    d.contacts = r.contacts;
    return d;
}

void keepDrillResult(HistoryKeeper& keeper, const drills::Result& r) {
    if (!keeper.writer().on()) return;
    const contests::Contest* row = contests::byMode(r.mode);
    const history::DrillRecord record =
        drillRecord(r, row ? contests::text(row->title) : QString::number(r.mode));
    // Written on the history's own thread, after the contacts before it; the history window, when
    // open, reads it again on the window thread once it is in.
    QPointer<HistoryKeeper> told(&keeper);
    // The record is captured by value because r is only a reference and the task runs after this
    // function may have returned.
    keeper.writer().post([record, told](history::Recorder& rec) {
        if (history::Store* store = rec.store()) store->addDrillResult(record);
        QMetaObject::invokeMethod(
            told.data(),
            [told] {
                // A closed window needs nothing here, as openWindow reads the store again each
                // time.
                if (told && told->window() && told->window()->isVisible()) told->window()->refresh();
            },
            Qt::QueuedConnection);
    });
}

std::optional<std::vector<score::CharRow>> keptCharacters(HistoryKeeper& keeper, int mode) {
    // No history and no file give the same answer, nullopt, which tells the caller to use another
    // table.
    if (!keeper.writer().on() || !QFileInfo::exists(keeper.writer().path())) return std::nullopt;
    // Read on the window thread from a store of its own, as the history window reads it.
    history::Store store(keeper.writer().path());
    if (!store.inspect(false, false)) return std::nullopt;
    // The mode is looked up in the sessions, and contacts arrive with their session's id, so the
    // ids of this mode are gathered before the contacts are walked.
    std::set<long long> ofMode;
    for (const history::Session& s : store.sessions())
        if (s.mode == mode) ofMode.insert(s.id);
    score::CharTally tally;
    store.eachContact([&](long long session, const history::Contact& c) {
        if (ofMode.count(session)) tally.add(mode, c.contact);
        return true;
    });
    // With no contact in this mode the result is the table of an empty tally, not nullopt.
    return tally.table();
}

std::vector<ProgressLine> thresholdLines(const std::vector<history::DrillRecord>& all, const QString& kind) {
    std::map<int, ProgressLine> byMode;
    for (const history::DrillRecord& d : all) {
        if (d.kind != kind || !d.threshold) continue;
        ProgressLine& line = byMode[d.mode];
        // Each later record overwrites the name, so the line carries the mode name of the last one
        // in the list.
        line.name = d.modeName;
        line.points.append(QPointF(double(d.finishedUtc.toMSecsSinceEpoch()), *d.threshold));
    }
    std::vector<ProgressLine> lines;
    // The map is ordered by mode number, so the lines come in that order whatever the order of the
    // records.
    for (auto& [mode, line] : byMode)
        lines.push_back(std::move(line));
    return lines;
}

HistoryDrillsPage::HistoryDrillsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("historyDrills"));
    setAccessibleName(tr("Тренировки"));
    auto* layout = new QVBoxLayout(this);
    // Without charts the page stays empty and both plots stay null, which drawLines accepts.
    if (Charts* made = charts()) {
        speed_ = made->progressPlot(this);
        speed_->widget()->setObjectName(QStringLiteral("drillSpeedChart"));
        speed_->widget()->setAccessibleName(tr("Порог скорости по датам"));
        layout->addWidget(speed_->widget());
        snr_ = made->progressPlot(this);
        snr_->widget()->setObjectName(QStringLiteral("drillSnrChart"));
        snr_->widget()->setAccessibleName(tr("Порог по шуму по датам"));
        layout->addWidget(snr_->widget());
    }
}

// A null store still redraws both plots, with no lines, so nothing from an earlier store stays on
// show.
void HistoryDrillsPage::show(history::Store* store) {
    const std::vector<history::DrillRecord> all =
        store ? store->drillResults() : std::vector<history::DrillRecord>{};
    drawLines(speed_.get(), thresholdLines(all, QStringLiteral("speed")), tr("Порог скорости, WPM"));
    drawLines(snr_.get(), thresholdLines(all, QStringLiteral("snr")), tr("Порог по шуму, дБ"));
}

} // namespace dashwin
