#pragma once
// The record of the log: one contact per row (for the score, the statistics and the files), and
// what the contact in progress has gathered so far for its row.

#include "score/contact.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace contest {

struct LogRecord {
    bool callErr = false; // the contact in progress: the call copied wrong
    bool qsoErr = false;  // the contact in progress: something of it copied wrong
    score::Log contacts;  // cleared with the log
    // The logs begun so far (a mode change, a timed run): rows saved of one are not of the next.
    std::uint32_t logNumber = 0;
    int repeatsAsked = 0;   // F5 and F10 that asked something of the station repeatsAskedOf
    QString repeatsAskedOf; // the station the repeats were asked of
    // When the last tone of the station stationHeardOf was heard to its end (none: nothing of
    // it yet), and the time from there to the Enter that closes the contact (-1: unknown).
    std::optional<std::chrono::steady_clock::time_point> stationHeardUntil;
    QString stationHeardOf;
    int closingEnterDelayMs = -1;
};

} // namespace contest
