/*
 * A per-thread pointer names the innermost live scope's reception; scopes must end in reverse
 * order, on their own thread, to restore it.
 */
#include "audio/reception.h"

#include <utility>

namespace audio {
namespace {
thread_local const Reception* current = nullptr;
}

ReceivedScope::ReceivedScope(Reception reception) : outer_(current), reception_(std::move(reception)) {
    current = &reception_;
}

ReceivedScope::~ReceivedScope() {
    current = outer_;
}

const Reception* thisThreadReception() {
    return current;
}

} // namespace audio
