// The history window's CSV export: the whole history written on a thread of its own, with its
// own connection to the store, a batch of rows at a time, while a progress dialog shows how far
// it is and can cancel it.

#include "window/history_export.h"
#include "history/history_csv.h"
#include "history/store.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

namespace dashwin {

QString HistoryWindow::cancelledText() {
    return QStringLiteral("Экспорт отменён: файл не записан");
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
