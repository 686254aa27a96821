// Closing the window while the station is sending and the operator's call is being keyed: how
// long shutdown takes to end every sound and wait and to join the workers (goal: under 100 ms).

#include "contest/main_form.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

int sounding(const support::RecordingPlayer& player) {
    int n = 0;
    for (const support::RecordedPlay& play : player.plays())
        n += play.finished ? 0 : 1;
    return n;
}

// Closes the form and books the time it took; false (with the error given) when the workers
// were not all in place or not all joined.
bool closeAndTime(benchmark::State& state, mainForm& form, bool ready) {
    if (!ready) {
        state.SkipWithError("the station and the operator should both be sounding");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    form.shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    if (!form.machinery.workerList.empty()) {
        state.SkipWithError("workers left");
        return false;
    }
    return true;
}

void BM_ShutdownWhileSounding(benchmark::State& state) {
    for (auto _ : state) {
        support::RecordingPlayer player(1.0); // every sound takes its real time
        support::ScopedPlayer installed(player);
        testing_support::FormRig rig(false);
        rig.workdir.write("Data/russia", "UA9BBBB/P\n");
        mainForm& form = rig.build();
        form.levEasy(); // slow sending: each sound lasts seconds
        form.rndCall();
        form.startRxWorker(&mainForm::rx_Call);
        {
            const auto lock = form.lockForTests();
            form.textBoxCall.text = "UA9BBBB/P";
        }
        form.startTxWorker();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!closeAndTime(state, form, sounding(player) >= 2)) break;
    }
    state.SetLabel("goal: under 100 ms");
}

BENCHMARK(BM_ShutdownWhileSounding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same, with the station's reply also waiting for the window thread to move the focus (the
// window thread is busy elsewhere and does not serve it): closing releases the hand-over.
void BM_ShutdownWithHandOverPending(benchmark::State& state) {
    for (auto _ : state) {
        support::RecordingPlayer player(1.0);
        support::ScopedPlayer installed(player);
        testing_support::FormRig rig;
        rig.workdir.write("Data/All", "UA9BBBB/P\n");
        mainForm& form = rig.build();
        form.CQmToolStripMenuItem_Click(); // the station's exchange moves the focus
        form.levEasy();
        form.rndCall();
        const int asked = rig.windowThread.posted();
        {
            const auto lock = form.lockForTests();
            form.textBoxCall.text = "UA9BBBB/P";
            form.ownSending.txCall = form.worked.call;
            form.logRecord.callErr = true;
        }
        form.startRxWorker(&mainForm::cq_Call);
        form.startRxWorker(&mainForm::rx_Call);
        form.startTxWorker();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!closeAndTime(state, form, sounding(player) >= 2 && rig.windowThread.posted() > asked)) break;
    }
    state.SetLabel("goal: under 100 ms");
}

BENCHMARK(BM_ShutdownWithHandOverPending)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
