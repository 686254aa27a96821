// A drill ("Тренировка…"): the trainer's stations chosen to train the operator. While it runs
// the next station gets the drill's speed, strength over the noise or callbook row, pile-ups
// are off (one station a CQ) and, for the signal-over-noise drill, band conditions are on with
// the filter at 500 Hz; its end gives all of it back.

#include "contest/main_form.h"

#include <cmath>

void mainForm::startDrill(const drills::Settings& s, const std::vector<score::CharRow>& before) {
    if (drill) stopDrill();
    DrillSaved saved;
    int m = 0;
    {
        std::lock_guard lock(mtx);
        saved = {pile.on, pile.activity, bandState.conditions};
        m = mode;
    }
    if (saved.pileUps) setPileUp(false, saved.pileUpActivity);
    if (s.kind == drills::Kind::Snr) {
        band::Conditions c = saved.conditions;
        c.snrOn = true;
        c.filterOn = true;
        c.filterWidthHz = 500;
        setConditions(c);
    }
    std::lock_guard lock(mtx);
    drillSaved = saved;
    drill = std::make_unique<drills::Drill>(s, m, before, QDateTime::currentDateTimeUtc());
}

std::optional<drills::Result> mainForm::stopDrill() {
    std::unique_ptr<drills::Drill> ended;
    DrillSaved saved;
    {
        std::lock_guard lock(mtx);
        ended = std::move(drill);
        saved = drillSaved;
    }
    if (!ended) return std::nullopt;
    if (saved.pileUps) setPileUp(true, saved.pileUpActivity);
    if (!(currentConditions() == saved.conditions)) setConditions(saved.conditions);
    return ended->result();
}

void mainForm::drillLogged(const score::Contact& c) {
    if (drill && !drill->over()) drill->logged(mode, c);
}

std::optional<std::int32_t> mainForm::drillDotMs() const {
    if (!drill) return std::nullopt;
    const std::optional<int> wpm = drill->stationWpm();
    if (!wpm) return std::nullopt;
    // A dot of 1200 / WPM milliseconds, the way the station's sending is timed.
    return static_cast<std::int32_t>(std::lround(1200.0 / *wpm));
}
