// "Экспорт истории в CSV…" over a long history: 500,000 contacts in 500 sessions. The export
// as the window runs it (streamed a batch at a time on a thread of its own) against reading the
// whole history into memory first and writing it in one piece: the time, the growth of the
// peak memory, and the longest the history window's thread stays away from its events while
// the export runs.

#include "window/history_window.h"
#include "history/history_csv.h"
#include "history/store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int sessions = 500, perSession = 1000;

// The peak memory of the process so far, MB.
double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// A store of `sessions` sessions of `perSession` contacts each, its contacts put in by one SQL
// statement (keeping them one by one, as the trainer does, would take hours).
struct LongHistory {
    LongHistory() {
        path = dir.filePath(QStringLiteral("history.sqlite"));
        history::Store store(path);
        if (!store.open(true)) return;
        for (int i = 0; i < sessions; ++i) {
            history::Session s;
            s.startedUtc = s.endedUtc =
                QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).addSecs(3600LL * i);
            s.mode = 2;
            s.modeName = QStringLiteral("CQ - M");
            s.level = QStringLiteral("Любитель");
            s.rxSpeed = QStringLiteral("Случайная");
            s.conditions = QStringLiteral("{\"agcOn\":true}");
            store.addSession(s);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            ok = q.exec(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                    "INSERT INTO contacts (session_id, number, logged_utc, log_row, call_sent, call_copied, "
                    "item1_sent, item1_copied, item1_is_number, item2_sent, item2_copied, exchange_sent, "
                    "wpm, "
                    "pitch_hz, strength, repeats, enter_delay_ms) "
                    "SELECT s.id, n.i + 1, '2026-01-01T12:00:00Z', 'row', 'UA3ABC', 'UA3ABC', '015', '015', "
                    "1, "
                    "'', '', '', 30, 600, 20000, 0, 900 FROM sessions s, n")
                    .arg(perSession));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        history::Store check(path);
        ok = ok && check.open(false) && check.sessions().size() == std::size_t(sessions);
    }
    QTemporaryDir dir;
    QString path;
    bool ok = false;
};

LongHistory& longHistory() {
    static LongHistory h;
    return h;
}

void BM_ExportStreamed(benchmark::State& state) {
    LongHistory& h = longHistory();
    if (!h.ok) {
        state.SkipWithError("no store");
        return;
    }
    const double before = peakMb();
    for (auto _ : state) {
        history::Store store(h.path);
        store.open(false);
        const QString why =
            history::exportHistoryCsv(store, store.sessions(), h.dir.filePath(QStringLiteral("s.csv")), {});
        if (!why.isEmpty()) state.SkipWithError(why.toStdString().c_str());
    }
    state.counters["peak_growth_MB"] = peakMb() - before;
    state.counters["file_MB"] = double(QFile(h.dir.filePath(QStringLiteral("s.csv"))).size()) / 1e6;
}

// The export as it was: every contact read into memory, the whole text built, then written.
void BM_ExportWholeInMemory(benchmark::State& state) {
    LongHistory& h = longHistory();
    if (!h.ok) {
        state.SkipWithError("no store");
        return;
    }
    const double before = peakMb();
    for (auto _ : state) {
        history::Store store(h.path);
        store.open(false);
        const std::vector<history::Session> all = store.sessions();
        std::vector<long long> ids;
        for (const history::Session& s : all)
            ids.push_back(s.id);
        const QByteArray text = history::historyCsv(all, store.contactsOf(ids));
        QFile out(h.dir.filePath(QStringLiteral("m.csv")));
        out.open(QIODevice::WriteOnly);
        out.write(text);
    }
    state.counters["peak_growth_MB"] = peakMb() - before;
}

// The history window exporting: the longest wait between two runs of a 10 ms timer on its
// thread, while the export goes on beside it.
void BM_WindowDuringExport(benchmark::State& state) {
    LongHistory& h = longHistory();
    if (!h.ok) {
        state.SkipWithError("no store");
        return;
    }
    dashwin::HistoryWindow w(nullptr, dashwin::Scale(1.0), h.path);
    w.refresh();
    w.show();
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
        tick.start();
        const QString why = w.exportCsv(h.dir.filePath(QStringLiteral("w.csv")));
        if (!why.isEmpty()) state.SkipWithError(why.toStdString().c_str());
    }
    state.counters["longest_stall_ms"] = double(longest);
}

BENCHMARK(BM_ExportStreamed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDuringExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWholeInMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dashwin::prepareScreenScaling();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
