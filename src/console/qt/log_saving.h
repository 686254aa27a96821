#pragma once
// Saving the log: the operator picks a file and its format in a standard file dialog (ADIF .adi,
// Cabrillo .log, CSV .csv, chosen by the dialog's filter), and the log is written to it whole or
// not at all. A refusal (Cabrillo without the operator's callsign) or a write error is told in
// a message box; nothing is ever written but the file the operator chose.

#include "logbook/log_file.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace dashwin {

enum class LogFormat { Adif, Cabrillo, Csv };

// The dialog's filters, ADIF first.
QStringList logFilters();
LogFormat formatOfFilter(const QString& filter);
// The path with the format's suffix, added when the operator typed none.
QString withSuffix(const QString& path, LogFormat format);

struct SaveOutcome {
    bool written = false;
    QString message; // why nothing was written; "" when written
};

// Writes the file through a temporary file that replaces path only once it is complete.
SaveOutcome saveLog(const QString& path, LogFormat format, const logbook::LogFile& file);

// The title of the dialog and of its message boxes.
QString saveTitle();

// Asks for the file in the dialog, saves, and tells a refusal or an error in a message box.
// Returns whether the log was written.
bool saveLogWithDialog(QWidget* parent, const logbook::LogFile& file);

} // namespace dashwin
