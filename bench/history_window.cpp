// The history window opened over a long history: the store holds N sessions of 40 contacts
// each (a few hundred sessions is a season of daily training), and opening the window reads
// the sessions, fills the table, draws the progress plot, lists the characters missed over
// the last 10 sessions and paints it all once (offscreen platform). The store is filled
// beforehand in a temporary folder; the figure is the time from "История…" to a painted window.

#include "console/qt/history_window.h"
#include "console/qt/look.h"
#include "history/recorder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void BM_OpenHistoryWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("dashwell"));
    {
        history::Recorder r(folder);
        if (!r.turnOn()) {
            state.SkipWithError("no store");
            return;
        }
        for (int s = 0; s < state.range(0); ++s)
            for (int i = 0; i < 40; ++i)
                r.contactLogged(contact(s, i));
    }
    const dashwin::Scale scale(1.0);
    const QString path = QDir(folder).filePath(history::Store::fileName());
    for (auto _ : state) {
        dashwin::HistoryWindow w(nullptr, scale, path);
        w.refresh();
        w.show();
        w.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.sessionTable);
    }
}
BENCHMARK(BM_OpenHistoryWindow)->Arg(300)->Arg(600)->Iterations(10)->Unit(benchmark::kMillisecond);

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
