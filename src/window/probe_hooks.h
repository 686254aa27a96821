#pragma once
// The window's side of the timing probe (audio/probe.h), active only when DASHWELL_PROBE is
// set: the moment each key event reaches the window, each log row as it is shown, and each menu
// item highlighted (with the items under it).

#include "contest/main_form.h"

#include <cstddef>

class QApplication;

namespace dashwin {

// Notes every key event that reaches the application's windows, and every menu item highlighted.
void probeKeys(QApplication& app);
// Notes the rows of the log not noted yet: tail holds the log's rows from firstRow on; shown
// counts the rows noted (a log that starts anew, firstRow 0, is noted anew).
void probeLogRows(const contest::LogList& tail, std::size_t firstRow, std::size_t& shown);

} // namespace dashwin
