// A timed run ("Тур…"): it begins with the operator's next CQ, on a fresh log, and ends when
// its length has been heard on the player's stream. From its end on nobody new calls: neither a
// station drawn for the next CQ or TU nor the pile-up's callers, who leave. A station already
// calling at the end, or being worked, is a contact under way: it may still be finished, and it
// counts in the run as its last row.
//
// The end is found where the sounds are placed, on the stream: the place where the thread's
// next sound goes (a station's call after the operator's CQ or TU) is compared with the run's
// end, so a sound that holds the window thread across the end changes nothing. A player that
// keeps no stream is timed on the steady clock.

#include "contest/timed_run.h"
#include "audio/timeline.h"
#include "audio/wave_player.h"

#include "contest/main_form.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace contest {

RunMoment RunMoment::now(int leadMs) {
    const std::chrono::milliseconds lead(leadMs);
    RunMoment m;
    m.steady = std::chrono::steady_clock::now() + lead;
    audio::WavePlayer* player = audio::installedWavePlayer();
    if (player == nullptr) return m;
    const std::optional<audio::StreamTime> now = player->streamNow();
    if (!now) return m;
    m.player = audio::installedWavePlayerGeneration();
    const audio::Timeline t = audio::thisThreadTimeline();
    const bool placed = t.player == m.player && t.next && *t.next > *now;
    m.stream = (placed ? *t.next : *now) + lead;
    return m;
}

void TimedRun::restart(std::int64_t length) {
    lengthMs = std::max<std::int64_t>(length, 1);
    startUtc = QDateTime();
    startStream.reset();
    over = false;
    ++number;
}

void TimedRun::beginAt(const RunMoment& m) {
    if (lengthMs <= 0 || !startUtc.isNull() || over) return;
    startUtc = QDateTime::currentDateTimeUtc();
    startStream = m.stream;
    streamPlayer = m.player;
    startSteady = m.steady;
}

std::chrono::microseconds TimedRun::ranBy(const RunMoment& m) const {
    if (m.stream && startStream && m.player == streamPlayer) return *m.stream - *startStream;
    return std::chrono::duration_cast<std::chrono::microseconds>(m.steady - startSteady);
}

bool TimedRun::overAt(const RunMoment& m) const {
    if (!begun()) return false;
    return over || ranBy(m) >= std::chrono::milliseconds(lengthMs);
}

std::optional<std::int64_t> TimedRun::endSample(std::uint64_t player, std::int64_t microsPerSample) const {
    if (!begun() || !startStream || streamPlayer != player) return std::nullopt;
    return (startStream->count() + lengthMs * 1000) / microsPerSample;
}

} // namespace contest

void mainForm::clearLog() {
    listView.rows.clear();
    listView.scrolledTo = -1;
    logRecord.contacts.clear();
    ++logRecord.logNumber;
    ownSending.txNum_1 = 1;
    presentation.colorStr = true;
}

void mainForm::startRun(std::int64_t lengthMs) {
    {
        std::lock_guard lock(mtx);
        // Whatever was under way belongs to the log before: the run starts with nobody calling.
        logRecord.qsoErr = false;
        logRecord.callErr = false;
        worked.call = QString();
        lblCall.text = QString("");
        pile.clear();
        clearLog();
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
        run.restart(lengthMs);
    }
    notifyView();
}

bool mainForm::noteCQ() {
    bool again = false;
    {
        std::lock_guard lock(mtx);
        again = run.lengthMs > 0 && run.over;
    }
    if (again) {
        // The operator has heard that the run is over, and what F1 now does.
        if (ports.view) {
            // The view asks the operator on the window thread; a CQ on the operator's line waits
            // for the answer (the window never waits for the line).
            auto may = std::make_shared<bool>(false);
            if (!invokeOnWindowThread([this, may] { *may = ports.view->mayStartRunAgain(); }) || !*may)
                return false;
        }
        std::int64_t length = 0;
        {
            std::lock_guard lock(mtx);
            length = run.lengthMs;
        }
        if (length <= 0) return true; // the run was ended meanwhile (a mode change): a plain CQ
        startRun(length);
    }
    // The CQ goes out where this thread's next sound goes, or now.
    const contest::RunMoment m = contest::RunMoment::now(0);
    std::lock_guard lock(mtx);
    run.beginAt(m);
    return true;
}

bool mainForm::runOverNow(int leadMs) {
    const contest::RunMoment m = contest::RunMoment::now(leadMs);
    bool ended = false;
    {
        std::lock_guard lock(mtx);
        if (!run.overAt(m)) return false;
        ended = !run.over;
        run.over = true;
        // The pile disperses; a caller being worked stays the station being worked, to be finished.
        if (ended) pile.clear();
    }
    if (ended) notifyView();
    return true;
}

std::optional<std::int64_t> mainForm::runLeftMs() {
    const contest::RunMoment m = contest::RunMoment::now(0);
    std::lock_guard lock(mtx);
    if (!run.begun()) return std::nullopt;
    if (run.over) return 0;
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(run.ranBy(m)).count();
    return std::max<std::int64_t>(run.lengthMs - ran, 0);
}
