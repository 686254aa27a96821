// Receive and transmit workers, the waits of the dialogue, and closing down.
//
// Every worker is kept in workerList so that closing can join it; finished workers are joined
// when the next one starts. The window thread never waits for a running worker. A worker the
// system cannot start is skipped with its sound: the contact goes on from the next key.

#include "audio/noise_player.h"
#include "audio/thread_start.h"
#include "audio/timeline.h"
#include "audio/wave_player.h"
#include "contest/main_form.h"
#include "contest/qrm_scheduler.h"

using namespace contest;

namespace {

// Joins and drops the workers that have finished.
void reapFinished(std::vector<WorkerRef>& workers) {
    std::erase_if(workers, [](const WorkerRef& w) {
        if (!w->done.load()) return false;
        if (w->thread.joinable()) w->thread.join();
        return true;
    });
}

} // namespace

void mainForm::startWorker(WorkerRef& slot, std::function<void()> body) {
    if (closing()) return;
    auto worker = std::make_shared<Worker>();
    {
        std::lock_guard lock(machinery.workerMtx);
        reapFinished(machinery.workerList);
        // Checked again under workerMtx: once closing has begun no worker joins the list.
        if (closing()) return;
        // The worker's sounds and waits count on from the last sound of the thread starting it.
        worker->thread =
            audio::startThread([w = worker, body = std::move(body), timeline = audio::thisThreadTimeline()] {
                audio::adoptTimeline(timeline);
                body();
                w->done.store(true);
            });
        if (!worker->thread.joinable()) return;
        machinery.workerList.push_back(worker);
    }
    std::lock_guard lock(mtx);
    slot = std::move(worker);
}

void mainForm::startRxWorker(void (mainForm::*operation)()) {
    startWorker(machinery.rxThread, [this, operation] { (this->*operation)(); });
}

void mainForm::startTxWorker() {
    startWorker(machinery.txThread, [this] { tx(); });
}

// A wait is heard as long as it is asked for: it counts from the end of this thread's last
// sound, and what follows it is placed on the stream exactly that far on, so the wait ends as
// soon as the next sound can be handed over for that place.
bool mainForm::pause(int ms) {
    const auto until = audio::waitOnTimeline(std::chrono::milliseconds(ms));
    std::unique_lock lock(machinery.waitMtx);
    return !machinery.waitCv.wait_until(lock, until, [this] { return closing(); });
}

void mainForm::shutdown() {
    {
        std::lock_guard lock(machinery.waitMtx);
        machinery.closingFlag.store(true);
    }
    machinery.waitCv.notify_all();
    if (ports.noise) ports.noise->stop();
    if (audio::WavePlayer* player = audio::installedWavePlayer()) player->shutdown();
    std::vector<WorkerRef> workers;
    {
        std::lock_guard lock(machinery.workerMtx);
        workers.swap(machinery.workerList);
    }
    // The interference ends with the player's shutdown: its sounds have returned or return now.
    std::vector<std::unique_ptr<QrmScheduler>> plans;
    {
        std::lock_guard lock(machinery.workerMtx);
        if (bandState.qrm) plans.push_back(std::move(bandState.qrm));
        for (auto& q : bandState.qrmStopped)
            plans.push_back(std::move(q));
        bandState.qrmStopped.clear();
    }
    for (auto& q : plans)
        q->stop();
    plans.clear(); // joins them
    const auto self = std::this_thread::get_id();
    for (const WorkerRef& w : workers) {
        if (!w->thread.joinable()) continue;
        if (w->thread.get_id() == self)
            w->thread.detach(); // closing from inside a worker: it ends on its own
        else
            w->thread.join();
    }
}
