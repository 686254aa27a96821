/*
 * Drives a trainer form through whole contacts and checks the sounds it makes. Sounds played
 * through the form pass the gate, which can hold workers back, into a recording player; the
 * recorded samples are then told apart by pitch, decoded to text, or compared with sounds rendered
 * afresh by the tone generator. The rig acts as the window thread: its waits pump that thread
 * until enough plays have ended or the workers are done. The form's fields are read and written
 * under its test lock, while commands such as CQ and Enter are called without that lock held.
 */
#include "contact_rig.h"

#include "contests/contests.h"

#include "audio/sound.h"
#include "support/morse_decoder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace qso_test {
namespace {

// Samples per second assumed when pitch, dot lengths and Morse are worked out from raw samples;
// the generator's output has to match it.
constexpr int rate = 8000;

// The callbook each mode's menu command loads, and the command itself.
struct ModeMenu {
    const char* file;
    void (mainForm::*command)();
};

ModeMenu menuOf(int mode) {
    switch (mode) {
    case 1:
        return {"Data/russia", &mainForm::россияToolStripMenuItem_Click};
    case 2:
        return {"Data/All", &mainForm::CQmToolStripMenuItem_Click};
    case 3:
        return {"Data/rdxc", &mainForm::rDXCToolStripMenuItem_Click};
    case 4:
        return {"Data/rdacru", &mainForm::россияToolStripMenuItem1_Click};
    case 5:
        return {"Data/raem", &mainForm::rAEMToolStripMenuItem_Click};
    case 6:
        return {"Data/rfcup", &mainForm::rFCupToolStripMenuItem_Click};
    case 7:
        return {"Data/euasc", &mainForm::eURASIAHFCHAMPToolStripMenuItem_Click};
    case 8:
        return {"Data/cwt", &mainForm::cWTМиниТестToolStripMenuItem_Click};
    }
    throw std::invalid_argument("no such mode");
}

// The reference points into the form, so the caller holds the form's lock for as long as it uses
// it. Any focus other than Box2 and Box3 gives the call field.
contest::EntryField& fieldOf(mainForm& f, contest::Focus field) {
    switch (field) {
    case contest::Focus::Box2:
        return f.textBox2;
    case contest::Focus::Box3:
        return f.textBox3;
    default:
        return f.textBoxCall;
    }
}

// A keyed character has no silence after its last element (one dot at the easy level); every
// whole text ends with at least a character gap.
bool isKeyed(const Play& p, int dotSamples) {
    // With a dot of 320 samples the limit is 640: a sound ending in 320 silent samples is keyed,
    // one ending in 960 is a whole text.
    return trailingSilence(p) < 2 * dotSamples;
}

} // namespace

// A play without any tone has pitch 0 and so counts as the station's.
Side sideOf(const Play& play) {
    // Half the sign changes of the tone per second of tone.
    long crossings = 0, tone = 0;
    int last = 0;
    for (std::int16_t s : play.samples) {
        // Zeros are skipped but the last sign is kept, so a swing that passes through an exact
        // zero still counts as one crossing, and silence does not lower the measured pitch.
        if (s == 0) continue;
        ++tone;
        if (last != 0 && (s > 0) != (last > 0)) ++crossings;
        last = s;
    }
    const double pitch = tone ? crossings / 2.0 * rate / static_cast<double>(tone) : 0.0;
    // The border lies midway between the highest station pitch and the operator's: (950 + 700) / 2
    // = 825 Hz. One second of 950 Hz tone has about 1900 crossings, which gives 950.
    return pitch > (operatorPitch + 700) / 2.0 ? Side::Operator : Side::Station;
}

// Negative when the second play began before the first had ended.
double gapMs(const Play& before, const Play& after) {
    return std::chrono::duration<double, std::milli>(after.start - before.end).count();
}

int leadingSilence(const Play& play) {
    int n = 0;
    for (std::int16_t s : play.samples) {
        if (s != 0) break;
        ++n;
    }
    return n;
}

// A play that is silent throughout gives its full length here, and in leadingSilence too.
int trailingSilence(const Play& play) {
    int n = 0;
    for (auto it = play.samples.rbegin(); it != play.samples.rend() && *it == 0; ++it)
        ++n;
    return n;
}

QString decodeKeyed(const std::vector<Play>& plays) {
    // The characters as the operator's key put them on the air, with the key's rest between.
    std::vector<std::int16_t> joined;
    for (const Play& p : plays) {
        const int lead = leadingSilence(p);
        // The sound still carries its own lead, so the gap becomes three leads plus the silence
        // that ended the previous character. A lead of 320 samples gives at least 960, which keeps
        // the decoder from running two characters together.
        if (!joined.empty()) joined.insert(joined.end(), static_cast<std::size_t>(2 * lead), 0);
        joined.insert(joined.end(), p.samples.begin(), p.samples.end());
    }
    return support::decodeMorse(joined, rate);
}

Sent said(const QStringList& parts, const qso::Voice& v) {
    return {parts, v, false, false};
}

Sent keyed(const QString& call, const qso::Voice& v, bool speed) {
    return {QStringList{call}, v, true, speed};
}

std::vector<std::vector<std::int16_t>> render(const std::vector<Sent>& sent) {
    // Declared before the scoped player that refers to it, so that it is destroyed after it.
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    for (const Sent& s : sent) {
        const qso::Voice& v = s.voice;
        if (s.keyed) {
            for (QChar c : s.parts.value(0)) {
                // Each keyed character gets a fresh generator, whereas the parts of a text below
                // share one. The comparison is exact to the sample, so moving either declaration
                // would change what is expected.
                SoundBld::Sound sound;
                sound.oneSymbGen(c, v.dot, static_cast<double>(v.freq), v.vol, v.front, s.speed);
            }
            continue;
        }
        SoundBld::Sound sound;
        for (const QString& part : s.parts)
            sound.SoundGen(part, static_cast<std::int32_t>(part.size()), v.dot, v.freq, v.vol, v.front);
    }
    std::vector<std::vector<std::int16_t>> out;
    for (const Play& p : capture.plays())
        out.push_back(p.samples);
    return out;
}

// The constructing thread is taken for the window thread, so the gate has to be built on the
// test's own thread.
Gate::Gate(audio::WavePlayer& inner) : inner(inner), windowThread(std::this_thread::get_id()) {}

void Gate::playImage(const std::uint8_t* image, std::size_t bytes) {
    playImageAt(image, bytes, std::nullopt);
}

std::optional<audio::StreamTime> Gate::playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                   std::optional<audio::StreamTime> at) {
    if (std::this_thread::get_id() == windowThread) {
        std::function<bool()> ready;
        {
            // The condition is copied out and polled without the mutex, because it may itself call
            // held(), which locks the same mutex. After 10 s the sound goes through even if the
            // condition still fails.
            std::lock_guard lock(mtx);
            ready = windowReady;
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (ready && !ready() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    } else {
        std::unique_lock lock(mtx);
        // Passes are used up before anyone waits: after hold(1) the first worker sound goes
        // through and the second stays here until release or shutdown.
        if (holding && passing > 0) {
            --passing;
        } else if (holding && !stopped) {
            ++waiting;
            // Wakes waitHeld, which sleeps on the same condition variable as the held workers.
            cv.notify_all();
            cv.wait(lock, [this] { return !holding || stopped; });
            --waiting;
        }
    }
    return inner.playImageAt(image, bytes, at);
}

std::optional<audio::StreamTime> Gate::scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                                       audio::StreamTime at) {
    return inner.scheduleImageAt(image, bytes, at);
}

std::optional<audio::StreamTime> Gate::streamNow() {
    return inner.streamNow();
}

std::chrono::steady_clock::time_point Gate::handOverTime(audio::StreamTime at) {
    return inner.handOverTime(at);
}

void Gate::setReceiver(const audio::Receiver& receiver) {
    inner.setReceiver(receiver);
}

void Gate::setBandHeard(bool heard) {
    inner.setBandHeard(heard);
}

std::optional<double> Gate::bandNoisePower500(double centreHz) {
    return inner.bandNoisePower500(centreHz);
}

void Gate::shutdown() {
    {
        // Set before the inner player shuts down, so that held workers leave the door. The flag is
        // not cleared again, so a later hold() no longer stops anyone.
        std::lock_guard lock(mtx);
        stopped = true;
    }
    cv.notify_all();
    inner.shutdown();
}

// Replaces the count of passes left over from an earlier hold rather than adding to it.
void Gate::hold(int pass) {
    std::lock_guard lock(mtx);
    holding = true;
    passing = pass;
}

void Gate::holdWindowUntil(std::function<bool()> ready) {
    std::lock_guard lock(mtx);
    windowReady = std::move(ready);
}

void Gate::release() {
    {
        std::lock_guard lock(mtx);
        holding = false;
    }
    cv.notify_all();
}

// Blocks the calling thread. When a worker needs the window thread to get as far as the gate, use
// ContactRig::waitHeld, which pumps.
bool Gate::waitHeld(int n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mtx);
    return cv.wait_for(lock, timeout, [&] { return waiting >= n; });
}

// A released worker is counted until it has woken up, so the number may lag just after release().
int Gate::held() {
    std::lock_guard lock(mtx);
    return waiting;
}

// The members are initialised in the order of the header, so the recording player and the gate are
// in place before the form is built. The callbook is written before the mode is chosen, since
// choosing it loads the file.
ContactRig::ContactRig(int mode, const QByteArray& records, double timeScale, std::uint32_t seed)
    : player(timeScale) {
    if (mode >= 1 && mode <= 8) {
        const ModeMenu menu = menuOf(mode);
        rig.workdir.write(QString::fromLatin1(menu.file), records);
        form = &rig.build(seed);
        (form->*menu.command)();
    } else {
        // A contest of the table that no menu command names: chosen through its row.
        const contests::Contest* row = contests::byMode(mode);
        if (!row) throw std::invalid_argument("no such mode");
        rig.workdir.write(QString::fromUtf8(row->books.front().file), records);
        form = &rig.build(seed);
        form->chooseContest(mode);
    }
    // Done after the mode is chosen, so that these pitches stand whatever the choice set. sideOf
    // depends on them.
    const auto lock = form->lockForTests();
    // The operator above every station's pitch, so that the recordings tell them apart.
    form->ownSending.txFreq = operatorPitch;
    form->ranges.rxFreq_Min = 500;
    form->ranges.rxFreq_Max = 700;
}

// The mode indexes the table directly and must lie between 1 and 8. Mode 5, for example, gives the
// line "UA0AAA;55N37E".
QByteArray standardRecord(int mode) {
    static const char* const records[] = {"UA3ABC",        "DL1XYZ",      "UA9CDE;MO",     "RA3DEF;MO12",
                                          "UA0AAA;55N37E", "RK3ABC;KO85", "UA6XYZ;KN97AB", "K1ABC;JOHN;1234"};
    return QByteArray(records[mode - 1]) + "\n";
}

ContactRig::ContactRig(int mode, double timeScale) : ContactRig(mode, standardRecord(mode), timeScale) {}

QString ContactRig::callStation() {
    const std::size_t before = player.plays().size();
    form->CQ();
    // Two more sounds have to end: the operator's CQ and the station's call.
    if (!waitPlays(before + 2)) throw std::runtime_error("the station did not call");
    return workedCall();
}

void ContactRig::workCall(std::size_t operatorParts, std::size_t stationParts) {
    const QString call = workedCall();
    const std::size_t before = player.plays().size();
    setText(contest::Focus::Call, call);
    form->_Enter(1);
    // The call is keyed one character per play: "DL1XYZ" with one operator part and one station
    // part makes 6 + 1 + 1 = 8 new plays.
    if (!waitPlays(before + static_cast<std::size_t>(call.size()) + operatorParts + stationParts))
        throw std::runtime_error("the contact did not come through");
}

QString ContactRig::number() {
    const auto lock = form->lockForTests();
    return form->worked.item1;
}

// The form is shut down while the gate and the player still exist, as its workers may yet sound
// through them.
ContactRig::~ContactRig() {
    if (form) form->shutdown();
}

void ContactRig::setText(contest::Focus field, const QString& text) {
    {
        const auto lock = form->lockForTests();
        contest::EntryField& e = fieldOf(*form, field);
        e.text = text;
        e.caret = static_cast<int>(text.size());
    }
}

void ContactRig::append(contest::Focus field, const QString& text) {
    const auto lock = form->lockForTests();
    contest::EntryField& e = fieldOf(*form, field);
    e.text += text;
    e.caret = static_cast<int>(e.text.size());
}

QString ContactRig::workedCall() {
    const auto lock = form->lockForTests();
    return form->worked.call;
}

qso::Voice ContactRig::operatorVoice() {
    const auto lock = form->lockForTests();
    return qso::operatorVoice(*form);
}

qso::Voice ContactRig::stationVoice() {
    const auto lock = form->lockForTests();
    return qso::stationVoice(*form);
}

contest::Focus ContactRig::focus() {
    const auto lock = form->lockForTests();
    return form->focus;
}

// n counts from the rig's first play, not from this call, so callers add the number they expect to
// plays().size() taken beforehand.
bool ContactRig::waitPlays(std::size_t n, std::chrono::milliseconds timeout) {
    return rig.windowThread.pumpUntil(
        [&] {
            const auto all = player.plays();
            std::size_t ended = 0;
            for (const Play& p : all)
                ended += p.finished ? 1 : 0;
            return ended >= n;
        },
        timeout);
}

bool ContactRig::waitHeld(int n, std::chrono::milliseconds timeout) {
    return rig.windowThread.pumpUntil([&] { return gate.held() >= n; }, timeout);
}

void ContactRig::settle() {
    // Every worker done and every sound over: nothing more will sound until the next key.
    const bool rest = rig.windowThread.pumpUntil(
        [&] {
            {
                // Workers are checked before plays: a worker still running could start another
                // sound after the plays had been found finished.
                std::lock_guard lock(form->machinery.workerMtx);
                for (const contest::WorkerRef& w : form->machinery.workerList)
                    if (!w->done.load()) return false;
            }
            for (const Play& p : player.plays())
                if (!p.finished) return false;
            return true;
        },
        20s);
    // Only records a failure; the test goes on from an unsettled state.
    if (!rest) ADD_FAILURE() << "the dialogue did not come to rest";
}

QStringList ContactRig::texts(Side side, std::size_t from) const {
    int dot = 0;
    {
        const auto lock = form->lockForTests();
        // txWPM is used as the dot's length in milliseconds: 40 gives 40 * 8000 / 1000 = 320
        // samples.
        dot = form->ownSending.txWPM * rate / 1000;
    }
    const auto all = player.plays();
    QStringList out;
    std::vector<Play> keyed;
    auto flushKeyed = [&] {
        if (!keyed.empty()) out << decodeKeyed(keyed);
        keyed.clear();
    };
    for (std::size_t i = from; i < all.size(); ++i) {
        const Play& p = all[i];
        // The other side's plays are skipped before the run of keyed characters is looked at, so
        // they do not end it. Two calls keyed with only station sounds between them come out as
        // one text; choose `from` to separate them.
        if (sideOf(p) != side) continue;
        if (side == Side::Operator && isKeyed(p, dot)) {
            keyed.push_back(p);
            continue;
        }
        flushKeyed();
        out << support::decodeMorse(p.samples, p.sampleRate);
    }
    flushKeyed();
    return out;
}

namespace {

// What a sound says, with its blanks shown as the silence around it: "R 5NN 123 [lead 0, trail 2560]".
std::string describe(const std::vector<std::int16_t>& samples) {
    Play p;
    p.samples = samples;
    return (support::decodeMorse(samples, rate) + " [lead " + QString::number(leadingSilence(p)) +
            ", trail " + QString::number(trailingSilence(p)) + ", " + QString::number(samples.size()) +
            " samples]")
        .toStdString();
}

std::string describeAll(const std::vector<std::vector<std::int16_t>>& sounds) {
    std::string out;
    for (const auto& s : sounds)
        out += "\n  " + describe(s);
    return out;
}

} // namespace

void ContactRig::expectSent(Side side, std::size_t from, const std::vector<Sent>& expected, bool anyOrder) {
    // Has to come first: render installs its own player, and a sound still to come would go there
    // instead of to the recording.
    settle();
    std::vector<std::vector<std::int16_t>> heard;
    const auto all = player.plays();
    for (std::size_t i = from; i < all.size(); ++i)
        if (sideOf(all[i]) == side) heard.push_back(all[i].samples);
    std::vector<std::vector<std::int16_t>> want = render(expected);
    const char* who = side == Side::Operator ? "the operator" : "the station";
    if (anyOrder) {
        // Sorting both lists by their samples compares them as collections in which duplicates
        // still count: a sound sent twice must be expected twice.
        std::sort(heard.begin(), heard.end());
        std::sort(want.begin(), want.end());
    }
    if (heard == want) return;
    ADD_FAILURE() << "the sounds of " << who << " differ\nheard:" << describeAll(heard)
                  << "\nexpected:" << describeAll(want);
}

} // namespace qso_test
