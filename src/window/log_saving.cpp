/*
 * Saves a log as ADIF, Cabrillo or CSV, from the choice of a file name to the written file.
 * saveLogWithDialog() runs the whole course: SaveDialog yields a path and a filter, the path's
 * suffix or else the filter settles the format, the CWT exchange is asked for if the format needs
 * it, and saveLog() builds the text and writes it. The table of formats is the one source of
 * filters, names and suffixes. The last CWT answers are shared between calls for as long as the
 * program runs.
 */
#include "window/log_saving.h"

#include "logbook/adif_writer.h"
#include "logbook/cabrillo_writer.h"
#include "logbook/checked_file.h"
#include "logbook/csv_writer.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace dashwin {

namespace {

// Suffixes are kept in lower case and without the dot. suffix is the one added to a bare name;
// otherSuffix is only recognised in a name and may be null.
struct FormatInfo {
    LogFormat format;
    const char* name;
    const char* filter;
    const char* suffix;
    const char* otherSuffix;
};

// The order here is the order of the dialog's filters, and the first entry is what info() falls
// back on.
const FormatInfo formats[] = {
    {LogFormat::Adif, "ADIF", "ADIF (*.adi *.adif)", "adi", "adif"},
    {LogFormat::Cabrillo, "Cabrillo", "Cabrillo (*.log *.cbr)", "log", "cbr"},
    {LogFormat::Csv, "CSV", "CSV (*.csv)", "csv", nullptr},
};

const FormatInfo& info(LogFormat f) {
    for (const FormatInfo& i : formats)
        if (i.format == f) return i;
    return formats[0];
}

// The CWT name and number the operator last gave, for the next Cabrillo log of this run.
QString& rememberedCwtName() {
    // Handed out by reference, so that askCwtExchange() can both fill its field from it and store
    // the new answer in it.
    static QString name;
    return name;
}
QString& rememberedCwtNumber() {
    static QString number;
    return number;
}

} // namespace

// Returns true only with both fields filled. On cancelling, neither the file nor the remembered
// answers change.
bool askCwtExchange(QWidget* parent, logbook::LogFile& file) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("cwtExchangeDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("LogSaving", "Журнал CWT"));
    dialog.setAccessibleName(dialog.windowTitle());
    auto* form = new QFormLayout(&dialog);
    auto* intro = new QLabel(
        QCoreApplication::translate("LogSaving", "Обмен, который вы передаёте в CWT, для журнала Cabrillo:"),
        &dialog);
    intro->setAccessibleName(intro->text());
    intro->setWordWrap(true);
    form->addRow(intro);
    // The star lets a field be empty while it is edited; the Ok button takes care that it is not
    // left so.
    const QRegularExpression plain(QStringLiteral("[A-Za-z0-9/]*"));
    const auto field = [&](const char* name, const QString& caption, const QString& text, int length) {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(caption);
        edit->setMaxLength(length);
        edit->setValidator(new QRegularExpressionValidator(plain, edit));
        form->addRow(caption, edit);
        return edit;
    };
    QLineEdit* name =
        field("cwtName", QCoreApplication::translate("LogSaving", "Имя"), rememberedCwtName(), 10);
    QLineEdit* number =
        field("cwtNumber", QCoreApplication::translate("LogSaving", "Номер CWops или префикс страны"),
              rememberedCwtNumber(), 5);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    for (QAbstractButton* b : buttons->buttons())
        b->setAccessibleName(b->text());
    form->addRow(buttons);
    // Captures the widget pointers by value, since the lambda is copied into the connections.
    const auto update = [=] {
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(!name->text().isEmpty() && !number->text().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(number, &QLineEdit::textChanged, &dialog, update);
    // Run once by hand, as the fields were filled before the connections existed: with no
    // remembered answers Ok must start disabled.
    update();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted || name->text().isEmpty() || number->text().isEmpty())
        return false;
    // Assigned from right to left: the upper-case text goes into the remembered string first and
    // from there into the file.
    file.cwtName = rememberedCwtName() = name->text().toUpper();
    file.cwtNumber = rememberedCwtNumber() = number->text().toUpper();
    return true;
}

QStringList logFilters() {
    QStringList list;
    for (const FormatInfo& i : formats)
        list << QString::fromLatin1(i.filter);
    return list;
}

// The filter must match the table's text exactly; an empty or unknown one counts as ADIF.
LogFormat formatOfFilter(const QString& filter) {
    for (const FormatInfo& i : formats)
        if (filter == QString::fromLatin1(i.filter)) return i.format;
    return LogFormat::Adif;
}

QString formatName(LogFormat format) {
    return QString::fromLatin1(info(format).name);
}

// Only the part after the last dot counts, in either case: "cup.2.CBR" is Cabrillo, while
// "cup.txt" and "cup" name no format.
std::optional<LogFormat> formatOfName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) return std::nullopt;
    for (const FormatInfo& i : formats)
        if (suffix == QLatin1String(i.suffix) || (i.otherSuffix && suffix == QLatin1String(i.otherSuffix)))
            return i.format;
    return std::nullopt;
}

// A known suffix wins over the chosen filter: "cup.csv" under the ADIF filter is written as CSV,
// but "cup.txt" as ADIF.
LogFormat formatToWrite(const QString& path, LogFormat filtered) {
    return formatOfName(path).value_or(filtered);
}

// Empty when the name and the filter agree or the name settles nothing. The texts go into one
// arg() call, so a percent sign in the typed suffix is not taken for a place marker.
QString formatNote(const QString& name, LogFormat filtered) {
    const std::optional<LogFormat> named = formatOfName(name.trimmed());
    if (!named || *named == filtered) return QString();
    return QCoreApplication::translate("LogSaving",
                                       "Имя оканчивается на .%1: журнал будет записан в формате %2, а не %3.")
        .arg(QFileInfo(name.trimmed()).suffix(), formatName(*named), formatName(filtered));
}

// Any suffix is kept, even an unknown one: "cup.txt" stays, while "cup" becomes "cup.adi" for
// ADIF.
QString withSuffix(const QString& path, LogFormat format) {
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + QChar('.') + QString::fromLatin1(info(format).suffix);
}

QString saveTitle() {
    return QCoreApplication::translate("LogSaving", "Сохранить журнал");
}

// The whole text is ready before the path is touched, so a log the Cabrillo writer refuses leaves
// an existing file as it was. The message is empty exactly when the log was written.
SaveOutcome saveLog(const QString& path, LogFormat format, const logbook::LogFile& file) {
    QByteArray text;
    switch (format) {
    case LogFormat::Adif:
        text = logbook::writeAdif(file);
        break;
    case LogFormat::Cabrillo: {
        const logbook::CabrilloResult r = logbook::writeCabrillo(file);
        if (!r.ok()) return {false, r.refusal};
        text = r.text;
        break;
    }
    case LogFormat::Csv:
        text = logbook::writeCsv(file);
        break;
    }
    // An empty answer means success; otherwise it is the reason shown to the operator.
    const QString why = logbook::writeWhole(path, text);
    if (!why.isEmpty())
        return {false,
                QCoreApplication::translate("LogSaving", "Журнал не сохранён: %1 (%2)").arg(path, why)};
    return {true, QString()};
}

SaveDialog::SaveDialog(QWidget* parent, const QString& title, const QStringList& filters,
                       const QString& suffix)
    : QFileDialog(parent, title) {
    // The note needs the layout and the name field of Qt's own dialog, which a system dialog does
    // not offer, so this comes before they are looked up.
    setOption(QFileDialog::DontUseNativeDialog);
    setAccessibleName(title);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filters);
    setDefaultSuffix(suffix);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("saveFormatNote"));
    note_->setWordWrap(true);
    note_->hide();
    // The note goes into a new row below Qt's own widgets, across all columns. The layout and the
    // field's name belong to Qt's inside, so each is checked before use.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(note_, grid->rowCount(), 0, 1, grid->columnCount());
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(edit, &QLineEdit::textChanged, this, [this] { updateNote(); });
    connect(this, &QFileDialog::filterSelected, this, [this] { updateNote(); });
}

// The text exactly as typed, before Qt resolves quotes, folders or suffixes; empty if the field is
// not found.
QString SaveDialog::typedName() const {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QString();
}

// The function gets the typed name and the selected filter. It is asked at once, so the note is
// right before anything is typed.
void SaveDialog::setNote(std::function<QString(const QString&, const QString&)> noteOf) {
    noteOf_ = std::move(noteOf);
    updateNote();
}

void SaveDialog::updateNote() {
    const QString text = noteOf_ ? noteOf_(typedName(), selectedNameFilter()) : QString();
    note_->setText(text);
    note_->setAccessibleName(text);
    note_->setVisible(!text.isEmpty());
}

// chosen_ is filled only by the quoted-name branch of accept(); for other names Qt's own selection
// counts.
QString SaveDialog::chosenPath() const {
    if (!chosen_.isEmpty()) return chosen_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void SaveDialog::setSuffixOf(std::function<QString(const QString&)> suffixOf) {
    suffixOf_ = std::move(suffixOf);
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString& filter) { setDefaultSuffix(suffixOf_(filter)); });
}

// Reached when the operator confirms. A name without a quote is left to Qt, and one with a quote
// goes through the same steps here: open a folder, add the suffix, ask before replacing.
void SaveDialog::accept() {
    // Asked again here because filterSelected is not emitted while the first filter is simply left
    // in place.
    if (suffixOf_) setDefaultSuffix(suffixOf_(selectedNameFilter()));
    const QString typed = typedName();
    // A path left from an earlier confirmation would otherwise win over the new choice in
    // chosenPath().
    chosen_.clear();
    if (!typed.contains(QChar('"'))) {
        QFileDialog::accept();
        return;
    }
    // Qt's dialog would take the quoted part alone: the whole name is the file.
    QString path = QDir(directory()).absoluteFilePath(typed);
    // A folder's name opens that folder and clears the field; the dialog stays open.
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
        return;
    }
    // Done before the check for an existing file, so that the question is about the name really
    // written: a file typed as "my" in quotes is looked for with .adi added.
    if (QFileInfo(path).suffix().isEmpty() && !defaultSuffix().isEmpty())
        path += QChar('.') + defaultSuffix();
    if (QFileInfo::exists(path)) {
        QMessageBox ask(
            QMessageBox::Warning, windowTitle(),
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("saveReplaceQuestion"));
        ask.setAccessibleName(windowTitle());
        // Anything but Yes returns to the open dialog, where another name can be typed.
        if (ask.exec() != QMessageBox::Yes) return;
    }
    chosen_ = path;
    // QDialog's accept() is called past QFileDialog's, which would read the quotes in its own way
    // again.
    QDialog::accept();
}

// Works on a copy, since the CWT exchange may be filled in. True means the file was written;
// cancelling either dialog and a failed save both give false.
bool saveLogWithDialog(QWidget* parent, const logbook::LogFile& log) {
    logbook::LogFile file = log;
    SaveDialog dialog(parent, saveTitle(), logFilters(), QStringLiteral("adi"));
    dialog.setObjectName(QStringLiteral("saveLogDialog"));
    dialog.setSuffixOf(
        [](const QString& filter) { return QString::fromLatin1(info(formatOfFilter(filter)).suffix); });
    dialog.setNote(
        [](const QString& name, const QString& filter) { return formatNote(name, formatOfFilter(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty()) return false;
    const LogFormat filtered = formatOfFilter(dialog.selectedNameFilter());
    // The suffix is completed before the format is settled: "cup" under the Cabrillo filter
    // becomes "cup.log", which then names Cabrillo itself.
    const QString path = withSuffix(dialog.chosenPath(), filtered);
    const LogFormat format = formatToWrite(path, filtered);
    // The CWT exchange the operator sends is no setting of the trainer: asked for here, once a run.
    if (file.cwtName.isEmpty() && file.cwtNumber.isEmpty()) {
        // Filled in only when the log brings neither value, so an exchange it already has, even
        // half of one, is not overwritten.
        file.cwtName = rememberedCwtName();
        file.cwtNumber = rememberedCwtNumber();
    }
    // The question stands last in the condition, so it appears only for a Cabrillo log of a mode
    // that sends name and number, with a station call given and a value still lacking. Cancelling
    // it ends the save with nothing written.
    if (format == LogFormat::Cabrillo && logbook::sendsNameAndNumber(file.mode) &&
        !file.station.call.trimmed().isEmpty() && (file.cwtName.isEmpty() || file.cwtNumber.isEmpty()) &&
        !askCwtExchange(parent, file))
        return false;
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
