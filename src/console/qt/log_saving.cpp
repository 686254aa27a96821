/*
 * Turns a log into text in one of three formats and writes that text to a file. The dialog
 * function gets a path and a filter from the operator, maps the filter back to a format, completes
 * the suffix, and passes path and format to saveLog, whose outcome it reports. One table ties each
 * format to its filter and suffix, so the strings offered in the dialog are the ones compared
 * afterwards.
 */
#include "console/qt/log_saving.h"

#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "logbook/csv_writer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace dashwin {

namespace {

struct FormatInfo {
    LogFormat format;
    const char* filter;
    const char* suffix;
};

const FormatInfo formats[] = {
    {LogFormat::Adif, "ADIF (*.adi)", "adi"},
    {LogFormat::Cabrillo, "Cabrillo (*.log)", "log"},
    {LogFormat::Csv, "CSV (*.csv)", "csv"},
};

const FormatInfo& info(LogFormat f) {
    for (const FormatInfo& i : formats)
        if (i.format == f) return i;
    // A format without a row falls back to the first one, ADIF, so the reference stays valid.
    return formats[0];
}

} // namespace

QStringList logFilters() {
    QStringList list;
    for (const FormatInfo& i : formats)
        list << QString::fromLatin1(i.filter);
    return list;
}

// Compares the whole filter text, so a string not taken unchanged from logFilters counts as ADIF.
LogFormat formatOfFilter(const QString& filter) {
    for (const FormatInfo& i : formats)
        if (filter == QString::fromLatin1(i.filter)) return i.format;
    return LogFormat::Adif;
}

QString withSuffix(const QString& path, LogFormat format) {
    // Any suffix already there wins over the format: with CSV, "may" becomes "may.csv" but
    // "may.txt" stays "may.txt".
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + QChar('.') + QString::fromLatin1(info(format).suffix);
}

QString saveTitle() {
    return QStringLiteral("Сохранить журнал");
}

SaveOutcome saveLog(const QString& path, LogFormat format, const logbook::LogFile& file) {
    QByteArray text;
    switch (format) {
    case LogFormat::Adif:
        text = logbook::writeAdif(file);
        break;
    case LogFormat::Cabrillo: {
        const logbook::CabrilloResult r = logbook::writeCabrillo(file);
        // Returns before the file is opened, so a refusal leaves an existing file at path
        // untouched.
        if (!r.ok()) return {false, r.refusal};
        text = r.text;
        break;
    }
    case LogFormat::Csv:
        text = logbook::writeCsv(file);
        break;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("Журнал не сохранён: %1 (%2)").arg(path, out.errorString())};
    // The commit runs only after a full write; on a short one QSaveFile drops its temporary file
    // and path keeps its old content.
    if (out.write(text) != text.size() || !out.commit())
        return {false, QStringLiteral("Журнал не сохранён: %1 (%2)").arg(path, out.errorString())};
    return {true, QString()};
}

bool saveLogWithDialog(QWidget* parent, const logbook::LogFile& file) {
    QFileDialog dialog(parent, saveTitle());
    dialog.setObjectName(QStringLiteral("saveLogDialog"));
    dialog.setAccessibleName(saveTitle());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(logFilters());
    dialog.setDefaultSuffix(QStringLiteral("adi"));
    // Keeps the suffix the dialog adds in step with the filter; the "adi" set above matches the
    // first filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(QString::fromLatin1(info(formatOfFilter(filter)).suffix));
    });
    // Cancelling returns false without a message, so the caller cannot tell it from a failed save.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const LogFormat format = formatOfFilter(dialog.selectedNameFilter());
    const QString path = withSuffix(dialog.selectedFiles().front(), format);
    const SaveOutcome outcome = saveLog(path, format, file);
    if (!outcome.written) {
        QMessageBox box(QMessageBox::Warning, saveTitle(), outcome.message, QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("saveLogMessage"));
        box.setAccessibleName(saveTitle());
        box.exec();
    }
    return outcome.written;
}

} // namespace dashwin
