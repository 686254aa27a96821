/*
 * Starts threads through a replaceable, mutex-guarded launcher and turns a refused start into an
 * empty thread.
 */
#include "audio/thread_start.h"

#include <cstdio>
#include <mutex>
#include <system_error>

namespace audio {
namespace {

std::mutex launcherMtx;
ThreadLauncher& launcherSetting() {
    static ThreadLauncher launcher;
    return launcher;
}

} // namespace

std::thread startThread(std::function<void()> body) {
    // Copied under the lock but called outside it, so a launcher may itself call setThreadLauncher
    // without deadlock.
    ThreadLauncher launcher;
    {
        std::lock_guard lock(launcherMtx);
        launcher = launcherSetting();
    }
    // Exceptions other than std::system_error still reach the caller.
    try {
        return launcher ? launcher(std::move(body)) : std::thread(std::move(body));
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "dashwell: a thread could not be started (%s); going on without it\n", e.what());
        return {};
    }
}

void setThreadLauncher(ThreadLauncher launcher) {
    std::lock_guard lock(launcherMtx);
    launcherSetting() = std::move(launcher);
}

} // namespace audio
