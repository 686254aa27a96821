#pragma once
// A trainer set up for working contacts in tests: a form in a temporary folder whose callbook
// of the chosen mode holds the given stations, sounds recorded (and shortened by timeScale),
// the test's thread as the window thread. Operator and station are told apart by pitch: the
// operator sends at 950 Hz, the stations below 700 Hz.

#include "contest/main_form.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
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

struct ContactRig {
    // records: the callbook lines of `mode`'s file; the mode is selected through its menu command.
    ContactRig(int mode, const QByteArray& records, double timeScale = 0.03, std::uint32_t seed = 7);
    ~ContactRig();

    support::RecordingPlayer player;
    support::ScopedPlayer installed{player};
    testing_support::FormRig rig;
    mainForm* form = nullptr;
    mainForm& f() { return *form; }

    // What the operator typed: the text of one entry field.
    void setText(contest::Focus field, const QString& text);
    void append(contest::Focus field, const QString& text);
    QString rxCall();
    contest::Focus focus();

    // Pumps the window thread until at least n plays have ended (or until `timeout`).
    bool waitPlays(std::size_t n, std::chrono::milliseconds timeout = 10s);
    // Pumps the window thread until the running workers are done and nothing new starts.
    void settle(std::chrono::milliseconds quiet = 300ms);
    std::vector<Play> plays() const { return player.plays(); }
    // The texts of the plays of one side from play `from` on: a keyed call (one character
    // per play) is read as one text, every other sound as its own text.
    QStringList texts(Side side, std::size_t from = 0) const;
};

// Reads plays that are one keyed character each as one call.
QString decodeKeyed(const std::vector<Play>& plays);

} // namespace qso_test
