#include "console/qt/statistics.h"

#include "console/qt/log_saving.h"
#include "console/qt/stats_window.h"
#include "score/rules.h"

#include <mutex>

namespace dashwin {

Statistics::Statistics(QWidget* mainWindow, const Scale& s, mainForm& form)
    : mainWindow_(mainWindow), scale_(s), form_(form) {
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, [this] {
        if (window_ && window_->isVisible()) refresh();
    });
}

Statistics::~Statistics() = default;

void Statistics::open() {
    if (!window_) {
        window_ = new StatsWindow(mainWindow_, scale_);
        window_->onSave([this] { saveWithDialog(); });
    }
    refresh();
    window_->show();
    window_->raise();
    tick_.start();
}

const score::CountryFile& Statistics::countries() {
    if (!countries_) countries_ = std::make_unique<score::CountryFile>(score::CountryFile::load());
    return *countries_;
}

StatsInput Statistics::input() {
    StatsInput in;
    {
        std::lock_guard lock(form_.mtx);
        in.mode = form_.mode;
        in.log = form_.contacts;
        in.settings = {form_.myCall, form_.myQTH, form_.myLoc, form_.myRDA};
    }
    in.countries = &countries();
    in.now = QDateTime::currentDateTimeUtc();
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
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    file.station = {text(settings.call), text(settings.locator), text(settings.district),
                    text(settings.coordinates)};
    const score::Score s = score::scoreLog(file.mode, file.log, settings, countries());
    file.claimedScore = s.ready() ? s.claimed.score : 0;
    file.created = QDateTime::currentDateTimeUtc();
    return file;
}

bool Statistics::saveWithDialog() {
    QWidget* parent = window_ && window_->isActiveWindow() ? static_cast<QWidget*>(window_) : mainWindow_;
    return saveLogWithDialog(parent, logFile());
}

void Statistics::follow() {
    if (!window_ || !window_->isVisible()) return;
    std::size_t contacts = 0;
    int mode = 0;
    {
        std::lock_guard lock(form_.mtx);
        contacts = form_.contacts.size();
        mode = form_.mode;
    }
    if (contacts != shownContacts_ || mode != shownMode_) refresh();
}

void Statistics::refresh() {
    if (!window_) return;
    const StatsInput in = input();
    shownContacts_ = in.log.size();
    shownMode_ = in.mode;
    window_->showFigures(statsFigures(in), QString());
}

} // namespace dashwin
