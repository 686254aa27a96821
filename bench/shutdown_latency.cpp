// Closing the window while the station is sending and the operator's call is being keyed: how
// long shutdown takes to end every sound and wait and to join the workers (goal: under 100 ms).

#include "contest/main_form.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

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
            std::lock_guard lock(form.mtx);
            form.textBoxCall.text = "UA9BBBB/P";
        }
        form.startTxWorker();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int sounding = 0;
        for (const support::RecordedPlay& play : player.plays())
            sounding += play.finished ? 0 : 1;
        if (sounding < 2) {
            state.SkipWithError("the station and the operator should both be sounding");
            break;
        }

        const auto start = std::chrono::steady_clock::now();
        form.shutdown();
        const auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (!form.workerList.empty()) state.SkipWithError("workers left");
    }
}

BENCHMARK(BM_ShutdownWhileSounding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
