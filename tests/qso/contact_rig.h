#pragma once
// A trainer set up for working contacts in tests: a form in a temporary folder whose callbook
// of the chosen mode holds the given stations, sounds recorded (and shortened by timeScale),
// the test's thread as the window thread. Operator and station are told apart by pitch: the
// operator sends at 950 Hz, the stations below 700 Hz.

#include "contest/main_form.h"
#include "contest/ports.h"
#include "qso/sending.h"
#include "score/contact.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qso_test {

using namespace std::chrono_literals;
using Play = support::RecordedPlay;

inline constexpr int operatorPitch = 950;

// Who sent a recorded sound.
enum class Side { Operator, Station };
Side sideOf(const Play& play);

// Milliseconds from the end of one play to the start of the next.
double gapMs(const Play& before, const Play& after);
// The number of silent samples at the start and at the end of a play.
int leadingSilence(const Play& play);
int trailingSilence(const Play& play);

// Passes every sound on to the recording player; while held, the sounds of the workers (any
// thread but the window thread) wait at its door until released, so that a test can act while
// a worker is known to be about to sound.
class Gate : public audio::WavePlayer {
  public:
    explicit Gate(audio::WavePlayer& inner);
    void playImage(const std::uint8_t* image, std::size_t bytes) override;
    std::optional<audio::StreamTime> playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                 std::optional<audio::StreamTime> at) override;
    // Placed sounds pass at once: no worker waits for them.
    std::optional<audio::StreamTime> scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                                     audio::StreamTime at) override;
    std::optional<audio::StreamTime> streamNow() override;
    std::chrono::steady_clock::time_point handOverTime(audio::StreamTime at) override;
    void setReceiver(const audio::Receiver& receiver) override;
    void setBandHeard(bool heard) override;
    std::optional<double> bandNoisePower500(double centreHz) override;
    void shutdown() override;
    // Lets `pass` more worker sounds through, then holds the following ones.
    void hold(int pass = 0);
    void release();
    // The window thread's next sounds wait at the door until `ready` holds (checked from the
    // window thread, which pumps nothing meanwhile); an empty function lets them through.
    void holdWindowUntil(std::function<bool()> ready);
    // Pumps nothing: waits until n worker sounds wait at the door.
    bool waitHeld(int n, std::chrono::milliseconds timeout = 10s);
    int held();

  private:
    audio::WavePlayer& inner;
    std::thread::id windowThread;
    std::mutex mtx;
    std::condition_variable cv;
    bool holding = false, stopped = false;
    int waiting = 0;
    int passing = 0;
    std::function<bool()> windowReady;
};

// One transmission as the generator makes it: the parts of a text on one tone generator (one
// sound each, the tone's phase running on from part to part), or a call keyed one character
// per sound. Compared sample for sample, so the blanks of a text count: " TU" is not "TU".
struct Sent {
    QStringList parts;
    qso::Voice voice;
    bool keyed = false;
    bool speed = false; // the easy level's extra dot after each keyed character
};
Sent said(const QStringList& parts, const qso::Voice& v);
Sent keyed(const QString& call, const qso::Voice& v, bool speed = false);

// The sounds of the expected transmissions, one per play, rendered by the tone generator.
// Installs its own player while it renders: call it only while nothing else sounds.
std::vector<std::vector<std::int16_t>> render(const std::vector<Sent>& sent);

// A one-station callbook line for each mode: the station is known before it is drawn.
QByteArray standardRecord(int mode);

struct ContactRig {
    // records: the callbook lines of `mode`'s file; the mode is selected through its menu command.
    ContactRig(int mode, const QByteArray& records, double timeScale = 0.03, std::uint32_t seed = 7);
    // The rig with standardRecord(mode).
    explicit ContactRig(int mode, double timeScale = 0.03);
    ~ContactRig();

    support::RecordingPlayer player;
    Gate gate{player};
    support::ScopedPlayer installed{gate};
    testing_support::FormRig rig;
    mainForm* form = nullptr;
    mainForm& f() { return *form; }

    // What the operator typed: the text of one entry field.
    void setText(contest::Focus field, const QString& text);
    void append(contest::Focus field, const QString& text);
    // F1, and the station's call heard: returns the station's callsign.
    QString callStation();
    // Types the station's call and presses Enter; returns once the station has answered with
    // `stationParts` sounds after `operatorParts` of the operator's exchange.
    void workCall(std::size_t operatorParts, std::size_t stationParts);
    QString workedCall();
    QString number(); // the station's exchange item 1 as its data hold it
    qso::Voice operatorVoice();
    qso::Voice stationVoice(); // of the station drawn now
    contest::Focus focus();

    // Pumps the window thread until at least n plays have ended (or until `timeout`).
    bool waitPlays(std::size_t n, std::chrono::milliseconds timeout = 10s);
    // Pumps the window thread until every worker is done and every sound has ended.
    void settle();
    // Pumps the window thread until n worker sounds wait at the gate.
    bool waitHeld(int n, std::chrono::milliseconds timeout = 10s);
    std::vector<Play> plays() const { return player.plays(); }
    // The texts of the plays of one side from play `from` on: a keyed call (one character
    // per play) is read as one text, every other sound as its own text.
    QStringList texts(Side side, std::size_t from = 0) const;
    // Settles, then checks that the sounds of one side from play `from` on are exactly the
    // expected transmissions: in order, or in any order when they may overlap.
    void expectSent(Side side, std::size_t from, const std::vector<Sent>& expected, bool anyOrder = false);
};

// A history that keeps every contact it is told of (told on the window thread).
class KeptHistory : public contest::HistoryPort {
  public:
    void contactLogged(const contest::LoggedContact& c) override { told.push_back(c.contact); }
    std::vector<score::Contact> told;
};

// Reads plays that are one keyed character each as one call.
QString decodeKeyed(const std::vector<Play>& plays);

} // namespace qso_test
