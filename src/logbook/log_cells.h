#pragma once
// The cells of a contact's row as the log list shows them, and the captions of the list's
// columns in each mode.

#include "score/contact.h"

#include <QStringList>
#include <QTimeZone>

namespace logbook {

// The seven column captions of the log list in a mode ("" where a mode has none).
QStringList logColumns(int mode);

// The row's cells: number, local time ("09 : 05"), call, then the mode's cells with "+" for a
// right copy, the copy itself when wrong, "NIL" when nothing was copied. Modes 1 give five
// cells, 2, 3, 4 and 7 six, 5, 6 and 8 seven.
QStringList logCells(int mode, const score::Contact& c, const QTimeZone& local);

} // namespace logbook
