#pragma once
// The statistics window's keeper: opens it (F3, "Счёт и статистика…"), reads the log's record
// and the station settings from the trainer and shows them in it as the log grows. Nothing of
// this runs until the operator opens the window. The country file is read on a worker once a
// contest that scores by country is chosen, and waited for only where such a score is counted.

#include "logbook/log_file.h"
#include "score/country_load.h"
#include "window/look.h"
#include "window/stats_figures.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <memory>

namespace dashwin {

class StatsWindow;
class WindowPlaces;

class Statistics : public QObject {
    Q_OBJECT
  public:
    Statistics(QWidget* mainWindow, const Scale& s, mainForm& form);
    ~Statistics() override;

    void open();
    // Where the window opens (nullptr: where the toolkit puts it).
    void placeWith(WindowPlaces* places) { places_ = places; }
    // After any change of the trainer's state: the figures follow when the log has changed.
    void follow();
    // Shows the figures again now, whatever changed.
    void refresh();

    StatsWindow* window() const { return window_; } // nullptr until first opened
    const score::CountryFileLoad& countryLoad() const { return *countries_; }
    StatsInput input();
    // The log as a saved file holds it, with the claimed score, made now.
    logbook::LogFile logFile();
    // "Сохранить журнал…": the file dialog, then the file; whether it was written.
    bool saveWithDialog();

    // "Тур…": a run of that many minutes begins with the next CQ, on a fresh log; the log before
    // it, when not saved, is offered for saving first. The window shows the run's countdown.
    // False: the operator cancelled, and nothing changed.
    bool startRun(double minutes);
    // Rows of the log not saved yet; of them, rows of a timed run.
    bool unsavedRows();
    bool unsavedRunRows();
    // Before a mode change, the exit or a new run: with unsaved rows of a timed run, asks
    // whether to save them ("Да", "Нет", "Отмена"; Esc cancels) and saves when told to. True:
    // go on (saved, or not wanted); false: the operator cancelled, or the save did not happen.
    bool offerToSaveRun();
    // The clock of the run and of the rates: the trainer finds on its stream whether the run is
    // over; the window then shows its report.
    void tick();

  private:
    // The country file for a score of that mode: the file as read (waiting for its reading) when
    // the mode scores by country, an empty one otherwise.
    const score::CountryFile& countriesFor(int mode);
    // Asks whether to save the log before it goes; see offerToSaveRun.
    bool offerToSave(const QString& question);
    // What the operator keyed with the own key, as the trainer has it now.
    void showSending();
    // A run begun or ended since last shown: the window follows it.
    void followRun();
    // The figures now, the log's new contacts counted into the tally kept (a new one when the
    // mode, the settings or the run have changed, or the log was cleared).
    StatsFigures followFigures();
    QWidget* mainWindow_;
    Scale scale_;
    mainForm& form_;
    StatsWindow* window_ = nullptr;
    WindowPlaces* places_ = nullptr;
    std::shared_ptr<score::CountryFileLoad> countries_;
    QTimer tick_; // the rates and the countdown run on with the clock while the window is open
    QElapsedTimer sinceRefresh_;
    std::unique_ptr<StatsTally> tally_;
    std::size_t talliedRows_ = 0; // the trainer's contacts the tally has seen
    QDateTime talliedLast_;       // when the last of them was logged, to tell a new log
    std::size_t shownContacts_ = 0;
    int shownMode_ = 0;
    int shownGaveUp_ = -1;          // -1: pile-ups never on
    std::size_t savedContacts_ = 0; // the log's length when it was saved last
    std::uint32_t savedLog_ = 0;    // the trainer's log number then
    double runMinutes_ = 0;
    std::uint32_t shownRun_ = 0;                         // the trainer's run number the window shows
    double frequencyKhz_ = logbook::defaultFrequencyKhz; // as the operator set it, until the exit
};

} // namespace dashwin
