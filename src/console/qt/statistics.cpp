/*
 * Feeds the statistics window from the trainer's form and runs the timed run's clock. The form's
 * fields are read under form_.mtx, and the scoring works on copies once the lock is released. A
 * 250 ms timer, started by open, refreshes the visible window, counts the run down and ends it
 * with a report; follow refreshes sooner when the log, mode or pile-up count has changed. The same
 * log is also gathered for saving, and the number of rows saved tells whether a run still has
 * unsaved ones.
 */
#include "console/qt/statistics.h"

#include "console/qt/log_saving.h"
#include "console/qt/stats_window.h"
#include "console/qt/window_place.h"
#include "score/rules.h"

#include <QMessageBox>
#include <QPushButton>

#include <mutex>

namespace dashwin {

Statistics::Statistics(QWidget* mainWindow, const Scale& s, mainForm& form)
    : mainWindow_(mainWindow), scale_(s), form_(form) {
    tick_.setInterval(250);
    connect(&tick_, &QTimer::timeout, this, [this] { tick(); });
}

Statistics::~Statistics() = default;

void Statistics::open() {
    // The window is made at the first opening and reused later. The frequency is kept here as
    // well, because logFile needs it whether or not the window exists.
    if (!window_) {
        window_ = new StatsWindow(mainWindow_, scale_);
        window_->onSave([this] { saveWithDialog(); });
        window_->showFrequency(static_cast<int>(frequencyKhz_));
        window_->onFrequency([this](int khz) { frequencyKhz_ = khz; });
    }
    refresh();
    if (places_)
        places_->show(window_, mainWindow_);
    else
        window_->show();
    window_->raise();
    tick_.start();
}

const score::CountryFile& Statistics::countries() {
    // The country file is loaded on first use and then kept, so later scoring does not read it
    // again.
    if (!countries_) countries_ = std::make_unique<score::CountryFile>(score::CountryFile::load());
    return *countries_;
}

StatsInput Statistics::input() {
    StatsInput in;
    QDateTime runStart;
    {
        std::lock_guard lock(form_.mtx);
        in.mode = form_.mode;
        in.log = form_.contacts;
        in.settings = {form_.myCall, form_.myQTH, form_.myLoc, form_.myRDA};
        // Without a run, or before its first moment is set, runStart stays invalid and the whole
        // log is counted.
        if (form_.runLengthMs > 0) runStart = form_.runStartUtc;
        if (form_.pileUpsUsed) in.callersGaveUp = form_.callersGaveUp;
    }
    in.countries = &countries();
    in.now = QDateTime::currentDateTimeUtc();
    // During a timed run the figures are the run's.
    if (runStart.isValid()) {
        // A contact logged at the very start of the run stays; one logged a millisecond earlier is
        // dropped.
        std::erase_if(in.log, [&](const score::Contact& c) { return c.loggedUtc < runStart; });
        in.graphStart = runStart;
    }
    return in;
}

logbook::LogFile Statistics::logFile() {
    logbook::LogFile file;
    score::Settings settings;
    {
        std::lock_guard lock(form_.mtx);
        file.mode = form_.mode;
        file.log = form_.contacts;
        settings = {form_.myCall, form_.myQTH, form_.myLoc, form_.myRDA};
    }
    // Turns a null string into an empty one, so the station's fields are never null.
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    file.station = {text(settings.call), text(settings.locator), text(settings.district),
                    text(settings.coordinates)};
    const score::Score s = score::scoreLog(file.mode, file.log, settings, countries());
    // A score that is not ready, for instance for want of a setting, is claimed as 0.
    file.claimedScore = s.ready() ? s.claimed.score : 0;
    file.frequencyKhz = frequencyKhz_;
    file.created = QDateTime::currentDateTimeUtc();
    return file;
}

bool Statistics::saveWithDialog() {
    QWidget* parent = window_ && window_->isActiveWindow() ? static_cast<QWidget*>(window_) : mainWindow_;
    logbook::LogFile file = logFile();
    const bool written = saveLogWithDialog(parent, file);
    // Counts the rows of the copy that was written, not of the log as it is now: contacts logged
    // while the dialog was open still count as unsaved.
    if (written) savedContacts_ = file.log.size();
    return written;
}

void Statistics::startRun(double minutes) {
    {
        std::lock_guard lock(form_.mtx);
        // Adding 0.5 rounds to the nearest millisecond: 1.5 minutes give 90000. The null start
        // below means that the run is set but waiting, and tick cannot end it until a start is
        // set.
        form_.runLengthMs = static_cast<std::int64_t>(minutes * 60000.0 + 0.5);
        form_.runStartUtc = QDateTime();
        form_.runOver = false;
    }
    // Set before open, whose refresh puts the minutes into the waiting text.
    runMinutes_ = minutes;
    open();
    // Clears the report of an earlier run.
    if (window_) window_->showReport({});
}

bool Statistics::unsavedRunRows() {
    std::lock_guard lock(form_.mtx);
    if (form_.contacts.size() < savedContacts_) savedContacts_ = 0; // the log was cleared
    // With 12 rows saved and 15 in the log the answer is true; after another save it is false
    // until a further contact is logged.
    return form_.runLengthMs > 0 && form_.runStartUtc.isValid() && form_.contacts.size() > savedContacts_;
}

void Statistics::offerToSaveRun() {
    // The lock is taken and released inside this call, so the form is not held while the question
    // waits for an answer.
    if (!unsavedRunRows()) return;
    QMessageBox box(QMessageBox::Question, saveTitle(), QStringLiteral("Сохранить журнал тура?"),
                    QMessageBox::Yes | QMessageBox::No, mainWindow_);
    box.setObjectName(QStringLiteral("saveRunQuestion"));
    box.setAccessibleName(saveTitle());
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    if (box.exec() == QMessageBox::Yes) saveWithDialog();
}

void Statistics::tick() {
    bool ended = false;
    bool running = false;
    {
        std::lock_guard lock(form_.mtx);
        running = form_.runLengthMs > 0 && !form_.runOver;
        if (running && form_.runStartUtc.isValid() &&
            form_.runStartUtc.msecsTo(QDateTime::currentDateTimeUtc()) >= form_.runLengthMs) {
            // Setting the flag under the same lock as the check makes the end happen once: at the
            // next tick running is false.
            form_.runOver = true; // no new station calls from now on
            ended = true;
        }
    }
    if (ended) {
        // Done after the lock is released, since open and input each take form_.mtx themselves.
        open();
        window_->showReport(runReport(statsFigures(input()), runMinutes_));
        return;
    }
    // A hidden window does not stop the timer while a run is on, otherwise the run would not end
    // on time. With no run and no visible window the ticks have nothing to do until open starts
    // them again.
    if (window_ && window_->isVisible())
        refresh();
    else if (!running)
        tick_.stop();
}

void Statistics::follow() {
    if (!window_ || !window_->isVisible()) return;
    std::size_t contacts = 0;
    int mode = 0;
    // -1 stands for pile-ups not used, which keeps that case apart from a count of 0; refresh
    // stores the same value.
    int gaveUp = -1;
    {
        std::lock_guard lock(form_.mtx);
        contacts = form_.contacts.size();
        mode = form_.mode;
        if (form_.pileUpsUsed) gaveUp = form_.callersGaveUp;
    }
    if (contacts != shownContacts_ || mode != shownMode_ || gaveUp != shownGaveUp_) refresh();
}

void Statistics::refresh() {
    if (!window_) return;
    sinceRefresh_.start();
    QString countdown;
    {
        std::lock_guard lock(form_.mtx);
        shownContacts_ = form_.contacts.size();
        shownMode_ = form_.mode;
        shownGaveUp_ = form_.pileUpsUsed ? form_.callersGaveUp : -1;
        if (form_.runLengthMs == 0) {
            window_->showReport({}); // no run, or a mode change has ended it
        } else {
            if (form_.runOver)
                countdown = countdownText(0);
            else if (form_.runStartUtc.isNull())
                countdown = QStringLiteral("Тур %1 мин начнётся с CQ").arg(runMinutes_);
            else
                countdown = countdownText(form_.runLengthMs -
                                          form_.runStartUtc.msecsTo(QDateTime::currentDateTimeUtc()));
        }
    }
    // followFigures takes the lock itself, so it is called after the block above has released it.
    window_->showFigures(followFigures(), countdown);
}

// Keeps a running tally between refreshes, so that each refresh adds just the contacts logged
// since the last one instead of scoring the whole log again.
StatsFigures Statistics::followFigures() {
    const score::CountryFile& known = countries();
    score::Log fresh;
    QDateTime runStart;
    std::optional<int> gaveUp;
    {
        std::lock_guard lock(form_.mtx);
        const score::Settings settings{form_.myCall, form_.myQTH, form_.myLoc, form_.myRDA};
        if (form_.runLengthMs > 0) runStart = form_.runStartUtc;
        if (form_.pileUpsUsed) gaveUp = form_.callersGaveUp;
        const QDateTime graphStart = runStart.isValid() ? runStart : QDateTime();
        const std::vector<score::Contact>& log = form_.contacts;
        // The log counts as the same one when it is no shorter and the last tallied row still has
        // its time. With 40 rows tallied and 43 in the log, row index 39 is compared and three
        // rows are added; a cleared log fails the test and the tally starts again from row 0.
        const bool sameLog = talliedRows_ <= log.size() &&
                             (talliedRows_ == 0 || log[talliedRows_ - 1].loggedUtc == talliedLast_);
        if (!tally_ || !sameLog || !tally_->countsFor(form_.mode, settings, graphStart)) {
            tally_ = std::make_unique<StatsTally>(form_.mode, settings, &known, graphStart);
            talliedRows_ = 0;
        }
        // Copied under the lock so that the tallying below can run without holding up the form.
        fresh.assign(log.begin() + static_cast<std::ptrdiff_t>(talliedRows_), log.end());
        talliedRows_ = log.size();
        if (!log.empty()) talliedLast_ = log.back().loggedUtc;
    }
    // During a timed run the figures are the run's.
    for (const score::Contact& c : fresh)
        if (!runStart.isValid() || c.loggedUtc >= runStart) tally_->add(c);
    return tally_->figures(QDateTime::currentDateTimeUtc(), gaveUp);
}

} // namespace dashwin
