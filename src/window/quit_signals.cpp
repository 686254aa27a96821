/*
 * Turns an asynchronous signal into an ordinary call on the event loop: the handler writes one
 * byte, the notifier wakes on the other end, and received() runs the callback. The descriptors are
 * file-wide because a handler gets no object pointer, so one instance at a time can use them.
 */
#include "window/quit_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace dashwin {

namespace {

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read on the window thread.
int pipeEnds[2] = {-1, -1};

extern "C" void onQuitSignal(int signal) {
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = write(pipeEnds[0], &number, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
    // Non-blocking, so a full buffer cannot stall the handler and the reading loop ends when the
    // socket is empty.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::received);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Once caught, the signal's default comes back: a second one ends a program that hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int s : quitSignals)
        sigaction(s, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    // Defaults come back before the descriptors close, so no new signal writes to a closed one.
    for (int s : quitSignals)
        std::signal(s, SIG_DFL);
    for (int& fd : pipeEnds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void QuitSignals::received() {
    char numbers[16];
    bool any = false;
    // Signals that arrived together are drained first and give one call.
    while (read(pipeEnds[1], numbers, sizeof numbers) > 0)
        any = true;
    if (any && quit_) quit_();
}

} // namespace dashwin
