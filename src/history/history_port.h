#pragma once
// What the trainer tells the history: each contact the moment it is logged, with what its session
// was trained with. The trainer holds a HistoryPort: the window gives it the history's writer.

#include "band/conditions.h"
#include "score/contact.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace history {

// A contact the moment it is logged, with what its session was trained with.
struct LoggedContact {
    score::Contact contact;
    QStringList cells;        // the log row as the list shows it
    std::size_t logIndex = 0; // its place in the log: 0 is the first contact after a mode was chosen
    int mode = 1;
    QString modeName; // "R-DX-C", "Разминка Россия"
    QString level;    // "Новичок", "Любитель", "Спортсмен"
    QString rxSpeed;  // the receive speed choice: "Случайная 25 - 35" or "Фикс 30"
    int txWpm = 0;    // the operator's own speed
    int txPitchHz = 0;
    int pitchHz = 0;  // the station's pitch
    int strength = 0; // the station's peak amplitude (of 32767)
    band::Conditions conditions;
    std::optional<int> pileUpActivity;   // with pile-ups on: their activity; none: one caller a CQ
    bool realCalls = false;              // "Реальные позывные"
    QString myCall, myQTH, myLoc, myRDA; // the station settings (null: unset)
    QDateTime runStartUtc;               // the timed run it belongs to (null: none)
    std::int64_t runLengthMs = 0;
};

// Told of each logged contact, after the lock has been let go, on the thread that logged it. The
// history may keep it later (in the order told); the trainer waits with awaitKept before the next
// contact begins.
class HistoryPort {
  public:
    virtual ~HistoryPort() = default;
    virtual void contactLogged(const LoggedContact& c) = 0;
    // Whether every contact told so far is kept, waiting up to `most` for it. A history that keeps
    // each contact before contactLogged returns has nothing to wait for.
    virtual bool awaitKept(std::chrono::milliseconds most) {
        (void)most;
        return true;
    }
};

} // namespace history
