#pragma once
// The log as CSV (RFC 4180, UTF-8, CR LF): a header row, then per contact every column of the
// log list followed by what the station sent and what the operator copied, the UTC date and
// time, the station's speed and the repeats used.

#include "logbook/log_file.h"

#include <QByteArray>

namespace logbook {

QByteArray writeCsv(const LogFile& file);

} // namespace logbook
