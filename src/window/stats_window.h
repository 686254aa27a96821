#pragma once
// The statistics window ("Счёт и статистика"): a window of its own beside the trainer's, in its
// look, that follows the log as each row is logged: the score, the rate with its graph, the
// accuracy, the per-character table, the repeats; and a timed run's countdown and report.

#include "keyer/decoder.h"
#include "window/look.h"
#include "window/stats_figures.h"

#include <QWidget>

#include <functional>
#include <memory>

class QChartView;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace dashwin {

class RateGraph;

class StatsWindow : public QWidget {
    Q_OBJECT
  public:
    // The rate graph is made by charts(): the caller sees that there are charts first.
    StatsWindow(QWidget* parent, const Scale& s);
    ~StatsWindow() override;

    // Shows the figures of the log and, during a timed run, its countdown ("" without a run).
    void showFigures(const StatsFigures& f, const QString& countdown);
    // "Передача": what the operator keyed with the own key (hidden until something was keyed):
    // the characters, the speed read, the elements off their ideal length by more than a quarter,
    // the characters the decoder could not read.
    void showSending(const keyer::SendingCount& sent, double wpm);
    // The end of a timed run: the report, and the offer to save the log.
    void showReport(const QStringList& lines);
    // What "Сохранить журнал…" in this window does.
    void onSave(std::function<void()> save);
    // The nominal frequency the saved log gives its contacts, in kHz; told to `taken` as the
    // operator sets it. A frequency outside the amateur bands is refused: the field goes back to
    // the last one taken and says why.
    void showFrequency(int khz);
    void onFrequency(std::function<void(int)> taken);
    // Run when the language changes: the figures are written again in it.
    void onLanguageChange(std::function<void()> again) { languageChanged_ = std::move(again); }

    QLabel *qsos, *points, *mults, *claimed, *verified, *scoreNote;
    QLabel *rate10, *rate60, *best10, *enterDelay, *repeats, *gaveUp;
    QLabel *accuracyByItem, *accuracyBySpeed;
    QLabel* sending;
    QLabel *countdown, *report;
    QPushButton* save;
    QSpinBox* frequency;
    QLabel* frequencyNote;
    QTableWidget* chars;
    QChartView* rateGraph = nullptr; // the graph's widget (Qt Charts' own)

    // The round step of an axis from 0 to top with at most `most` steps: 1, 2 or 5 times a
    // power of ten (whole numbers only).
    static int roundStep(int top, int most);
    // The label of a time on the graph's axis, minutes from its start, in the unit of the axis.
    static QString axisTime(int minutes, int unitMinutes);

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void drawGraph(const std::vector<int>& perBin, const std::vector<int>& cumulative, int binMinutes);
    // The bins the graph shows, to change it only when they change; the series and axes stay
    // and take the new values, so that a contact costs the bars it changes, not a new chart.
    std::vector<int> drawn_;
    int drawnBin_ = 0;
    QWidget* leftColumn_ = nullptr;
    std::unique_ptr<RateGraph> graph_;
    int frequencyTaken_ = 0;
    std::function<void(int)> tellFrequency_;
    std::function<void()> languageChanged_;
};

} // namespace dashwin
