// The statistics window open while contacts are logged: the log holds N contacts already (over
// a session of an hour, or spread over three days of a session left running), the window shows
// them, and each contact logged then is followed by the window (the figures, the rate graph and
// the character table, painted once). The figure is the time per contact logged; the goal is at
// most 1 ms per contact at any size and span (goal_ms beside each figure). Real window, offscreen
// platform, CQ-M scored against the country file; each contact is followed by one pass of the
// event loop, which paints what changed.

#include "support/recording_player.h"
#include "window/look.h"
#include "window/main_window.h"
#include "window/statistics.h"
#include "window/stats_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

namespace {

score::Contact contact(int i, const QDateTime& start, qint64 spacingMs) {
    score::Contact c;
    c.number = i + 1;
    c.loggedUtc = start.addMSecs(spacingMs * i);
    static const char* const prefixes[] = {"UA3", "DL1", "RA9", "OK2", "UR5", "JA1", "K1", "RW6"};
    c.callSent = QString::fromLatin1(prefixes[i % 8]) + QStringLiteral("A%1").arg(QChar('A' + i % 26)) +
                 QChar('A' + (i / 26) % 26);
    c.callCopied = i % 7 == 0 ? c.callSent.left(c.callSent.size() - 1) : c.callSent;
    c.item1Sent = QStringLiteral("599");
    c.item1Copied = c.item1Sent;
    c.item2Sent = QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0'));
    c.item2Copied = i % 5 == 0 ? QStringLiteral("005") : c.item2Sent;
    c.wpm = 25 + i % 10;
    c.enterDelayMs = 900 + i % 300;
    c.repeats = i % 4 == 0;
    return c;
}

struct Window {
    support::RecordingPlayer player{0.0};
    support::ScopedPlayer installed{player};
    std::unique_ptr<dashwin::MainWindow> window = std::make_unique<dashwin::MainWindow>(nullptr, 7);
    qint64 spacingMs;
    QDateTime start; // the log's first contact: its last one is logged now

    Window(int contacts, qint64 spanMs)
        : spacingMs(spanMs / std::max(1, contacts)),
          start(QDateTime::currentDateTimeUtc().addMSecs(-spanMs)) {
        mainForm& f = window->form();
        f.CQmToolStripMenuItem_Click();
        const auto lock = f.lockForTests();
        f.ownStation.myRDA = QStringLiteral("MA07");
    }
    void log(int n) {
        mainForm& f = window->form();
        const auto lock = f.lockForTests();
        for (int i = 0; i < n; ++i)
            f.logRecord.contacts.push_back(
                contact(static_cast<int>(f.logRecord.contacts.size()), start, spacingMs));
    }
};

// range(0): contacts in the log beforehand; range(1): the span they cover, in minutes; range(2):
// the statistics window open (1) or never opened (0: the same contacts and refreshes without it,
// the baseline of the same run).
void BM_ContactWithStatisticsOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Window w(n, state.range(1) * 60000);
    w.log(n);
    if (state.range(2)) w.window->statistics().open();
    QApplication::processEvents();
    for (auto _ : state) {
        w.log(1);
        w.window->windowStateChanged();
        QApplication::processEvents(); // the changed parts painted, as the event loop does
    }
    state.counters["goal_ms"] = 1.0;
}
BENCHMARK(BM_ContactWithStatisticsOpen)
    ->Args({1000, 60, 0})
    ->Args({1000, 60, 1})
    ->Args({5000, 60, 1})
    ->Args({1000, 3 * 24 * 60, 1})
    ->Args({5000, 3 * 24 * 60, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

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
