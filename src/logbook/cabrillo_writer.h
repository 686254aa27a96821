#pragma once
// The log as a Cabrillo 3.0 file (.log), the form contest sponsors take logs in: the header
// tags, one QSO line per contact with the mode's exchange in fixed columns, lines ended by
// CR LF. The QSO lines hold the log as the operator copied it, the way it would be sent in.

#include "logbook/log_file.h"

#include <QByteArray>
#include <QString>

namespace logbook {

struct CabrilloResult {
    QByteArray text; // empty when refused
    QString refusal; // why no file can be written; "" when written
    bool ok() const { return refusal.isEmpty(); }
};

// Refuses without the operator's callsign, and for the warm-up, which is no contest.
CabrilloResult writeCabrillo(const LogFile& file);

} // namespace logbook
