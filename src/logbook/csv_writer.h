#pragma once
// The log as CSV (RFC 4180, UTF-8, CR LF): a header row, then per contact every column of the
// log list followed by what the station sent and what the operator copied, the UTC date and
// time, the station's speed and the repeats used.

#include "logbook/log_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace logbook {

QByteArray writeCsv(const LogFile& file);

// One CSV row: each cell quoted where it holds a comma, a quote or a line break; ends in CR LF.
QString csvRow(QStringList cells);

} // namespace logbook
