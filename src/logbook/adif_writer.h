#pragma once
// The log as an ADIF 3.1 file (.adi): a header, then one record per contact with the standard
// fields loggers read, and the trainer's own APP_DASHWELL_ fields for what the operator copied,
// so a wrong copy is kept beside what the station sent.

#include "logbook/log_file.h"

#include <QByteArray>

namespace logbook {

QByteArray writeAdif(const LogFile& file);

} // namespace logbook
