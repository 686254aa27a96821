#pragma once
// The operator's line: the worker that sounds the operator's commands one at a time (window
// thread only, but the timeline, which the line's worker keeps under lineMtx).

#include "audio/timeline.h"
#include "contest/worker.h"

#include <mutex>
#include <optional>

namespace contest {

struct OperatorLine {
    bool operatorLineBusy = false;
    bool callTypingOpen = false;
    WorkerRef operatorThread;
    std::mutex lineMtx;
    std::optional<audio::Timeline> operatorTimeline;
};

} // namespace contest
