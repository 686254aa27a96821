#pragma once
// The surroundings that mainForm is given when it is built: the window thread, the message
// box, the view and the noise player. The Qt window supplies the real ones; tests supply
// their own (tests/support).

#include "history/history_port.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace audio {
class NoisePlayer;
}

namespace contest {

// The thread that owns the window and runs every key, menu command and selector choice.
class WindowThreadPort {
  public:
    virtual ~WindowThreadPort() = default;
    virtual bool isWindowThread() const = 0;
    // Queues fn to run on the window thread and returns at once. mainForm builds its
    // synchronous hand-over on top of this (see mainForm::invokeOnWindowThread).
    virtual void post(std::function<void()> fn) = 0;
};

// The one message the trainer shows: a missing callbook. Returns when the operator closes it.
class MessageBoxPort {
  public:
    virtual ~MessageBoxPort() = default;
    virtual void show(const QString& text, const QString& title) = 0;
};

// Told on the window thread that the window state has changed, so that the widgets follow.
class ViewPort {
  public:
    virtual ~ViewPort() = default;
    virtual void windowStateChanged() = 0;
    // A CQ after the end of a timed run begins the run again on a fresh log: the view may first
    // offer the run's log for saving. False: the operator keeps the run as it is (no CQ).
    virtual bool mayStartRunAgain() { return true; }
    // The operator's line has ended its command: what the window held meanwhile goes on now.
    virtual void operatorLineFree() {}
};

// The history's port (src/history): a contact the moment it is logged, and who keeps it.
using LoggedContact = history::LoggedContact;
using HistoryPort = history::HistoryPort;

struct Ports {
    WindowThreadPort* windowThread = nullptr; // required
    MessageBoxPort* messageBox = nullptr;     // nullptr: messages are dropped
    ViewPort* view = nullptr;                 // nullptr: nobody follows the window state
    audio::NoisePlayer* noise = nullptr;      // nullptr: no background noise
    HistoryPort* history = nullptr;           // nullptr: nothing is kept between runs
    std::optional<std::uint32_t> seed;        // empty: seeded from the clock
};

} // namespace contest
