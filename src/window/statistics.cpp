#include "window/statistics.h"

#include "score/rules.h"
#include "window/charts.h"
#include "window/log_saving.h"
#include "window/stats_window.h"
#include "window/window_place.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <mutex>

namespace dashwin {

Statistics::Statistics(QWidget* mainWindow, const Scale& s, mainForm& form)
    : mainWindow_(mainWindow), scale_(s), form_(form), countries_(score::CountryFileLoad::installed()) {
    tick_.setInterval(250);
    connect(&tick_, &QTimer::timeout, this, [this] { tick(); });
}

Statistics::~Statistics() = default;

void Statistics::open() {
    if (!window_) {
        if (!chartsOrTell(mainWindow_, tr("Счёт и статистика"))) return;
        window_ = new StatsWindow(mainWindow_, scale_);
        window_->onSave([this] { saveWithDialog(); });
        window_->showFrequency(static_cast<int>(frequencyKhz_));
        window_->onFrequency([this](int khz) { frequencyKhz_ = khz; });
        window_->onLanguageChange([this] { refresh(); });
    }
    refresh();
    if (places_)
        places_->show(window_, mainWindow_);
    else
        window_->show();
    window_->raise();
    tick_.start();
}

const score::CountryFile& Statistics::countriesFor(int mode) {
    static const score::CountryFile none;
    return score::needs(mode).countryFile ? countries_->get() : none;
}

StatsInput Statistics::input() {
    StatsInput in;
    QDateTime runStart;
    form_.snapshot([&](const mainForm& f) {
        in.mode = f.contestChoice.mode;
        in.log = f.logRecord.contacts;
        in.settings = {f.ownStation.myCall, f.ownStation.myQTH, f.ownStation.myLoc, f.ownStation.myRDA};
        if (f.run.lengthMs > 0) runStart = f.run.startUtc;
        if (f.pile.usedThisSession) in.callersGaveUp = f.pile.gaveUp;
    });
    in.countries = &countriesFor(in.mode);
    in.now = QDateTime::currentDateTimeUtc();
    // A timed run has a log of its own: its graph begins with the run.
    if (runStart.isValid()) in.graphStart = runStart;
    return in;
}

logbook::LogFile Statistics::logFile() {
    logbook::LogFile file;
    score::Settings settings;
    form_.snapshot([&](const mainForm& f) {
        file.mode = f.contestChoice.mode;
        file.log = f.logRecord.contacts;
        settings = {f.ownStation.myCall, f.ownStation.myQTH, f.ownStation.myLoc, f.ownStation.myRDA};
    });
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    file.station = {text(settings.call), text(settings.locator), text(settings.district),
                    text(settings.coordinates)};
    const score::Score s = score::scoreLog(file.mode, file.log, settings, countriesFor(file.mode));
    file.claimedScore = s.ready() ? s.claimed.score : 0;
    file.frequencyKhz = frequencyKhz_;
    file.created = QDateTime::currentDateTimeUtc();
    return file;
}

bool Statistics::saveWithDialog() {
    QWidget* parent = window_ && window_->isActiveWindow() ? static_cast<QWidget*>(window_) : mainWindow_;
    std::uint32_t log = 0;
    form_.snapshot([&](const mainForm& f) { log = f.logRecord.logNumber; });
    logbook::LogFile file = logFile();
    const bool written = saveLogWithDialog(parent, file);
    if (written) {
        savedContacts_ = file.log.size();
        savedLog_ = log;
    }
    return written;
}

bool Statistics::startRun(double minutes) {
    // A run has a log of its own: the one before it is offered for saving first.
    if (unsavedRows() && !offerToSave(tr("Сохранить журнал?"))) return false;
    form_.startRun(static_cast<std::int64_t>(minutes * 60000.0 + 0.5));
    runMinutes_ = minutes;
    open();
    followRun();
    return true;
}

bool Statistics::unsavedRows() {
    return form_.snapshot([this](const mainForm& f) {
        const std::size_t saved = f.logRecord.logNumber == savedLog_ ? savedContacts_ : 0; // of this log
        return f.logRecord.contacts.size() > saved;
    });
}

bool Statistics::unsavedRunRows() {
    const bool rows = unsavedRows();
    return rows &&
           form_.snapshot([](const mainForm& f) { return f.run.lengthMs > 0 && f.run.startUtc.isValid(); });
}

bool Statistics::offerToSaveRun() {
    return !unsavedRunRows() || offerToSave(tr("Сохранить журнал тура?"));
}

bool Statistics::offerToSave(const QString& question) {
    QMessageBox box(QMessageBox::Question, saveTitle(), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, mainWindow_);
    box.setObjectName(QStringLiteral("saveRunQuestion"));
    box.setAccessibleName(saveTitle());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel); // Esc keeps everything as it is, never discards
    box.button(QMessageBox::Yes)->setText(tr("Да"));
    box.button(QMessageBox::No)->setText(tr("Нет"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    for (QAbstractButton* b : box.buttons())
        b->setAccessibleName(b->text());
    const int answer = box.exec();
    if (answer == QMessageBox::No) return true;
    // Told to save, the log goes only once it is saved.
    return answer == QMessageBox::Yes && saveWithDialog();
}

void Statistics::tick() {
    bool running = false;
    form_.snapshot([&](const mainForm& f) { running = f.run.lengthMs > 0 && !f.run.over; });
    // The trainer decides on its stream whether the time is up; the window only shows it.
    if (running && form_.runOverNow()) {
        followRun();
        return;
    }
    if (window_ && window_->isVisible())
        refresh();
    else if (!running)
        tick_.stop();
}

void Statistics::followRun() {
    std::uint32_t run = 0;
    std::int64_t length = 0;
    bool over = false;
    form_.snapshot([&](const mainForm& f) {
        run = f.run.number;
        length = f.run.lengthMs;
        over = length > 0 && f.run.over;
    });
    const bool begun = run != shownRun_;
    if (begun) {
        // A new run (F1 after the end begins the run again): no report until it is over.
        shownRun_ = run;
        if (length > 0) runMinutes_ = double(length) / 60000.0;
        if (window_) window_->showReport({});
    }
    // (Without the graphs' module the window cannot open: the operator was told at F3 or when
    // the run began, and the report is not forced on him at every refresh.)
    if (over && (!window_ || window_->report->isHidden()) && (window_ || charts())) {
        open(); // the report shows, whether the window was open or not
        return;
    }
    if (begun) refresh();
}

void Statistics::follow() {
    // A contest that scores by country has been chosen: its file is read meanwhile, on a
    // worker, so that the score does not wait for it when the window opens.
    if (score::needs(form_.snapshot([](const mainForm& f) { return f.contestChoice.mode; })).countryFile)
        countries_->begin();
    followRun();
    if (!window_ || !window_->isVisible()) return;
    std::size_t contacts = 0;
    int mode = 0;
    int gaveUp = -1;
    form_.snapshot([&](const mainForm& f) {
        contacts = f.logRecord.contacts.size();
        mode = f.contestChoice.mode;
        if (f.pile.usedThisSession) gaveUp = f.pile.gaveUp;
    });
    if (contacts != shownContacts_ || mode != shownMode_ || gaveUp != shownGaveUp_) refresh();
    showSending();
}

void Statistics::showSending() {
    if (!window_) return;
    const auto [sent, wpm] = form_.snapshot([](const mainForm& f) {
        return std::pair{f.ownKey.sent, f.ownKey.wpm};
    });
    window_->showSending(sent, wpm);
}

void Statistics::refresh() {
    if (!window_) return;
    sinceRefresh_.start();
    showSending();
    QString countdown;
    bool over = false;
    const std::optional<std::int64_t> left = form_.runLeftMs();
    form_.snapshot([&](const mainForm& f) {
        over = f.run.lengthMs > 0 && f.run.over;
        shownContacts_ = f.logRecord.contacts.size();
        shownMode_ = f.contestChoice.mode;
        shownGaveUp_ = f.pile.usedThisSession ? f.pile.gaveUp : -1;
        if (f.run.lengthMs == 0) {
            window_->showReport({}); // no run, or a mode change has ended it
        } else if (f.run.over) {
            countdown = countdownText(0);
        } else if (f.run.startUtc.isNull()) {
            countdown = tr("Тур %1 мин начнётся с CQ").arg(runMinutes_);
        } else {
            countdown = countdownText(left.value_or(1));
        }
    });
    const StatsFigures figures = followFigures();
    window_->showFigures(figures, countdown);
    // The report after a run is made of the very figures shown under it, and follows them (a
    // contact under way at the end is counted once it is logged).
    if (over) window_->showReport(runReport(figures, runMinutes_));
}

StatsFigures Statistics::followFigures() {
    const int mode = form_.snapshot([](const mainForm& f) { return f.contestChoice.mode; });
    const score::CountryFile& known = countriesFor(mode);
    score::Log fresh;
    QDateTime runStart;
    std::optional<int> gaveUp;
    form_.snapshot([&](const mainForm& f) {
        const score::Settings settings{f.ownStation.myCall, f.ownStation.myQTH, f.ownStation.myLoc,
                                       f.ownStation.myRDA};
        if (f.run.lengthMs > 0) runStart = f.run.startUtc;
        if (f.pile.usedThisSession) gaveUp = f.pile.gaveUp;
        const QDateTime graphStart = runStart.isValid() ? runStart : QDateTime();
        const std::vector<score::Contact>& log = f.logRecord.contacts;
        const bool sameLog = talliedRows_ <= log.size() &&
                             (talliedRows_ == 0 || log[talliedRows_ - 1].loggedUtc == talliedLast_);
        if (!tally_ || !sameLog || !tally_->countsFor(f.contestChoice.mode, settings, graphStart)) {
            tally_ = std::make_unique<StatsTally>(f.contestChoice.mode, settings, &known, graphStart);
            talliedRows_ = 0;
        }
        fresh.assign(log.begin() + static_cast<std::ptrdiff_t>(talliedRows_), log.end());
        talliedRows_ = log.size();
        if (!log.empty()) talliedLast_ = log.back().loggedUtc;
    });
    // A timed run begins on a log of its own: the figures, like its saved log, are the run's.
    for (const score::Contact& c : fresh)
        tally_->add(c);
    return tally_->figures(QDateTime::currentDateTimeUtc(), gaveUp);
}

} // namespace dashwin
