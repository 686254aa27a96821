/*
 * Shows one stored session's contacts in a read-only table and saves them on request. The window
 * keeps its own copies of the session and its contacts, fills the table from them once, in the
 * constructor, and builds the file contents from them again in logFile(), never from the table's
 * cells. A language change while the window is open rewrites the title alone.
 */
#include "window/session_log_window.h"

#include "logbook/log_cells.h"
#include "window/language.h"
#include "window/log_saving.h"

#include <QEvent>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dashwin {

SessionLogWindow::SessionLogWindow(QWidget* parent, const Scale& s, const history::Session& session,
                                   std::vector<history::Contact> contacts)
    : QWidget(parent, Qt::Window), session_(session), contacts_(std::move(contacts)) {
    setObjectName(QStringLiteral("sessionLogForm"));
    writeTitle();
    setBackColor(this, qcolor(windowBack));
    resize(s.px(760), s.px(560));

    auto* layout = new QVBoxLayout(this);
    QStringList headers = logbook::logColumns(session_.mode);
    // Empty headings at the end are dropped, and what is left sets the table's column count: two
    // names followed by two empty headings give two columns. An empty heading between named ones
    // stays, so the cells keep their places.
    while (!headers.isEmpty() && headers.back().isEmpty())
        headers.removeLast();
    for (QString& h : headers)
        h = trainerText(h);
    rows = new QTableWidget(static_cast<int>(contacts_.size()), static_cast<int>(headers.size()), this);
    rows->setObjectName(QStringLiteral("sessionLogRows"));
    rows->setAccessibleName(tr("Журнал сеанса"));
    rows->setHorizontalHeaderLabels(headers);
    rows->verticalHeader()->hide();
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setFont(faceFont(Face::Sans, 10));
    rows->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QStringList& cells = contacts_[std::size_t(r)].cells;
        // A contact may hold more or fewer cells than there are columns: the surplus is not shown,
        // and a missing cell simply has no item.
        for (int c = 0; c < cells.size() && c < rows->columnCount(); ++c)
            rows->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    layout->addWidget(rows);
    save = new QPushButton(tr("Сохранить журнал…"), this);
    save->setObjectName(QStringLiteral("sessionLogSave"));
    save->setAccessibleName(save->text());
    save->setFont(faceFont(Face::Serif, 12));
    layout->addWidget(save, 0, Qt::AlignLeft);
    // logFile() runs at each press, so the creation time in the file is that of the saving, not of
    // the window's opening.
    connect(save, &QPushButton::clicked, this, [this] { saveLogWithDialog(this, logFile()); });
}

void SessionLogWindow::writeTitle() {
    // Both values go into one arg() call, so a percent sign with a digit inside the mode's name is
    // not taken for a place to fill. The start is kept in UTC and shown in local time.
    setWindowTitle(tr("Журнал: %1, %2")
                       .arg(trainerModeText(session_.modeName),
                            session_.startedUtc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    setAccessibleName(windowTitle());
}

void SessionLogWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) writeTitle(); // the session's mode in the new language
}

logbook::LogFile SessionLogWindow::logFile() const {
    logbook::LogFile f;
    f.mode = session_.mode;
    // The station is stored as JSON text. Text that does not parse gives an empty object, and each
    // field then becomes an empty string. The fields are filled by position, so their order here
    // must follow the target's.
    const QJsonObject station = QJsonDocument::fromJson(session_.station.toUtf8()).object();
    f.station = {station.value(QStringLiteral("call")).toString(),
                 station.value(QStringLiteral("locator")).toString(),
                 station.value(QStringLiteral("district")).toString(),
                 station.value(QStringLiteral("coordinates")).toString()};
    for (const history::Contact& c : contacts_)
        f.log.push_back(c.contact);
    // Taken from the stored summary, not counted again from the contacts.
    f.claimedScore = session_.summary.claimed;
    f.created = QDateTime::currentDateTimeUtc();
    return f;
}

} // namespace dashwin
