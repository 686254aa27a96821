#pragma once
// A drill's result as the history keeps it: when it ended, in which mode, which drill, and the
// threshold it found (none for the weak-character drill, or when the staircase never turned).

#include <QDateTime>
#include <QString>

#include <optional>

namespace history {

struct DrillRecord {
    QDateTime finishedUtc;
    int mode = 1;
    QString modeName;
    QString kind; // "speed", "snr", "weak"
    std::optional<double> threshold, spread;
    int reversals = 0;
    int contacts = 0;
    bool operator==(const DrillRecord&) const = default;
};

} // namespace history
