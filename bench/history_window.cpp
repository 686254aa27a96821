// The history window opened over a long history: the store holds N sessions, and opening the
// window ("История…") reads what it shows, fills the sessions table, lists the characters
// missed over the last 10 sessions and paints it all once (offscreen platform). The store is
// filled beforehand in a temporary folder, in one transaction; the sessions of a few hundred
// (a season of daily training) and of 3,000 hold 40 contacts each, the 100,000 (far past any
// real history) hold contacts in their last 100 sessions only, which is all the window reads of
// contacts. The figure is the time from "История…" to a painted window; for the 100,000, also
// the longest time the window thread is held while the window then fills in the rest (the
// progress plot drawn from every session, on its tab) and the memory the window holds.

#include "window/history_window.h"
#include "window/look.h"
#include "history/recorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <iostream>
#include <malloc.h>
#include <map>

namespace {

contest::LoggedContact contact(int session, int i) {
    contest::LoggedContact l;
    score::Contact& c = l.contact;
    c.number = i + 1;
    c.loggedUtc = QDateTime(QDate(2026, 1, 1), QTime(18, 0), Qt::UTC).addDays(session).addSecs(40 * i);
    c.callSent = QStringLiteral("UA%1ABC").arg(i % 10);
    c.callCopied = i % 7 == 0 ? QStringLiteral("UA%1AB").arg(i % 10) : c.callSent;
    c.item1Sent = QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0'));
    c.item1IsNumber = true;
    c.item1Copied = i % 5 == 0 ? QStringLiteral("005") : c.item1Sent;
    c.wpm = 25 + i % 10;
    l.cells = QStringList{c.item1Sent, QStringLiteral("18 : 00"), c.callSent, QStringLiteral("599"),
                          c.item1Sent, QStringLiteral("+")};
    l.logIndex = std::size_t(i);
    l.mode = 2 + session % 3;
    l.modeName = QStringLiteral("mode %1").arg(l.mode);
    l.level = QStringLiteral("Любитель");
    l.myRDA = QStringLiteral("MA07");
    return l;
}

// A store of `sessions` sessions, those from `contactsFrom` on with 40 contacts each, written
// in one transaction on a connection of its own (the store made by the trainer first).
QString filledStore(const QString& folder, int sessions, int contactsFrom) {
    {
        history::Recorder r(folder);
        if (!r.turnOn()) return QString();
    }
    const QString path = QDir(folder).filePath(history::Store::fileName());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        if (!db.open()) return QString();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        q.exec(QStringLiteral("BEGIN"));
        QSqlQuery s(db), c(db);
        s.prepare(QStringLiteral(
            "INSERT INTO sessions (id, started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
            "tx_pitch_hz, conditions, station, qsos, claimed, verified, accuracy, best_rate, right_wpm) "
            "VALUES (?, ?, ?, ?, ?, 'Любитель', 'Случайная 25 - 35', 30, 600, ?, '{\"district\":\"MA07\"}', "
            "40, ?, ?, ?, ?, ?)"));
        c.prepare(QStringLiteral("INSERT INTO contacts (session_id, number, logged_utc, log_row, call_sent, "
                                 "call_copied, item1_sent, "
                                 "item1_copied, item1_is_number, item2_sent, item2_copied, exchange_sent, "
                                 "wpm, pitch_hz, strength, "
                                 "repeats, enter_delay_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '', '', '', ?, "
                                 "600, 20000, 0, 400)"));
        const QString conditions = QStringLiteral(
            "{\"agcOn\":false,\"filterOn\":false,\"filterWidthHz\":500,\"flutterShare\":0,"
            "\"qrmMeanIntervalS\":0,\"qrnLevelDb\":-10,\"qrnPerMinute\":0,\"qsbShare\":0,\"snrOn\":false}");
        for (int i = 0; i < sessions; ++i) {
            const contest::LoggedContact first = contact(i, 0);
            // Several sessions a day, some minutes apart, as a long history has them.
            const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)
                                        .addSecs(qint64(i / 6) * 86400 + qint64(i % 6) * 5400);
            for (const QVariant& v :
                 {QVariant(i + 1), QVariant(start.toString(Qt::ISODateWithMs)),
                  QVariant(start.addSecs(60 + (i * 37) % 3000).toString(Qt::ISODateWithMs)),
                  QVariant(first.mode), QVariant(first.modeName), QVariant(conditions), QVariant(40 + i % 30),
                  QVariant(30 + i % 25), QVariant(0.5 + (i % 50) / 100.0), QVariant(60 + i % 80),
                  QVariant(25.0 + i % 10)})
                s.addBindValue(v);
            s.exec();
            if (i < contactsFrom) continue;
            for (int k = 0; k < 40; ++k) {
                const contest::LoggedContact l = contact(i, k);
                const score::Contact& x = l.contact;
                for (const QVariant& v :
                     {QVariant(i + 1), QVariant(x.number), QVariant(x.loggedUtc.toString(Qt::ISODateWithMs)),
                      QVariant(l.cells.join(QChar('\t'))), QVariant(x.callSent), QVariant(x.callCopied),
                      QVariant(x.item1Sent), QVariant(x.item1Copied), QVariant(x.wpm)})
                    c.addBindValue(v);
                c.exec();
            }
        }
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return path;
}

struct Stores {
    QTemporaryDir dir;
    std::map<int, QString> paths;
    QString of(int sessions) {
        auto it = paths.find(sessions);
        if (it != paths.end()) return it->second;
        const int contactsFrom = sessions > 10000 ? sessions - 100 : 0;
        return paths[sessions] =
                   filledStore(QDir(dir.path()).filePath(QString::number(sessions)), sessions, contactsFrom);
    }
};

Stores& stores() {
    static Stores s;
    return s;
}

double residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

void BM_OpenHistoryWindow(benchmark::State& state) {
    const QString path = stores().of(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no store");
        return;
    }
    const dashwin::Scale scale(1.0);
    for (auto _ : state) {
        dashwin::HistoryWindow w(nullptr, scale, path);
        w.setStoreChecked(state.range(1) != 0);
        w.refresh();
        w.show();
        w.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.sessionTable);
    }
}
// The second figure: 0 where the window checks the store itself (history off: SQLite's quick
// check reads the whole file), 1 where the trainer keeping its history checked it at start.
BENCHMARK(BM_OpenHistoryWindow)
    ->ArgsProduct({{300, 600, 3000, 100000}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The progress tab shown in an open window, until its plot is drawn (every session read).
void BM_ShowProgress(benchmark::State& state) {
    const QString path = stores().of(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no store");
        return;
    }
    const dashwin::Scale scale(1.0);
    dashwin::HistoryWindow w(nullptr, scale, path);
    w.refresh();
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.tabs->setCurrentIndex(1);
        while (!w.progressDrawn())
            QApplication::processEvents();
        w.repaint();
        state.PauseTiming();
        w.tabs->setCurrentIndex(0);
        w.refresh();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowProgress)->Arg(3000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

// What history costs the trainer's start: the store opened, checked (SQLite's quick check reads
// the whole file) and its remembered settings read.
void BM_StartWithHistory(benchmark::State& state) {
    const QString path = stores().of(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("no store");
        return;
    }
    for (auto _ : state) {
        history::Recorder r(QFileInfo(path).absolutePath());
        if (!r.start()) state.SkipWithError("history not on");
        benchmark::DoNotOptimize(r.remembered());
    }
}
BENCHMARK(BM_StartWithHistory)->Arg(3000)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// What keeping one contact costs the window thread, at the close of a contact: the contact
// row and the session's figures (scored again over the whole session) in one transaction,
// committed to the disk, with the session already N contacts long.
void BM_KeepOneContact(benchmark::State& state) {
    QTemporaryDir dir;
    history::Recorder r(QDir(dir.path()).filePath(QStringLiteral("dashwell")));
    if (!r.turnOn()) {
        state.SkipWithError("no store");
        return;
    }
    int i = 0;
    for (; i < state.range(0); ++i)
        r.contactLogged(contact(0, i));
    for (auto _ : state)
        r.contactLogged(contact(0, i++));
}
BENCHMARK(BM_KeepOneContact)->Arg(1)->Arg(100)->Arg(1000)->Iterations(100)->Unit(benchmark::kMillisecond);

// The window over 100,000 sessions used as the operator would: opened, every tab shown in
// turn (the progress plot drawn from every session), the table scrolled to its end. The
// longest the window thread is held between two turns of its event loop, and the resident
// memory the window adds.
void longHistoryFigures() {
    const QString path = stores().of(100000);
    if (path.isEmpty()) return;
    malloc_trim(0);
    const double before = residentBytes();
    qint64 longest = 0;
    QElapsedTimer total;
    total.start();
    {
        const dashwin::Scale scale(1.0);
        dashwin::HistoryWindow w(nullptr, scale, path);
        QElapsedTimer step;
        const auto held = [&](const std::function<void()>& f) {
            step.start();
            f();
            longest = std::max(longest, step.elapsed());
        };
        const auto spin = [&](int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms)
                held([] { QApplication::processEvents(QEventLoop::AllEvents, 5); });
        };
        held([&] {
            w.refresh();
            w.show();
            w.repaint();
        });
        spin(300);
        for (int tab = 1; tab < w.tabs->count(); ++tab) {
            held([&] { w.tabs->setCurrentIndex(tab); });
            spin(1500);
        }
        held([&] { w.tabs->setCurrentIndex(0); });
        spin(100);
        for (int i = 0; i < 50; ++i)
            held([&] {
                static_cast<QAbstractItemView*>(w.sessionTable)->scrollToBottom();
                QApplication::processEvents();
            });
        spin(300);
        const double after = residentBytes();
        std::cout << "100,000 sessions: the window thread held at most " << longest
                  << " ms at a time (goal: under 100 ms); the window adds " << (after - before) / 1e6
                  << " MB resident; " << total.elapsed() << " ms in all\n";
    }
}

// Keeps each run's time so that the figures with a goal can be printed beside it.
class GoalReporter : public benchmark::ConsoleReporter {
  public:
    GoalReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dashwin::prepareScreenScaling();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name :
         {"BM_OpenHistoryWindow/3000/0/iterations:10", "BM_OpenHistoryWindow/3000/1/iterations:10"})
        if (const auto it = reporter.times.find(name); it != reporter.times.end())
            std::cout << name << ": " << it->second << " ms (goal: at most 60 ms)\n";
    longHistoryFigures();
    benchmark::Shutdown();
    return 0;
}
