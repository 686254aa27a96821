#pragma once
// The trainer's window. It owns mainForm and shows its window state: every change the
// trainer makes is shown at once, and every key, click and choice of the operator goes to
// the trainer's operation for it, after which the window follows the state again.

#include "window/look.h"
#include "window/qt_ports.h"
#include "window/window_state.h"

#include <QPointer>
#include <QWidget>

class QLabel;

#include <deque>
#include <memory>
#include <optional>

namespace audio {
class NoisePlayer;
}

namespace dashwin {

class ConditionsDialog;
class DrillView;
class EntryFields;
class HistoryKeeper;
class KeyStrip;
class LeftColumn;
class LogPanel;
class Menus;
class Paddle;
class PartialCheckView;
class Statistics;

class MainWindow : public QWidget, public contest::ViewPort {
    Q_OBJECT
  public:
    // Builds the window and the trainer; throws contest::StartupError (after its message)
    // when the trainer cannot start.
    // historyFolder: where the training history is kept once the operator turns it on (empty:
    // the user's data folder).
    explicit MainWindow(audio::NoisePlayer* noise = nullptr, std::optional<std::uint32_t> seed = std::nullopt,
                        const QString& historyFolder = QString());
    ~MainWindow() override;

    mainForm& form() { return *form_; }
    const Scale& scale() const { return scale_; }

    void windowStateChanged() override;
    // The operator's line is free: what the window held while it sounded goes on, in order.
    void operatorLineFree() override;
    // Whether the window is holding the operator's keys, clicks or commands for the operator's
    // line (a command of it is running, or held ones are still to go).
    bool holdingForLine() const;
    // F1 after the end of a timed run begins it again: the run's unsaved log is offered first.
    bool mayStartRunAgain() override;
    // What "Выход" does, from wherever the program is: a menu, the about box or a message box
    // that is open closes too.
    void exitProgram();

    Menus& menus() { return *menus_; }
    LeftColumn& leftColumn() { return *left_; }
    LogPanel& logPanel() { return *log_; }
    EntryFields& entryFields() { return *entries_; }
    KeyStrip& keyStrip() { return *keys_; }
    Statistics& statistics() { return *stats_; }
    DrillView& drills() { return *drills_; }
    Paddle& paddle() { return *paddle_; }
    // "Условия на диапазоне…": opens the conditions dialog, showing the trainer's conditions now.
    void openConditions();
    // "Пайлап…": the pile-up's dialog; its item is ticked while pile-ups are on.
    void openPileUp();
    ConditionsDialog* conditionsDialog() const { return conditions_; } // nullptr until first opened
    HistoryKeeper& history() { return *history_; }

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    // Runs op now (on the window thread, or on the operator's line when it may sound), or holds
    // it while the line is busy.
    void forward(const Forward::Operation& op, bool sounding = false);
    void run(const Forward::Operation& op, bool sounding);
    bool holdsInput(QWidget* w, QEvent* e) const;
    void releaseHeld();
    void focusMoved(QWidget* old, QWidget* now);
    void orderTabs();
    void finish();
    void showRunNote();

    Scale scale_;
    QtWindowThread windowThread_;
    QtMessageBox messageBox_;
    std::unique_ptr<Menus> menus_;
    std::unique_ptr<LeftColumn> left_;
    std::unique_ptr<LogPanel> log_;
    std::unique_ptr<EntryFields> entries_;
    std::unique_ptr<KeyStrip> keys_;
    std::unique_ptr<PartialCheckView> partial_; // "Проверка по базе"
    std::unique_ptr<HistoryKeeper> history_;    // before the form, which tells it of each contact
    std::unique_ptr<mainForm> form_;
    std::unique_ptr<Statistics> stats_;
    std::unique_ptr<DrillView> drills_;      // "Тренировка…"
    Paddle* paddle_ = nullptr;               // "Ключ…": the operator's own key (a child of the window)
    ConditionsDialog* conditions_ = nullptr; // a child of the window, made at its first opening
    QLabel* runNote_ = nullptr;              // "Тур окончен…", shown once a timed run is over
    std::optional<double> stationSnrDb_;     // as last shown
    bool syncing_ = false;
    bool syncAgain_ = false;
    bool finished_ = false;
    std::size_t probedRows_ = 0; // log rows already noted by the probe
    // What came for the trainer while the operator's line was busy, in the order it came: an
    // input event (with the widget it went to) or an operation.
    struct Held {
        std::unique_ptr<QEvent> event;
        QPointer<QWidget> to;
        Forward::Operation op;
        bool sounding = false;
    };
    std::deque<Held> held_;
    bool releasing_ = false; // handing held input over: it passes the filter
};

} // namespace dashwin
