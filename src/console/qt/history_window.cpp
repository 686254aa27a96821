/*
 * Shows the stored training sessions as a list, a chart over time and a table of errors by
 * character, and exports them to CSV. refresh() loads the sessions through ensureStore(), and the
 * three drawing methods work from that copy, held newest first for the list and oldest first for
 * the rest. An export runs on a worker thread, which reports through atomics; a timer on the
 * window's thread polls them and calls finishExport(), which joins the worker and emits the
 * result. exportCsv() waits for that same signal.
 */
#include "console/qt/history_window.h"

#include "console/qt/log_saving.h"
#include "console/qt/session_log_window.h"
#include "history/history_csv.h"
#include "history/progress.h"
#include "history/store.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <thread>

namespace dashwin {

namespace {

// Starts with no rows; setRow() creates the cells as they are first needed. The parent owns the
// table.
QTableWidget* table(QWidget* parent, const char* name, const QString& accessible,
                    const QStringList& headers) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setObjectName(QString::fromUtf8(name));
    t->setAccessibleName(accessible);
    t->setHorizontalHeaderLabels(headers);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setFont(faceFont(Face::Sans, 10));
    return t;
}

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(text);
    b->setFont(faceFont(Face::Serif, 12));
    return b;
}

// Reuses the cells already there and creates the others, which the table then owns. The row must
// exist, so callers set the row count first.
void setRow(QTableWidget* t, int row, const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col) {
        QTableWidgetItem* item = t->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            t->setItem(row, col, item);
        }
        item->setText(cells[col]);
    }
}

// Hours and minutes, the seconds cut off: 3725 gives 1:02. A negative length counts as 0.
QString lengthText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QChar('0'));
}

QString percent(double share) {
    return QStringLiteral("%1 %").arg(static_cast<int>(std::lround(share * 100.0)));
}

// The export button's handler compares the result with this text to stay silent after a cancel, so
// finishExport() has to report a cancel with exactly this string.
QString cancelledText() {
    return QStringLiteral("Экспорт отменён: файл не записан");
}

// In the order of the combo box: drawProgress() uses the box's index to pick from here, and its
// upper limit of 2 has to follow the number of entries.
const history::Measure measures[] = {history::Measure::VerifiedPerHour, history::Measure::Accuracy,
                                     history::Measure::RightWpm};

} // namespace

// Builds the tabs and connects them but reads nothing from the store: the tables stay empty until
// refresh().
HistoryWindow::HistoryWindow(QWidget* parent, const Scale& s, const QString& path)
    : QWidget(parent, Qt::Window), scale_(s), path_(path) {
    setObjectName(QStringLiteral("historyForm"));
    setWindowTitle(QStringLiteral("История тренировок"));
    setAccessibleName(windowTitle());
    // Beside the trainer's window, leaving the keys there, as the statistics window does.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackColor(this, qcolor(windowBack));
    resize(s.px(1000), s.px(700));

    auto* top = new QVBoxLayout(this);
    note = new QLabel(this);
    note->setObjectName(QStringLiteral("historyNote"));
    note->setFont(faceFont(Face::Serif, 12));
    note->setWordWrap(true);
    top->addWidget(note);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("historyTabs"));
    tabs->setAccessibleName(QStringLiteral("Разделы истории"));
    tabs->setFont(faceFont(Face::Serif, 12));
    top->addWidget(tabs);

    auto* sessionsPage = new QWidget(tabs);
    sessionsPage->setAccessibleName(QStringLiteral("Сеансы"));
    auto* sessionsLayout = new QVBoxLayout(sessionsPage);
    sessionTable =
        table(sessionsPage, "sessionTable", QStringLiteral("Сеансы"),
              {QStringLiteral("Дата"), QStringLiteral("Режим"), QStringLiteral("Уровень"),
               QStringLiteral("Длительность"), QStringLiteral("QSO"), QStringLiteral("Проверенный счёт"),
               QStringLiteral("Точность"), QStringLiteral("Лучший темп")});
    sessionsLayout->addWidget(sessionTable);
    auto* buttons = new QHBoxLayout;
    openLog = button(sessionsPage, QStringLiteral("Открыть журнал…"), "historyOpenLog");
    exportAll = button(sessionsPage, QStringLiteral("Экспорт истории в CSV…"), "historyExport");
    buttons->addWidget(openLog);
    buttons->addStretch();
    buttons->addWidget(exportAll);
    sessionsLayout->addLayout(buttons);
    tabs->addTab(sessionsPage, QStringLiteral("Сеансы"));
    connect(openLog, &QPushButton::clicked, this, [this] {
        const int row = sessionTable->currentRow();
        if (row >= 0) openSession(row);
    });
    connect(sessionTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openSession(row); });
    connect(exportAll, &QPushButton::clicked, this, [this] {
        // Needed ahead of the connection below: during an export startExport() returns without a
        // signal, and the single-shot handler would be left to fire at the end of the other
        // export.
        if (exporting()) return;
        SaveDialog dialog(this, exportAll->text(), {QStringLiteral("CSV (*.csv)")}, QStringLiteral("csv"));
        dialog.setObjectName(QStringLiteral("historyExportDialog"));
        if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty()) return;
        // Told once this export ends; nothing to tell when it was written or cancelled.
        connect(
            this, &HistoryWindow::exportFinished, this,
            [this](const QString& why) {
                if (why.isEmpty() || why == cancelledText()) return;
                QMessageBox box(QMessageBox::Warning, exportAll->text(), why, QMessageBox::Ok, this);
                box.setObjectName(QStringLiteral("historyExportMessage"));
                box.setAccessibleName(exportAll->text());
                box.exec();
            },
            Qt::SingleShotConnection);
        // Only after the handler is connected, because with no history startExport() emits before
        // it returns.
        startExport(dialog.chosenPath());
    });

    auto* progressPage = new QWidget(tabs);
    progressPage->setAccessibleName(QStringLiteral("Прогресс"));
    auto* progressLayout = new QVBoxLayout(progressPage);
    measure = new QComboBox(progressPage);
    measure->setObjectName(QStringLiteral("historyMeasure"));
    measure->setAccessibleName(QStringLiteral("Что показать"));
    measure->setFont(faceFont(Face::Serif, 12));
    for (history::Measure m : measures)
        measure->addItem(history::measureName(m));
    progressLayout->addWidget(measure);
    // Made without a parent: the chart view takes ownership of it.
    auto* chart = new QChart;
    progressChart = new QChartView(chart, progressPage);
    progressChart->setObjectName(QStringLiteral("progressChart"));
    progressChart->setAccessibleName(QStringLiteral("График прогресса"));
    progressChart->setRenderHint(QPainter::Antialiasing);
    progressLayout->addWidget(progressChart);
    tabs->addTab(progressPage, QStringLiteral("Прогресс"));
    // Connected after the items are in. The first addItem() moves the index from -1 to 0, which
    // would call drawProgress() before the chart view exists.
    connect(measure, &QComboBox::currentIndexChanged, this, [this] { drawProgress(); });

    auto* charsPage = new QWidget(tabs);
    charsPage->setAccessibleName(QStringLiteral("Ошибки по знакам"));
    auto* charsLayout = new QVBoxLayout(charsPage);
    auto* lastRow = new QHBoxLayout;
    auto* lastLabel = new QLabel(QStringLiteral("Последних сеансов:"), charsPage);
    lastLabel->setAccessibleName(lastLabel->text());
    lastLabel->setFont(faceFont(Face::Serif, 12));
    lastSessions = new QSpinBox(charsPage);
    lastSessions->setObjectName(QStringLiteral("historyLastSessions"));
    lastSessions->setAccessibleName(lastLabel->text());
    lastSessions->setFont(faceFont(Face::Serif, 12));
    lastSessions->setRange(1, 1000);
    lastSessions->setValue(10);
    lastLabel->setBuddy(lastSessions);
    lastRow->addWidget(lastLabel);
    lastRow->addWidget(lastSessions);
    lastRow->addStretch();
    charsLayout->addLayout(lastRow);
    charTable = table(charsPage, "historyCharTable", QStringLiteral("Ошибки по знакам"),
                      {QStringLiteral("Знак"), QStringLiteral("Передано"), QStringLiteral("Ошибок"),
                       QStringLiteral("Раньше"), QStringLiteral("Принят за")});
    charsLayout->addWidget(charTable);
    tabs->addTab(charsPage, QStringLiteral("Ошибки по знакам"));
    // Connected last, since setValue(10) above would otherwise call showCharacters() before its
    // table exists.
    connect(lastSessions, &QSpinBox::valueChanged, this, [this] { showCharacters(); });
}

// An export under way: the worker with its own connection to the store, and what it tells the
// window through atomics (the window reads them on a timer).
struct HistoryWindow::Export {
    // Has to be joined before the Export is destroyed, or std::thread ends the program;
    // finishExport() and the window's destructor both do so.
    std::thread worker;
    std::atomic<long long> rows{0};
    // cancel goes from the window to the worker, done the other way. Each is set once and not
    // cleared; a new export gets a new Export.
    std::atomic<bool> cancel{false}, done{false};
    QString why; // written by the worker before done
    // Set before the worker starts and only read afterwards, so both threads can use it without a
    // lock.
    QString path;
    QProgressDialog* progress = nullptr;
    QTimer* poll = nullptr;
};

// The worker holds a raw pointer to the Export, so it has to end before the members go. It sees
// the flag at its next report of rows, and closing the window waits until then.
HistoryWindow::~HistoryWindow() {
    if (export_) {
        export_->cancel = true;
        export_->worker.join();
    }
}

// True with store_ open; otherwise false, with the reason in the note. A store that is already
// open is used again.
bool HistoryWindow::ensureStore() {
    // The store may have been deleted meanwhile (history unticked): then nothing is shown.
    if (!QFileInfo::exists(path_)) {
        store_.reset();
        note->setText(QStringLiteral("История пуста: тренажёр ещё не сохранил ни одной связи."));
        return false;
    }
    if (store_ && store_->isOpen()) return true;
    // Held in a local until it has opened, so a failed attempt does not replace store_ and its
    // error can still be read.
    auto s = std::make_unique<history::Store>(path_);
    if (!s->open(false)) {
        note->setText(
            QStringLiteral("Историю не прочесть: %1 (%2)").arg(QDir::toNativeSeparators(path_), s->error()));
        return false;
    }
    store_ = std::move(s);
    return true;
}

// Both lists are cleared first, so without a readable store all three tabs are redrawn empty
// beneath the note that ensureStore() has set.
void HistoryWindow::refresh() {
    sessions_.clear();
    oldestFirst_.clear();
    if (ensureStore()) {
        oldestFirst_ = store_->sessions();
        // The store's order reversed: row 0 of the table is the last session the store returned.
        sessions_.assign(oldestFirst_.rbegin(), oldestFirst_.rend());
        note->setText(QStringLiteral("Сеансов: %1. Хранится в %2")
                          .arg(oldestFirst_.size())
                          .arg(QDir::toNativeSeparators(path_)));
    }
    note->setAccessibleName(note->text());
    showSessions();
    drawProgress();
    showCharacters();
}

// Row r shows sessions_[r], and openSession() relies on it: sorting the table on its own would
// open the wrong session.
void HistoryWindow::showSessions() {
    sessionTable->setUpdatesEnabled(false);
    sessionTable->setRowCount(static_cast<int>(sessions_.size()));
    for (int r = 0; r < static_cast<int>(sessions_.size()); ++r) {
        const history::Session& s = sessions_[std::size_t(r)];
        setRow(sessionTable, r,
               {s.startedUtc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")), s.modeName, s.level,
                lengthText(s.lengthSeconds()), QString::number(s.summary.qsos),
                QString::number(s.summary.verified), percent(s.summary.accuracy),
                QString::number(s.summary.bestRate)});
    }
    sessionTable->resizeColumnsToContents();
    sessionTable->setUpdatesEnabled(true);
    openLog->setEnabled(!sessions_.empty());
    exportAll->setEnabled(!sessions_.empty());
    // A current row is kept by its number across a refresh; the first row is selected only when
    // there is none.
    if (!sessions_.empty() && sessionTable->currentRow() < 0) sessionTable->selectRow(0);
}

// Rebuilds the chart from nothing each time: a line for each mode that history::progress()
// returns, all on one pair of axes.
void HistoryWindow::drawProgress() {
    QChart* chart = progressChart->chart();
    chart->removeAllSeries();
    // removeAxis() gives the axis back to the caller, hence the delete. axes() returns a list of
    // its own, so the chart can change while the loop walks it.
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a), delete a;
    // With nothing chosen the index is -1, which becomes the first measure.
    const history::Measure m = measures[std::clamp(measure->currentIndex(), 0, 2)];
    chart->setTitle(history::measureName(m));
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM"));
    x->setTitleText(QStringLiteral("дата"));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double top = 1;
    QDateTime first, last;
    for (const auto& [mode, points] : history::progress(oldestFirst_, m)) {
        auto* line = new QLineSeries;
        // The series takes the name the sessions of the mode were logged under.
        for (const history::Session& s : oldestFirst_)
            if (s.mode == mode) {
                // A name whose first word is "Разминка" is cut to that word; others are shown
                // whole. The break makes the oldest session of the mode decide.
                line->setName(s.modeName.section(QChar(' '), 0, 0) == QStringLiteral("Разминка")
                                  ? QStringLiteral("Разминка")
                                  : s.modeName);
                break;
            }
        line->setPointsVisible(true);
        for (const history::ProgressPoint& p : points) {
            // The date axis takes its values as milliseconds since the epoch.
            line->append(double(p.when.toMSecsSinceEpoch()), p.value);
            top = std::max(top, p.value);
            // Both dates start invalid, so the first point sets both and later ones widen the
            // range.
            if (!first.isValid() || p.when < first) first = p.when;
            if (!last.isValid() || p.when > last) last = p.when;
        }
        chart->addSeries(line);
        // An axis can be attached only once the series and the axis both belong to the chart, so
        // this follows addSeries() and the addAxis() calls above.
        line->attachAxis(x);
        line->attachAxis(y);
    }
    if (first.isValid()) {
        // A day either side, so that a single session is not drawn on the edge.
        x->setRange(first.addDays(-1), last.addDays(1));
    }
    // A tenth of headroom, rounded up: a top of 42 gives 47. As top starts at 1, the axis reaches
    // at least 2 even when all values are 0.
    y->setRange(0, std::ceil(top * 1.1));
    chart->legend()->setVisible(!chart->series().isEmpty());
}

// Runs on each refresh and each change of the session count. With no store or no sessions the
// table is emptied.
void HistoryWindow::showCharacters() {
    std::vector<history::MissedChar> missed;
    if (store_ && !oldestFirst_.empty()) {
        const int last = lastSessions->value();
        // Contacts are read only for the sessions that sessionsForCharacters() picks, not for the
        // whole history.
        missed = history::missedCharacters(
            oldestFirst_, store_->contactsOf(history::sessionsForCharacters(oldestFirst_, last)), last);
    }
    charTable->setRowCount(static_cast<int>(missed.size()));
    for (int r = 0; r < static_cast<int>(missed.size()); ++r) {
        const history::MissedChar& m = missed[std::size_t(r)];
        // A dash stands for a character not sent earlier, so that it is not taken for an earlier
        // error rate of 0 %.
        setRow(charTable, r,
               {QString(m.ch), QString::number(m.sent), percent(m.errorRate),
                m.earlierSent ? percent(m.earlierErrorRate) : QStringLiteral("—"), m.mistakes});
    }
    charTable->resizeColumnsToContents();
}

// Returns null for a row outside the list or with no store open.
QWidget* HistoryWindow::openSession(int row) {
    if (row < 0 || row >= static_cast<int>(sessions_.size()) || !store_) return nullptr;
    const history::Session& s = sessions_[std::size_t(row)];
    auto* w = new SessionLogWindow(this, scale_, s, store_->contacts(s.id));
    // The log window deletes itself on closing, so the returned pointer must not be used after
    // that. If still open, it goes with this window, its parent.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    return w;
}

// Returns while the export is still running; the outcome comes through exportFinished, empty when
// the file was written. A call during another export does nothing.
void HistoryWindow::startExport(const QString& path) {
    if (export_) return;
    if (!store_ || !QFileInfo::exists(path_)) {
        emit exportFinished(QStringLiteral("История пуста"));
        return;
    }
    // The end of the progress bar, in contacts: sessions of 40, 25 and 35 give 100. It is capped
    // at INT_MAX below because the dialog counts in int.
    long long total = 0;
    for (const history::Session& s : oldestFirst_)
        total += s.summary.qsos;
    export_ = std::make_unique<Export>();
    // The lambdas and the worker keep this raw pointer. It stays good when finishExport() moves
    // the ownership, since the object itself does not move.
    Export* e = export_.get();
    e->path = path;
    e->progress = new QProgressDialog(QStringLiteral("Экспорт истории в CSV…"), QStringLiteral("Отмена"), 0,
                                      int(std::min<long long>(total, INT_MAX)), this);
    e->progress->setObjectName(QStringLiteral("historyExportProgress"));
    e->progress->setAccessibleName(e->progress->labelText());
    e->progress->setWindowModality(Qt::WindowModal);
    e->progress->setMinimumDuration(300);
    // By default the dialog resets and hides on reaching its maximum, which could come before the
    // worker has ended; finishExport() hides it instead.
    e->progress->setAutoClose(false);
    e->progress->setAutoReset(false);
    e->progress->setValue(0);
    // Only asks: the export still ends through done and finishExport(), like any other.
    connect(e->progress, &QProgressDialog::canceled, this, [e] { e->cancel = true; });
    e->poll = new QTimer(this);
    e->poll->setInterval(50);
    connect(e->poll, &QTimer::timeout, this, [this, e] {
        e->progress->setValue(int(std::min<long long>(e->rows.load(), e->progress->maximum())));
        // The acquire pairs with the worker's release, so why is completely written by the time
        // finishExport() reads it.
        if (e->done.load(std::memory_order_acquire)) finishExport();
    });
    e->poll->start();
    // The path and the session list are captured as copies, so a refresh() during the export does
    // not change what the worker reads.
    e->worker = std::thread([e, store = path_, sessions = oldestFirst_] {
        {
            // A connection of the worker's own: a store is used on the thread that opened it.
            history::Store own(store);
            if (!own.open(false))
                e->why = own.error();
            else
                e->why = history::exportHistoryCsv(own, sessions, e->path, [e](long long rows) {
                    // Publishes the count for the timer; the result turns false after a cancel,
                    // which is how the request reaches the exporter.
                    e->rows = rows;
                    return !e->cancel.load();
                });
        }
        // The worker's last use of e, placed after the inner block so that its store is already
        // destroyed when the window learns of the end.
        e->done.store(true, std::memory_order_release);
    });
}

void HistoryWindow::finishExport() {
    // Moved out first, so export_ is empty when exportFinished is emitted and a handler may start
    // another export.
    std::unique_ptr<Export> e = std::move(export_);
    e->worker.join();
    e->poll->stop();
    // Deleted later rather than now, because this runs inside the timer's own timeout handler.
    e->poll->deleteLater();
    e->progress->hide();
    e->progress->deleteLater();
    QString why = e->why;
    // Turns the exporter's fixed word into the text for the user. Other errors are wrapped with
    // the file's path, and an empty string stays empty for success.
    if (why == QLatin1String("cancelled"))
        why = cancelledText();
    else if (!why.isEmpty())
        why = QStringLiteral("История не сохранена: %1 (%2)").arg(e->path, why);
    emit exportFinished(why);
}

// Waits in a nested event loop, not by blocking, because the timer that notices the end needs
// events to be handled.
QString HistoryWindow::exportCsv(const QString& path) {
    QString told;
    bool ended = false;
    QEventLoop wait;
    const QMetaObject::Connection c =
        connect(this, &HistoryWindow::exportFinished, &wait, [&](const QString& why) {
            told = why;
            ended = true;
            wait.quit();
        });
    startExport(path);
    // startExport() may have emitted already, with no history to export; quit() does nothing
    // before exec(), so entering the loop then would wait for a signal that has passed.
    if (!ended) wait.exec();
    disconnect(c);
    return told;
}

} // namespace dashwin
