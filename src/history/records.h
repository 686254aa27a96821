#pragma once
// The rows of the history store as the trainer reads and writes them.

#include "score/contact.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace history {

// What a session's figures are, kept in its row as each contact comes in.
struct Summary {
    int qsos = 0;
    long long claimed = 0;
    long long verified = 0;
    double accuracy = 0; // share of contacts copied wholly right (0..1)
    int bestRate = 0;    // the best 10 minutes, contacts an hour
    double rightWpm = 0; // mean speed of the stations copied wholly right (0: none)
    bool operator==(const Summary&) const = default;
};

struct Session {
    long long id = 0;
    QDateTime startedUtc, endedUtc;
    int mode = 1;
    QString modeName, level, rxSpeed;
    int txWpm = 0, txPitchHz = 0;
    QString conditions;               // band conditions, as JSON
    QString station;                  // the station settings, as JSON
    std::optional<double> runMinutes; // a timed run's length; none: an endless session
    std::optional<QString> pileup;    // pile-up settings; none where the band held one caller at a time
    Summary summary;
    qint64 lengthSeconds() const { return startedUtc.secsTo(endedUtc); }
};

struct Contact {
    score::Contact contact;
    QStringList cells; // the log row
    int pitchHz = 0;
    int strength = 0;
};

} // namespace history
