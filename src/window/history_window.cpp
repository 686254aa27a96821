// The history window itself: its tabs and tables, the store read (again) when it opens or
// changes, the sessions table, the characters missed most and a session's log. The progress
// plot is read and drawn in history_progress.cpp, the CSV export in history_export.cpp.

#include "window/history_window.h"
#include "window/history_export.h"

#include "history/progress.h"
#include "history/store.h"
#include "window/charts.h"
#include "window/log_saving.h"
#include "window/session_log_window.h"
#include "window/session_table.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dashwin {

namespace {

// A QTableWidget is both view and data, so the headers fix its columns here: five headings make
// five columns and no rows. Rows come later through setRowCount and setRow.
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

// The same dress for a view that has a model of its own. The header is left to the caller, because
// the columns come from the model set afterwards.
void dressTable(QAbstractItemView* t, const char* name, const QString& accessible) {
    t->setObjectName(QString::fromUtf8(name));
    t->setAccessibleName(accessible);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setFont(faceFont(Face::Sans, 10));
}

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    // The caption doubles as the accessible name; the object name is the fixed handle that does
    // not follow the wording.
    b->setAccessibleName(text);
    b->setFont(faceFont(Face::Serif, 12));
    return b;
}

// Fills a row that must already exist, so setRowCount comes before it. Items made for an earlier
// list are reused and only their text changes; a new one belongs to the table from setItem on.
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
    // Rounded to a whole percent, halves away from zero: 0.125 becomes 12.5 and is shown as "13
    // %", while 0.004 is shown as "0 %".
    return QStringLiteral("%1 %").arg(static_cast<int>(std::lround(share * 100.0)));
}

} // namespace

// Builds the three tabs and their connections but reads nothing from the store: the tables stay
// empty until refresh() is called. Each chooser is filled before its signal is connected, so that
// setting it up does not call a drawing method while later widgets are still missing.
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
    // A view does not own its model, so the table is made the model's parent and deletes it.
    // model_ is a plain pointer into that tree.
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
        // With no current row the index is invalid and its row is -1, so a click then opens
        // nothing.
        const int row = sessionTable->currentIndex().row();
        if (row >= 0) openSession(row);
    });
    connect(sessionTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openSession(index.row()); });
    connect(exportAll, &QPushButton::clicked, this, [this] {
        // One export at a time: a second click while one runs does not even open the dialog.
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
        // Started only after the connection above is made, so an end told from within this very
        // call would still be heard.
        startExport(dialog.chosenPath());
    });

    auto* progressPage = new QWidget(tabs);
    progressPage->setAccessibleName(QStringLiteral("Прогресс"));
    auto* progressLayout = new QVBoxLayout(progressPage);
    measure = new QComboBox(progressPage);
    measure->setObjectName(QStringLiteral("historyMeasure"));
    measure->setAccessibleName(QStringLiteral("Что показать"));
    measure->setFont(faceFont(Face::Serif, 12));
    // The items follow the order of shownMeasures(), since drawProgress takes the chooser's index
    // as an index into that list. A measure added there needs the upper bound of the clamp in
    // drawProgress raised too.
    for (history::Measure m : shownMeasures())
        measure->addItem(history::measureName(m));
    progressLayout->addWidget(measure);
    // Without charts plot_ stays null, the page holds only the chooser, and drawProgress returns
    // at once.
    if (Charts* made = charts()) {
        plot_ = made->progressPlot(progressPage);
        progressChart = plot_->view();
        QWidget* plot = plot_->widget();
        plot->setObjectName(QStringLiteral("progressChart"));
        plot->setAccessibleName(QStringLiteral("График прогресса"));
        progressLayout->addWidget(plot);
    }
    // Second of the tabs, so its index is 1, the number refresh() tests for. Moving the tab means
    // changing that test.
    tabs->addTab(progressPage, QStringLiteral("Прогресс"));
    // Another measure needs no new read: readProgress gathers the points of every measure in one
    // pass, so drawing again is enough.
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
    // At least 1, so the count asked of the store in showCharacters is never zero; at most 1000,
    // which makes it 2000 sessions there.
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
    connect(lastSessions, &QSpinBox::valueChanged, this, [this] { showCharacters(); });
    // Connected after all the tabs are added, because adding the first one already changes the
    // current tab.
    connect(tabs, &QTabWidget::currentChanged, this, [this, progressPage] {
        // startProgress clears plotStale_, so going back to this tab reads nothing again until the
        // next refresh().
        if (tabs->currentWidget() == progressPage && plotStale_) startProgress();
    });
}

HistoryWindow::~HistoryWindow() {
    if (export_) {
        // Set before the join, so that the worker can stop early instead of the window waiting for
        // the whole export. The join keeps the thread from outliving the members destroyed after
        // this body.
        export_->cancel = true;
        export_->worker.join();
    }
}

// Makes store_ ready to read and tells whether it is. On failure it has already put the reason in
// the note, so the caller writes the note only on success.
bool HistoryWindow::ensureStore() {
    // The store may have been deleted meanwhile (history unticked): then nothing is shown.
    if (!QFileInfo::exists(path_)) {
        // The reader goes before the store it reads from; the other order would leave it reading
        // from a store that is gone.
        plotReader_.reset();
        store_.reset();
        note->setText(QStringLiteral("История пуста: тренажёр ещё не сохранил ни одной связи."));
        return false;
    }
    // A store already open and readable is kept, so a refresh does not inspect the file again.
    if (store_ && store_->isReadable()) return true;
    auto s = std::make_unique<history::Store>(path_);
    // Only read: a store kept with history off is left as it is, its version too.
    if (!s->inspect(false, !storeChecked_)) {
        // Both values go into one arg call, which replaces them in a single pass: a "%2" inside
        // the path is not taken for a place to fill.
        note->setText(
            QStringLiteral("Историю не прочесть: %1 (%2)").arg(QDir::toNativeSeparators(path_), s->error()));
        return false;
    }
    store_ = std::move(s);
    return true;
}

// The order matters here. The plot's reader ends first, since ensureStore may replace the store
// under it; showSessions comes before showCharacters, which asks the model for its total.
void HistoryWindow::refresh() {
    plotReader_.reset();
    points_.clear();
    modeNames_.clear();
    const bool ready = ensureStore();
    if (ready) {
        const long long count = store_->sessionCount();
        // A negative count means the store failed to answer, unlike 0, which is an empty history.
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
    // Read at once only when the plot is in view. Otherwise plotStale_ stays set and the tab's own
    // signal starts the reading later; drawing now, with the points cleared, wipes the old lines.
    if (tabs->currentIndex() == 1)
        startProgress();
    else
        drawProgress(); // empty until its tab is shown
    showCharacters();
}

void HistoryWindow::showSessions() {
    // The session chosen stays chosen when the table is read again.
    const QModelIndex current = sessionTable->currentIndex();
    // Remembered by id and taken before the reset, as the row may hold another session afterwards.
    // 0 stands for no choice.
    const long long chosen = current.isValid() ? model_->idAt(current.row()) : 0;
    model_->reset(store_ ? store_.get() : nullptr);
    sessionTable->resizeColumnsToContents();
    const bool any = model_->rowCount() > 0;
    openLog->setEnabled(any);
    exportAll->setEnabled(any);
    if (!any) return;
    const int row = chosen ? model_->rowOf(chosen) : -1;
    // If the chosen session is no longer found, or none was chosen, the first row is selected, so
    // a table with rows always has one for the log button.
    sessionTable->selectRow(row >= 0 ? row : 0);
}

void HistoryWindow::showCharacters() {
    std::vector<history::MissedChar> missed;
    // With no store or no sessions the list stays empty, and the code below then clears the table.
    if (store_ && model_->total() > 0) {
        // Twice the number, so that there are earlier sessions to compare with: for 10 the newest
        // 20 are read.
        const int last = lastSessions->value();
        // Only the sessions the list is made from: the last 2 × last, oldest first.
        std::vector<history::Session> latest = store_->newestSessions(2 * last);
        std::reverse(latest.begin(), latest.end());
        // Contacts are fetched only for the sessions that sessionsForCharacters picks, not for the
        // whole history.
        missed = history::missedCharacters(
            latest, store_->contactsOf(history::sessionsForCharacters(latest, last)), last);
    }
    charTable->setRowCount(static_cast<int>(missed.size()));
    for (int r = 0; r < static_cast<int>(missed.size()); ++r) {
        const history::MissedChar& m = missed[std::size_t(r)];
        // A character not sent earlier has no earlier rate, so a dash is shown; "0 %" would read
        // as copied without a mistake.
        setRow(charTable, r,
               {QString(m.ch), QString::number(m.sent), percent(m.errorRate),
                m.earlierSent ? percent(m.earlierErrorRate) : QStringLiteral("—"), m.mistakes});
    }
    charTable->resizeColumnsToContents();
}

// Null when the row is out of range, there is no store, or the store no longer gives that session.
// The window deletes itself on closing, so the caller must not keep the pointer beyond that.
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

} // namespace dashwin
