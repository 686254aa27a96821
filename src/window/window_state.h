#pragma once
// A copy of mainForm's window state, taken under its lock, so that the widgets can be set
// from it without holding the lock (setting a widget may run other code on this thread).
//
// The log may hold thousands of rows and grows only at its end (a mode clears it): the copy
// holds only the rows the window does not show yet, so that a refresh costs the same with
// 10 rows as with 10,000.

#include "contest/main_form.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace dashwin {

struct WindowState : contest::WindowState {
    // listView.rows holds the log's rows from firstRow on; the log holds logRows in all.
    std::size_t firstRow = 0;
    std::size_t logRows = 0;
    // The drawn strength (SNR, dB) of each of those rows' stations, and of the station calling or
    // being worked now; none on a clean band.
    std::vector<std::optional<double>> rowSnrDb;
    std::optional<double> stationSnrDb;

    // shownRows: how many rows the window shows, lastShown the cells of the last of them.
    // When the log still starts with those, only the rows after them are copied; otherwise
    // (the log was cleared meanwhile) all of them, from row 0.
    static WindowState read(const mainForm& form, std::size_t shownRows = 0,
                            const QStringList& lastShown = {});
};

// Runs an operation of the trainer on behalf of a widget event, then lets the widgets
// follow whatever it changed. While the operator's own sound plays, an operation waits its
// turn behind it. One that may sound the operator (F1, Enter, F5, F10, a setting's Enter) goes
// through sounding(): it runs on the operator's line, and the window stays free meanwhile. A
// key handler whose answer the typed key needs at once (its handled flag) goes through now():
// the window lets only keys through whose handling cannot wait on the sound.
struct Forward {
    using Operation = std::function<void(mainForm&)>;
    enum class Run { InTurn, OnLine, Now };
    std::function<void(const Operation&, Run)> to;
    void operator()(const Operation& op) const { to(op, Run::InTurn); }
    void sounding(const Operation& op) const { to(op, Run::OnLine); }
    void now(const Operation& op) const { to(op, Run::Now); }
};

} // namespace dashwin
