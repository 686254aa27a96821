#include "console/qt/statistics.h"

#include "console/qt/stats_window.h"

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
        countries_ = std::make_unique<score::CountryFile>(score::CountryFile::load());
        window_ = new StatsWindow(mainWindow_, scale_);
    }
    refresh();
    window_->show();
    window_->raise();
    tick_.start();
}

StatsInput Statistics::input() const {
    StatsInput in;
    {
        std::lock_guard lock(form_.mtx);
        in.mode = form_.mode;
        in.log = form_.contacts;
        in.settings = {form_.myCall, form_.myQTH, form_.myLoc, form_.myRDA};
    }
    in.countries = countries_.get();
    in.now = QDateTime::currentDateTimeUtc();
    return in;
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
