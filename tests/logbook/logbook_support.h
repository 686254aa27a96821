#pragma once
// The small R-DX-C log the golden files were written for, and the golden files themselves.

#include "logbook/log_file.h"

#include <QByteArray>
#include <QString>

namespace logbook_test {

QDateTime utc(int h, int m, int s);
// Three contacts: a right one, a busted number, a busted call with nothing copied.
logbook::LogFile rdxcFile();
// A log of the given mode with two contacts, for the writers' round trips; the operator's CWT
// name and number are IVAN and UA.
logbook::LogFile modeFile(int mode);
QByteArray golden(const QString& name);

} // namespace logbook_test
