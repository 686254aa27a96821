// The operator's line: the commands that sound the operator run here, one after the other, off
// the window thread. The window goes on drawing and answering the menu and its close button
// while the operator's CQ or " TU" sounds; what the operator types or presses meanwhile the
// window holds and hands over once the command has ended, so that it acts exactly when it
// would have acted had the window waited for the sound.
//
// Each command runs on a worker of its own (kept in workerList, so that closing ends and joins
// it like every other worker). The worker carries on the timeline where the previous command
// ended: the line's sounds and waits follow one another on the stream as the window thread's
// did, and the workers a command starts count from its last sound.

#include "contest/main_form.h"

#include <memory>
#include <vector>

namespace {

thread_local bool lineThread = false;

} // namespace

bool mainForm::onOperatorLine() {
    return lineThread;
}

void mainForm::operatorCommand(std::function<void()> command) {
    if (closing()) return;
    opLine.operatorLineBusy = true;
    ownSendingStopped = false; // Esc stopped the command before; this one sends
    std::weak_ptr<void> life = machinery.lifeToken;
    auto body = [this, life, command = std::move(command)] {
        lineThread = true;
        {
            std::lock_guard lock(opLine.lineMtx);
            if (opLine.operatorTimeline) audio::adoptTimeline(*opLine.operatorTimeline);
        }
        command();
        {
            std::lock_guard lock(opLine.lineMtx);
            opLine.operatorTimeline = audio::thisThreadTimeline();
        }
        lineThread = false;
        if (closing() || !ports.windowThread) return;
        ports.windowThread->post([this, life] {
            const auto alive = life.lock();
            if (!alive || closing()) return;
            opLine.operatorLineBusy = false;
            opLine.callTypingOpen = false;
            if (ports.view) ports.view->operatorLineFree();
        });
    };
    contest::WorkerRef before;
    {
        std::lock_guard lock(mtx);
        before = opLine.operatorThread;
    }
    startWorker(opLine.operatorThread, std::move(body));
    // No worker (closing began, or the system could not start one): the command is dropped with
    // its sound, as a worker that cannot start drops its own, and the line is free again.
    std::lock_guard lock(mtx);
    if (opLine.operatorThread == before) opLine.operatorLineBusy = false;
}

void mainForm::openCallTyping(bool open) {
    // A command run on the window thread itself holds the window: nothing is typed meanwhile.
    if (!onOperatorLine() || !ports.windowThread) return;
    std::weak_ptr<void> life = machinery.lifeToken;
    ports.windowThread->post([this, life, open] {
        const auto alive = life.lock();
        if (!alive || closing() || !opLine.operatorLineBusy) return;
        opLine.callTypingOpen = open;
    });
}
