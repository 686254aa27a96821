// A drill ("Тренировка…"): the trainer's stations chosen to train the operator. While it runs
// the next station gets the drill's speed, strength over the noise or callbook row, pile-ups
// are off (one station a CQ) and, for the signal-over-noise drill, band conditions are on with
// the filter at 500 Hz; its end gives all of it back.

#include "contest/main_form.h"

#include <cmath>

void mainForm::startDrill(const drills::Settings& s, const std::vector<score::CharRow>& before) {
    if (snapshot([](const mainForm& f) { return f.drill.running != nullptr; })) stopDrill();
    contest::DrillPart saved;
    int m = 0;
    {
        std::lock_guard lock(mtx);
        saved.pileUps = pile.on;
        saved.pileUpActivity = pile.activity;
        saved.conditions = bandState.conditions;
        m = contestChoice.mode;
    }
    if (saved.pileUps) setPileUp(false, saved.pileUpActivity);
    if (s.kind == drills::Kind::Snr) {
        band::Conditions c = saved.conditions;
        c.snrOn = true;
        c.filterOn = true;
        c.filterWidthHz = 500;
        setConditions(c);
    }
    saved.running = std::make_unique<drills::Drill>(s, m, before, QDateTime::currentDateTimeUtc());
    std::lock_guard lock(mtx);
    drill = std::move(saved);
}

std::optional<drills::Result> mainForm::stopDrill() {
    contest::DrillPart saved;
    {
        std::lock_guard lock(mtx);
        saved = std::move(drill);
        drill = contest::DrillPart{};
    }
    if (!saved.running) return std::nullopt;
    if (saved.pileUps) setPileUp(true, saved.pileUpActivity);
    if (!(currentConditions() == saved.conditions)) setConditions(saved.conditions);
    return saved.running->result();
}

namespace contest {

void DrillPart::logged(int m, const score::Contact& c) {
    if (running && !running->over()) running->logged(m, c);
}

std::optional<double> DrillPart::snrDb() const {
    return running ? running->stationSnrDb() : std::nullopt;
}

const drills::WeakDraw* DrillPart::weakDraw() const {
    return running ? running->weakDraw() : nullptr;
}

std::optional<std::int32_t> DrillPart::dotMs() const {
    if (!running) return std::nullopt;
    const std::optional<int> wpm = running->stationWpm();
    if (!wpm) return std::nullopt;
    // A dot of 1200 / WPM milliseconds, the way the station's sending is timed.
    return static_cast<std::int32_t>(std::lround(1200.0 / *wpm));
}

} // namespace contest
