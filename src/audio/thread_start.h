#pragma once
// Starting the program's threads: the contact's workers, the noise decoder, the closing of the
// sound device. A system short of threads (a process limit, no memory for another stack)
// refuses to start one; the trainer then goes on without what that thread would have done
// (a sound is skipped) instead of ending.

#include <functional>
#include <thread>

namespace audio {

// Runs body on a new thread. When the system cannot start one, body is dropped, one line on
// standard error says so, and the thread returned is empty (not joinable).
std::thread startThread(std::function<void()> body);

// How startThread makes its threads: std::thread, unless a test puts in one that fails as a
// system out of threads does (throwing std::system_error). An empty launcher restores std::thread.
using ThreadLauncher = std::function<std::thread(std::function<void()>)>;
void setThreadLauncher(ThreadLauncher launcher);

} // namespace audio
