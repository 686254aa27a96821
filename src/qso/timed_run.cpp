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

#include "audio/timeline.h"
#include "audio/wave_player.h"
#include "contest/main_form.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// A moment of the run: on the stream of one player installation, and on the steady clock.
struct RunMoment {
    std::optional<std::chrono::microseconds> stream;
    std::uint64_t player = 0;
    std::chrono::steady_clock::time_point steady;
};

// Where this thread's next sound goes (the present once that has passed), leadMs on. Without
// mtx: the player takes its own lock.
RunMoment momentNow(int leadMs) {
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

// mtx held: how long the run (begun) has run by m.
std::chrono::microseconds ranBy(const mainForm& f, const RunMoment& m) {
    if (m.stream && f.runStartStream && m.player == f.runStreamPlayer) return *m.stream - *f.runStartStream;
    return std::chrono::duration_cast<std::chrono::microseconds>(m.steady - f.runStartSteady);
}

// mtx held: whether the run (begun) is over at m.
bool overAt(const mainForm& f, const RunMoment& m) {
    if (f.runLengthMs <= 0 || f.runStartUtc.isNull()) return false;
    return f.runOver || ranBy(f, m) >= std::chrono::milliseconds(f.runLengthMs);
}

} // namespace

void mainForm::clearLog() {
    listView.rows.clear();
    listView.scrolledTo = -1;
    contacts.clear();
    ++logNumber;
    txNum_1 = 1;
    colorStr = true;
}

void mainForm::startRun(std::int64_t lengthMs) {
    {
        std::lock_guard lock(mtx);
        // Whatever was under way belongs to the log before: the run starts with nobody calling.
        qsoErr = false;
        callErr = false;
        worked.call = QString();
        lblCall.text = QString("");
        clearPile();
        clearLog();
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
        runLengthMs = std::max<std::int64_t>(lengthMs, 1);
        runStartUtc = QDateTime();
        runStartStream.reset();
        runOver = false;
        ++runNumber;
    }
    notifyView();
}

bool mainForm::noteCQ() {
    bool again = false;
    {
        std::lock_guard lock(mtx);
        again = runLengthMs > 0 && runOver;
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
            length = runLengthMs;
        }
        if (length <= 0) return true; // the run was ended meanwhile (a mode change): a plain CQ
        startRun(length);
    }
    // The CQ goes out where this thread's next sound goes, or now.
    const RunMoment m = momentNow(0);
    std::lock_guard lock(mtx);
    if (runLengthMs > 0 && runStartUtc.isNull() && !runOver) {
        runStartUtc = QDateTime::currentDateTimeUtc();
        runStartStream = m.stream;
        runStreamPlayer = m.player;
        runStartSteady = m.steady;
    }
    return true;
}

bool mainForm::runOverNow(int leadMs) {
    const RunMoment m = momentNow(leadMs);
    bool ended = false;
    {
        std::lock_guard lock(mtx);
        if (!overAt(*this, m)) return false;
        ended = !runOver;
        runOver = true;
        // The pile disperses; a caller being worked stays the station being worked, to be finished.
        if (ended) clearPile();
    }
    if (ended) notifyView();
    return true;
}

std::optional<std::int64_t> mainForm::runLeftMs() {
    const RunMoment m = momentNow(0);
    std::lock_guard lock(mtx);
    if (runLengthMs <= 0 || runStartUtc.isNull()) return std::nullopt;
    if (runOver) return 0;
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(ranBy(*this, m)).count();
    return std::max<std::int64_t>(runLengthMs - ran, 0);
}
