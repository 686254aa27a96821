#pragma once
// The log as a Cabrillo 3.0 file (.log), the form contest sponsors take logs in: the header
// tags (the contest, the call, every CATEGORY- tag of a single operator on one band with one
// transmitter, OPERATORS), one QSO line per contact with the mode's exchange in fixed columns,
// lines ended by CR LF. The QSO lines hold the log as the operator copied it, the way it would
// be sent in. The checkers read a QSO line's fields by the blanks between them, so every field
// holds something: an item the operator did not copy (or did not send) is written as "0",
// which fits a number field and is no exchange any station sends, so that it counts as the
// miscopy it is.

#include "logbook/log_file.h"

#include <QByteArray>
#include <QString>

namespace logbook {

struct CabrilloResult {
    QByteArray text; // empty when refused
    QString refusal; // why no file can be written; "" when written
    bool ok() const { return refusal.isEmpty(); }
};

// The text of an item the operator did not copy or send.
inline constexpr const char* notCopied = "0";

// The contest's QSO line carries the operator's own name and number (as CWT's does), which the
// trainer keeps no setting of.
bool sendsNameAndNumber(int mode);

// Refuses without the operator's callsign, in CWT without the operator's name and number, and
// for the warm-up, which is no contest.
CabrilloResult writeCabrillo(const LogFile& file);

} // namespace logbook
