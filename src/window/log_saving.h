#pragma once
// Saving the log: the operator picks a file and its format in Qt's own file dialog (ADIF .adi,
// Cabrillo .log, CSV .csv). A name ending in a known extension (.adi or .adif, .log or .cbr,
// .csv) is written in that format, whatever the filter, and the dialog says so while the name
// is typed; any other name is written in the filter's format, with its suffix added when the
// name has none. The log is written whole or not at all. A refusal (Cabrillo without the
// operator's callsign) or a write error is told in a message box; nothing is ever written but
// the file the operator chose.

#include "logbook/log_file.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace dashwin {

enum class LogFormat { Adif, Cabrillo, Csv };

// The dialog's filters, ADIF first.
QStringList logFilters();
LogFormat formatOfFilter(const QString& filter);
// "ADIF", "Cabrillo", "CSV".
QString formatName(LogFormat format);
// The format a file name's extension names, in any case; none for another or no extension.
std::optional<LogFormat> formatOfName(const QString& path);
// The format a save writes: the name's when its extension names one, else the filter's.
LogFormat formatToWrite(const QString& path, LogFormat filtered);
// What the dialog tells while a name is typed that its extension overrides the filter ("" when
// the filter's format is written).
QString formatNote(const QString& name, LogFormat filtered);
// The path with the format's suffix, added when the operator typed none.
QString withSuffix(const QString& path, LogFormat format);

struct SaveOutcome {
    bool written = false;
    QString message; // why nothing was written; "" when written
};

// Writes the file through a new file beside it that replaces path only once it is written
// whole and on the disk; path stays as it was otherwise.
SaveOutcome saveLog(const QString& path, LogFormat format, const logbook::LogFile& file);

// The title of the dialog and of its message boxes.
QString saveTitle();

// The save dialog of the log and of the history export: Qt's own dialog (never the desktop's,
// so that it looks and reads the same everywhere), which takes the name typed exactly as it
// stands. Qt's dialog reads a name with double quotes as a list of names in quotes and would
// save to the quoted part alone; this one saves to the whole name.
class SaveDialog : public QFileDialog {
    Q_OBJECT
  public:
    SaveDialog(QWidget* parent, const QString& title, const QStringList& filters, const QString& suffix);

    // The file chosen once accepted: the name as typed in the chosen folder, with the default
    // suffix added when it has none.
    QString chosenPath() const;
    // The note under the fields: what noteOf(name typed, filter chosen) says, hidden when "".
    void setNote(std::function<QString(const QString& name, const QString& filter)> noteOf);
    QLabel* note() const { return note_; }
    // The default suffix as the filter chosen has it, taken again when the name is accepted.
    void setSuffixOf(std::function<QString(const QString& filter)> suffixOf);

    void accept() override;

  private:
    void updateNote();
    QString typedName() const;
    QString chosen_;
    QLabel* note_;
    std::function<QString(const QString&, const QString&)> noteOf_;
    std::function<QString(const QString&)> suffixOf_;
};

// Asks for the operator's CWT name and number ("cwtExchangeDialog"), kept for the Cabrillo logs
// saved later in the run (not asked again); false when the operator cancels.
bool askCwtExchange(QWidget* parent, logbook::LogFile& file);

// Asks for the file in the dialog (and in CWT, for a Cabrillo log, the name and number), saves, and tells a
// refusal or an error in a message box. Returns whether the log was written.
bool saveLogWithDialog(QWidget* parent, const logbook::LogFile& file);

} // namespace dashwin
