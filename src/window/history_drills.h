#pragma once
// The drills in the history: each result kept while history is kept, and the history window's
// page "Тренировки", the thresholds over time per mode (speed and signal over noise apart).

#include "drills/drill.h"
#include "history/drill_results.h"
#include "score/char_table.h"
#include "window/charts.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace history {
class Store;
}

namespace dashwin {

class HistoryKeeper;

history::DrillRecord drillRecord(const drills::Result& r, const QString& modeName);
// With history kept, the result is stored (and an open history window shows it).
void keepDrillResult(HistoryKeeper& keeper, const drills::Result& r);

// With history kept, the operator's character table in the mode over every session the store
// holds (this one's contacts included, as each is kept when logged); none with history off.
std::optional<std::vector<score::CharRow>> keptCharacters(HistoryKeeper& keeper, int mode);

// The lines of one plot: per mode, the thresholds of the drills of `kind` ("speed", "snr").
std::vector<ProgressLine> thresholdLines(const std::vector<history::DrillRecord>& all, const QString& kind);

class HistoryDrillsPage : public QWidget {
    Q_OBJECT
  public:
    explicit HistoryDrillsPage(QWidget* parent);
    void show(history::Store* store); // null: nothing to show
    ProgressPlot* speedPlot() const { return speed_.get(); }
    ProgressPlot* snrPlot() const { return snr_.get(); }

  private:
    std::unique_ptr<ProgressPlot> speed_, snr_;
};

} // namespace dashwin
