#include "window/history_window.h"

#include "window/history_drills.h"

#include "history/history_csv.h"
#include "history/progress.h"
#include "history/store.h"
#include "window/charts.h"
#include "window/log_saving.h"
#include "window/session_log_window.h"
#include "window/session_table.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <thread>

namespace dashwin {

namespace {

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

void dressTable(QAbstractItemView* t, const char* name, const QString& accessible) {
    t->setObjectName(QString::fromUtf8(name));
    t->setAccessibleName(accessible);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setFont(faceFont(Face::Sans, 10));
}

// Sessions read for the progress plot at each turn of the event loop.
constexpr int plotSlice = 2000;
// The most points a line of the plot is drawn with; a longer history is drawn as the means of
// as many equal parts of its span.
constexpr std::size_t plotPoints = 600;

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAccessibleName(text);
    b->setFont(faceFont(Face::Serif, 12));
    return b;
}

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

QString percent(double share) {
    return QStringLiteral("%1 %").arg(static_cast<int>(std::lround(share * 100.0)));
}

QString cancelledText() {
    return QStringLiteral("Экспорт отменён: файл не записан");
}

const history::Measure measures[] = {history::Measure::VerifiedPerHour, history::Measure::Accuracy,
                                     history::Measure::RightWpm};

} // namespace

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
    sessionTable = new QTableView(sessionsPage);
    dressTable(sessionTable, "sessionTable", QStringLiteral("Сеансы"));
    model_ = new SessionTableModel(sessionTable);
    sessionTable->setModel(model_);
    sessionTable->horizontalHeader()->setStretchLastSection(true);
    // Headed in the window's serif, as the other tables of the window are.
    sessionTable->horizontalHeader()->setFont(faceFont(Face::Serif, 12));
    sessionTable->verticalHeader()->hide();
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
        const int row = sessionTable->currentIndex().row();
        if (row >= 0) openSession(row);
    });
    connect(sessionTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openSession(index.row()); });
    connect(exportAll, &QPushButton::clicked, this, [this] {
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
    if (Charts* made = charts()) {
        plot_ = made->progressPlot(progressPage);
        progressChart = plot_->view();
        QWidget* plot = plot_->widget();
        plot->setObjectName(QStringLiteral("progressChart"));
        plot->setAccessibleName(QStringLiteral("График прогресса"));
        progressLayout->addWidget(plot);
    }
    tabs->addTab(progressPage, QStringLiteral("Прогресс"));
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
    drillsPage = new HistoryDrillsPage(tabs);
    tabs->addTab(drillsPage, drillsPage->accessibleName());
    connect(lastSessions, &QSpinBox::valueChanged, this, [this] { showCharacters(); });
    connect(tabs, &QTabWidget::currentChanged, this, [this, progressPage] {
        if (tabs->currentWidget() == progressPage && plotStale_) startProgress();
    });
}

// An export under way: the worker with its own connection to the store, and what it tells the
// window through atomics (the window reads them on a timer).
struct HistoryWindow::Export {
    std::thread worker;
    std::atomic<long long> rows{0};
    std::atomic<bool> cancel{false}, done{false};
    QString why; // written by the worker before done
    QString path;
    QProgressDialog* progress = nullptr;
    QTimer* poll = nullptr;
};

HistoryWindow::~HistoryWindow() {
    if (export_) {
        export_->cancel = true;
        export_->worker.join();
    }
}

bool HistoryWindow::ensureStore() {
    // The store may have been deleted meanwhile (history unticked): then nothing is shown.
    if (!QFileInfo::exists(path_)) {
        plotReader_.reset();
        store_.reset();
        note->setText(QStringLiteral("История пуста: тренажёр ещё не сохранил ни одной связи."));
        return false;
    }
    if (store_ && store_->isReadable()) return true;
    auto s = std::make_unique<history::Store>(path_);
    // Only read: a store kept with history off is left as it is, its version too.
    if (!s->inspect(false, !storeChecked_)) {
        note->setText(
            QStringLiteral("Историю не прочесть: %1 (%2)").arg(QDir::toNativeSeparators(path_), s->error()));
        return false;
    }
    store_ = std::move(s);
    return true;
}

void HistoryWindow::refresh() {
    plotReader_.reset();
    points_.clear();
    modeNames_.clear();
    const bool ready = ensureStore();
    if (ready) {
        const long long count = store_->sessionCount();
        if (count < 0)
            note->setText(QStringLiteral("Историю не прочесть: %1 (%2)")
                              .arg(QDir::toNativeSeparators(path_), store_->error()));
        else
            note->setText(
                QStringLiteral("Сеансов: %1. Хранится в %2").arg(count).arg(QDir::toNativeSeparators(path_)));
    }
    note->setAccessibleName(note->text());
    showSessions();
    plotStale_ = true;
    if (tabs->currentIndex() == 1)
        startProgress();
    else
        drawProgress(); // empty until its tab is shown
    showCharacters();
    drillsPage->show(store_.get());
}

void HistoryWindow::showSessions() {
    // The session chosen stays chosen when the table is read again.
    const QModelIndex current = sessionTable->currentIndex();
    const long long chosen = current.isValid() ? model_->idAt(current.row()) : 0;
    model_->reset(store_ ? store_.get() : nullptr);
    sessionTable->resizeColumnsToContents();
    const bool any = model_->rowCount() > 0;
    openLog->setEnabled(any);
    exportAll->setEnabled(any);
    if (!any) return;
    const int row = chosen ? model_->rowOf(chosen) : -1;
    sessionTable->selectRow(row >= 0 ? row : 0);
}

void HistoryWindow::startProgress() {
    plotReader_.reset();
    points_.clear();
    modeNames_.clear();
    plotStale_ = false;
    if (!store_) {
        drawProgress();
        return;
    }
    plotReader_ = store_->readSessions();
    readProgress();
}

void HistoryWindow::readProgress() {
    if (!plotReader_) return;
    std::vector<history::Session> part;
    part.reserve(plotSlice);
    const bool more = plotReader_->read(part, plotSlice);
    for (const history::Session& s : part)
        if (!modeNames_.count(s.mode))
            modeNames_[s.mode] = s.modeName.section(QChar(' '), 0, 0) == QStringLiteral("Разминка")
                                     ? QStringLiteral("Разминка")
                                     : s.modeName;
    for (history::Measure m : measures)
        for (auto& [mode, points] : history::progress(part, m)) {
            std::vector<history::ProgressPoint>& line = points_[m][mode];
            line.insert(line.end(), points.begin(), points.end());
        }
    if (more) {
        // The rest at the next turn of the event loop: the window answers meanwhile.
        QTimer::singleShot(0, this, [this] { readProgress(); });
        return;
    }
    plotReader_.reset();
    drawProgress();
}

void HistoryWindow::drawProgress() {
    if (!plot_) return;
    const history::Measure m = measures[std::clamp(measure->currentIndex(), 0, 2)];
    double top = 0;
    QDateTime first, last;
    std::vector<ProgressLine> lines;
    if (!plotReader_) {
        for (const auto& [mode, all] : points_[m]) {
            ProgressLine& line = lines.emplace_back();
            line.name = modeNames_[mode];
            const std::vector<history::ProgressPoint> points = history::thinned(all, plotPoints);
            line.pointsVisible = points.size() < 200;
            line.points.reserve(qsizetype(points.size()));
            for (const history::ProgressPoint& p : points) {
                line.points.append({double(p.when.toMSecsSinceEpoch()), p.value});
                top = std::max(top, p.value);
                if (!first.isValid() || p.when < first) first = p.when;
                if (!last.isValid() || p.when > last) last = p.when;
            }
        }
    }
    // Marks on whole days, each date once, and on round values.
    const QDate today = QDate::currentDate();
    const history::DateAxis dates = history::dateAxis(first.isValid() ? first.toLocalTime().date() : today,
                                                      last.isValid() ? last.toLocalTime().date() : today);
    const QTime noon(12, 0);
    const history::ValueAxis values = history::valueAxis(top);
    ProgressAxes axes;
    axes.title = history::measureName(m);
    axes.dateTitle = QStringLiteral("дата");
    axes.dateFormat = dates.format;
    axes.dateTicks = dates.ticks;
    axes.from = QDateTime(dates.from, noon);
    axes.to = QDateTime(dates.to(), noon);
    axes.valueTop = values.max;
    axes.valueTicks = values.ticks;
    plot_->draw(lines, axes);
}

void HistoryWindow::showCharacters() {
    std::vector<history::MissedChar> missed;
    if (store_ && model_->total() > 0) {
        const int last = lastSessions->value();
        // Only the sessions the list is made from: the last 2 × last, oldest first.
        std::vector<history::Session> latest = store_->newestSessions(2 * last);
        std::reverse(latest.begin(), latest.end());
        missed = history::missedCharacters(
            latest, store_->contactsOf(history::sessionsForCharacters(latest, last)), last);
    }
    charTable->setRowCount(static_cast<int>(missed.size()));
    for (int r = 0; r < static_cast<int>(missed.size()); ++r) {
        const history::MissedChar& m = missed[std::size_t(r)];
        setRow(charTable, r,
               {QString(m.ch), QString::number(m.sent), percent(m.errorRate),
                m.earlierSent ? percent(m.earlierErrorRate) : QStringLiteral("—"), m.mistakes});
    }
    charTable->resizeColumnsToContents();
}

QWidget* HistoryWindow::openSession(int row) {
    if (row < 0 || row >= model_->rowCount() || !store_) return nullptr;
    const std::optional<history::Session> s = store_->session(model_->idAt(row));
    if (!s) return nullptr;
    auto* w = new SessionLogWindow(this, scale_, *s, store_->contacts(s->id));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
    return w;
}

void HistoryWindow::startExport(const QString& path) {
    if (export_) return;
    if (!store_ || !QFileInfo::exists(path_)) {
        emit exportFinished(QStringLiteral("История пуста"));
        return;
    }
    export_ = std::make_unique<Export>();
    Export* e = export_.get();
    e->path = path;
    e->progress = new QProgressDialog(QStringLiteral("Экспорт истории в CSV…"), QStringLiteral("Отмена"), 0,
                                      int(std::clamp<long long>(store_->contactCount(), 0, INT_MAX)), this);
    e->progress->setObjectName(QStringLiteral("historyExportProgress"));
    e->progress->setAccessibleName(e->progress->labelText());
    e->progress->setWindowModality(Qt::WindowModal);
    e->progress->setMinimumDuration(300);
    e->progress->setAutoClose(false);
    e->progress->setAutoReset(false);
    e->progress->setValue(0);
    connect(e->progress, &QProgressDialog::canceled, this, [e] { e->cancel = true; });
    e->poll = new QTimer(this);
    e->poll->setInterval(50);
    connect(e->poll, &QTimer::timeout, this, [this, e] {
        e->progress->setValue(int(std::min<long long>(e->rows.load(), e->progress->maximum())));
        if (e->done.load(std::memory_order_acquire)) finishExport();
    });
    e->poll->start();
    e->worker = std::thread([e, store = path_] {
        {
            // A connection of the worker's own (a store is used on the thread that opened it),
            // only reading: the window checked the store when it opened it.
            history::Store own(store);
            if (!own.inspect(false, false)) {
                e->why = own.error();
            } else {
                const std::vector<history::Session> sessions = own.sessions();
                e->why = history::exportHistoryCsv(own, sessions, e->path, [e](long long rows) {
                    e->rows = rows;
                    return !e->cancel.load();
                });
            }
        }
        e->done.store(true, std::memory_order_release);
    });
}

void HistoryWindow::finishExport() {
    std::unique_ptr<Export> e = std::move(export_);
    e->worker.join();
    e->poll->stop();
    e->poll->deleteLater();
    e->progress->hide();
    e->progress->deleteLater();
    QString why = e->why;
    if (why == QLatin1String("cancelled"))
        why = cancelledText();
    else if (!why.isEmpty())
        why = QStringLiteral("История не сохранена: %1 (%2)").arg(e->path, why);
    emit exportFinished(why);
}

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
    if (!ended) wait.exec();
    disconnect(c);
    return told;
}

} // namespace dashwin
