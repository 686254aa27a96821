// The pile-up ("Пайлап"): several stations answer the operator's CQ at once, and the operator's
// call picks out the one to work. The pool (pileup::CallerPool) decides who calls when; here
// its plans become sounds, and the caller the operator called becomes the station being
// worked, copied into `worked`, so that the contact runs on it as with one station.
//
// Each caller's call is a received voice placed at its planned moment on the player's stream
// and handed over at once: the thread that planned the round renders the calls one after
// another and waits for none of them, so the callers sound together, each starting at its own
// moment, with no thread sleeping for any of them. The plan and the callers' sending are read
// under mtx; the rendering and the hand-over happen without it.

#include "audio/reception.h"
#include "audio/sound.h"
#include "audio/timeline.h"
#include "audio/wave_player.h"
#include "band/fading.h"
#include "contest/main_form.h"
#include "contest/signal_level.h"
#include "qso/exchange.h"
#include "qso/sending.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// Stream times are whole samples: 125 microseconds each at 8000 per second.
constexpr std::int64_t microsPerSample = 125;

// One caller's call as it is to sound.
struct CallerSound {
    QString text;
    qso::Voice voice;
    audio::Reception reception;
    std::optional<double> snrDb; // its strength over the noise, when the band draws one
    std::int64_t at = 0;         // stream samples
};

// Where the last tone of this thread's last sound ended on the stream, in samples: the sound's
// end less the silence it closed with (silentTail samples; a text ends in gaps, and often in a
// blank that keys nothing). The present when the thread has no place there; 0 without a stream.
// Without mtx: the player may take its own lock.
std::int64_t lastToneEnd(int silentTail) {
    audio::WavePlayer* player = audio::installedWavePlayer();
    if (player == nullptr) return 0;
    const audio::Timeline t = audio::thisThreadTimeline();
    if (t.player == audio::installedWavePlayerGeneration() && t.next)
        return t.next->count() / microsPerSample - std::max(silentTail, 0);
    if (const auto now = player->streamNow()) return now->count() / microsPerSample;
    return 0;
}

// mtx held: the pool's settings from the operator's: the activity, and the pitches callers may
// take (the described range, or the span the filter tunes stations into).
void updateSettings(mainForm& f) {
    pileup::PoolSettings p = f.pile.pool.settings();
    p.activity = f.pile.activity;
    const double span = f.bandState.conditions.tuneSpanHz();
    if (!f.bandState.conditions.clean() && span > 0.0) {
        p.pitchMinHz = static_cast<int>(f.ownSending.txFreq - span);
        p.pitchMaxHz = static_cast<int>(f.ownSending.txFreq + span) + 1;
    } else {
        p.pitchMinHz = f.ranges.rxFreq_Min;
        p.pitchMaxHz = f.ranges.rxFreq_Max;
    }
    f.pile.pool.setSettings(p);
}

// mtx held: the callers' calls of a plan, and the paths of callers no longer in the pile let go.
std::vector<CallerSound> soundsOf(mainForm& f, const std::vector<pileup::Start>& starts) {
    std::vector<CallerSound> out;
    for (const pileup::Start& start : starts) {
        const auto& waiting = f.pile.pool.waiting();
        const auto c = std::find_if(waiting.begin(), waiting.end(),
                                    [&](const pileup::Caller& w) { return w.id == start.id; });
        if (c == waiting.end()) continue;
        const pileup::Station& s = c->station;
        CallerSound sound;
        sound.text = qso::ownCopy(s.call);
        for (int r = 1; r < start.repeats; ++r)
            sound.text += QChar(u' ') + qso::ownCopy(s.call);
        sound.voice = {s.dotMs, s.pitchHz, s.volume, s.edgeMs};
        sound.reception = {f.pile.pathOf(*c), 1.0f, true};
        sound.snrDb = s.onBand.snrDb;
        sound.at = start.at;
        out.push_back(std::move(sound));
    }
    f.pile.forgetGone();
    return out;
}

// mtx held: calls planned to begin once the timed run is over are not made (its end on the
// stream, in samples; none without a run or a stream).
void dropAfterRun(const mainForm& f, std::vector<pileup::Start>& starts) {
    const auto end = f.run.endSample(audio::installedWavePlayerGeneration(), microsPerSample);
    if (!end) return;
    std::erase_if(starts, [end](const pileup::Start& s) { return s.at >= *end; });
}

// Without mtx: each call rendered and handed over at its place, none waited for.
void soundCallers(mainForm& f, std::vector<CallerSound> sounds) {
    if (sounds.empty()) return;
    f.airNoise(true);
    audio::WavePlayer* player = audio::installedWavePlayer();
    for (CallerSound& s : sounds) {
        if (f.closing()) return;
        if (s.snrDb) {
            const contest::RenderLevel level = contest::levelFor(player, *s.snrDb, s.voice.freq);
            s.voice.vol = level.vol;
            s.reception.gain = level.gain;
        }
        audio::ReceivedScope received(s.reception);
        audio::PlacedScope placed(audio::StreamTime(s.at * microsPerSample));
        SoundBld::Sound sound;
        qso::sendText(f, sound, s.text, s.voice);
    }
}

} // namespace

void mainForm::setPileUp(bool on, int activity) {
    std::lock_guard lock(mtx);
    if (drill.running) {
        // A drill works one station a CQ: the operator's choice is what its end gives back.
        drill.pileUps = on;
        drill.pileUpActivity = std::clamp(activity, 1, 6);
        return;
    }
    pile.activity = std::clamp(activity, 1, 6);
    if (pile.on && !on) pile.clear();
    pile.on = on;
    if (on) pile.usedThisSession = true;
}

bool mainForm::pileUpOn() const {
    std::lock_guard lock(mtx);
    return pile.on;
}

void mainForm::pileCQ(int silentTail) {
    airNoise(true);
    runOverNow(qso::replyDelayMs); // once over, the pile has left and nobody calls
    const std::int64_t end = lastToneEnd(silentTail);
    std::vector<CallerSound> sounds;
    {
        std::lock_guard lock(mtx);
        if (!pile.on || stringFile == 0 || run.over || !worked.call.isNull()) return;
        updateSettings(*this);
        // A contact left for a new CQ: its station waits in the pile again.
        pile.pool.release();
        std::vector<pileup::Start> starts = pile.pool.cq(end, [this] { return drawCaller(); });
        dropAfterRun(*this, starts);
        sounds = soundsOf(*this, starts);
    }
    soundCallers(*this, std::move(sounds));
}

void mainForm::pileTU(bool logged, int silentTail) {
    airNoise(true);
    runOverNow(qso::replyDelayMs);
    const std::int64_t end = lastToneEnd(silentTail);
    std::vector<CallerSound> sounds;
    {
        std::lock_guard lock(mtx);
        if (!pile.on || !worked.call.isNull()) return;
        updateSettings(*this);
        if (stringFile == 0 || run.over) {
            // The run is over (or nobody is in the callbook): nobody calls any more.
            pile.clear();
            return;
        }
        const pileup::CallerPool::Draw draw = [this] { return drawCaller(); };
        std::vector<pileup::Start> starts = pile.pool.tu(end, draw, logged);
        dropAfterRun(*this, starts);
        sounds = soundsOf(*this, starts);
    }
    soundCallers(*this, std::move(sounds));
}

void mainForm::pileAgain(int silentTail) {
    // After a timed run the pile has left: nobody is worked until the operator starts again.
    if (runOverNow(qso::replyDelayMs)) return;
    const std::int64_t end = lastToneEnd(silentTail);
    std::vector<CallerSound> sounds;
    {
        std::lock_guard lock(mtx);
        if (!pile.on || run.over || !worked.call.isNull()) return;
        updateSettings(*this);
        std::vector<pileup::Start> starts = pile.pool.again(end);
        dropAfterRun(*this, starts);
        sounds = soundsOf(*this, starts);
    }
    soundCallers(*this, std::move(sounds));
}

bool mainForm::pileCall(const QString& copy, int silentTail) {
    if (runOverNow(qso::replyDelayMs)) return false;
    const std::int64_t end = lastToneEnd(silentTail);
    std::vector<CallerSound> sounds;
    std::optional<double> snr;
    double pitch = 0.0;
    std::shared_ptr<band::Fading> path;
    QString call;
    {
        std::lock_guard lock(mtx);
        if (!pile.on || run.over || !worked.call.isNull()) return false;
        updateSettings(*this);
        pile.pool.release();
        pileup::Answer a = pile.pool.call(end, copy);
        dropAfterRun(*this, a.starts);
        if (a.working) {
            // The caller called becomes the station being worked.
            const pileup::Caller& c = *a.working;
            const pileup::Station& s = c.station;
            worked.call = qso::ownCopy(s.call);
            worked.serial = s.serial;
            worked.item1IsSerial = s.item1IsSerial;
            worked.item1 = qso::ownCopy(s.item1);
            worked.item1Cut = qso::ownCopy(s.item1Cut);
            worked.item2 = qso::ownCopy(s.item2);
            worked.dotMs = s.dotMs;
            worked.pitchHz = s.pitchHz;
            worked.volume = s.volume;
            worked.edgeMs = s.edgeMs;
            worked.onBand = s.onBand;
            worked.onBand.pitchHz = s.pitchHz;
            worked.path = pile.pathOf(c);
            worked.gain = 1.0f;
            path = worked.path;
            snr = worked.onBand.snrDb;
            pitch = worked.pitchHz;
            call = worked.call;
            pile.gaveUp = pile.gaveUpBeforeClear + pile.pool.gaveUp();
        } else {
            sounds = soundsOf(*this, a.starts);
        }
    }
    if (call.isNull()) {
        soundCallers(*this, std::move(sounds));
        return false;
    }
    if (snr) {
        // The noise is asked for without the lock, as for any station drawn.
        const contest::RenderLevel level = contest::levelFor(audio::installedWavePlayer(), *snr, pitch);
        std::lock_guard lock(mtx);
        if (worked.path == path && worked.call == call) {
            worked.volume = level.vol;
            worked.gain = level.gain;
        }
    }
    // The hint label follows the station being worked, on the window thread.
    invokeOnWindowThread([this, call] {
        {
            std::lock_guard lock(mtx);
            if (worked.call == call) lblCall.text = call;
        }
        notifyView();
    });
    return true;
}
