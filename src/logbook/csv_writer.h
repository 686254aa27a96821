#pragma once
// The log as CSV (RFC 4180, UTF-8, CR LF): a header row, then per contact every column of the
// log list that the mode fills, followed by what the station sent and what the operator
// copied, the UTC date and time, the station's speed and the repeats used. Every column has a
// header name of its own in plain ASCII (the log list's captions repeat "UBN" and write the
// name column's caption in Cyrillic letters, and some are empty).

#include "logbook/log_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace logbook {

QByteArray writeCsv(const LogFile& file);

// The header row's names of a mode's log, one per column.
QStringList csvColumns(int mode);

// One CSV row: each cell quoted where it holds a comma, a quote or a line break; a cell that a
// spreadsheet would run as a formula (one starting with "=", "+", "-", "@", a tab or a CR, but
// for a plain number such as "-3" and the log's marks "+" and "-" alone) is quoted with an apostrophe in
// front, which makes it text. Ends in CR LF.
QString csvRow(QStringList cells);

} // namespace logbook
