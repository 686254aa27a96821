// The window's refresh with a long log: every key, CQ and contact refreshes the window, F1 and
// the CQ three times. Measured on the real window (offscreen platform) with the log filled
// beforehand: a refresh when nothing changed, a refresh after one logged contact, and a whole
// session of N contacts (each contact one row and three refreshes), whose cost must grow with
// N, not with N squared.

#include "support/recording_player.h"
#include "window/look.h"
#include "window/main_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

contest::LogRow row(int n) {
    return {{QString::number(n).rightJustified(3, '0'), "12 : 00", "UA3ABC", "599", "001", "+", ""},
            n % 2 ? contest::colors::stripe : contest::colors::logRowGrey};
}

struct Window {
    support::RecordingPlayer player{0.0};
    support::ScopedPlayer installed{player};
    std::unique_ptr<dashwin::MainWindow> window = std::make_unique<dashwin::MainWindow>(nullptr, 7);

    void addRows(int n) {
        {
            const auto lock = window->form().lockForTests();
            auto& log = window->form().listView;
            for (int i = 0; i < n; ++i)
                log.rows.push_back(row(static_cast<int>(log.rows.size()) + 1));
            log.scrolledTo = static_cast<int>(log.rows.size()) - 1;
        }
    }
    void refresh() { window->windowStateChanged(); }
};

void BM_RefreshNothingChanged(benchmark::State& state) {
    Window w;
    w.addRows(static_cast<int>(state.range(0)));
    w.refresh();
    for (auto _ : state)
        w.refresh();
    state.SetLabel("goal: as at 1,000 rows at any length (flat)");
}
BENCHMARK(BM_RefreshNothingChanged)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RefreshAfterOneContact(benchmark::State& state) {
    Window w;
    w.addRows(static_cast<int>(state.range(0)));
    w.refresh();
    for (auto _ : state) {
        w.addRows(1);
        w.refresh();
    }
    state.SetLabel("goal: as at 1,000 rows at any length (flat)");
}
BENCHMARK(BM_RefreshAfterOneContact)->Arg(1000)->Arg(5000)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_SessionOfContacts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            w.addRows(1);
            for (int r = 0; r < 3; ++r)
                w.refresh();
        }
        state.PauseTiming();
        w.window.reset();
        state.ResumeTiming();
    }
    state.SetLabel("goal: grows with N, not N squared");
}
BENCHMARK(BM_SessionOfContacts)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
