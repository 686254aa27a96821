/*
 * Records message boxes and player requests instead of carrying them out, so that a test can check
 * what was asked for and in what order. Each recorder guards its list with its own mutex, as
 * requests may come from other threads.
 */
#include "support/fake_ports.h"

namespace testing_support {

void RecordingMessageBox::show(const QString& text, const QString& title) {
    std::lock_guard lock(mtx);
    shown.push_back({text, title});
}

std::vector<RecordingMessageBox::Message> RecordingMessageBox::messages() const {
    std::lock_guard lock(mtx);
    return shown;
}

void RecordingNoisePlayer::setFile(const QString& path) {
    record(QStringLiteral("setFile ") + path);
}
void RecordingNoisePlayer::setLoop(bool loop) {
    record(QStringLiteral("setLoop ") + (loop ? "1" : "0"));
}
void RecordingNoisePlayer::play() {
    record(QStringLiteral("play"));
}
void RecordingNoisePlayer::stop() {
    record(QStringLiteral("stop"));
}

// Returns a copy, which later requests and clear() leave as it is.
QStringList RecordingNoisePlayer::calls() const {
    std::lock_guard lock(mtx);
    return log;
}

void RecordingNoisePlayer::clear() {
    std::lock_guard lock(mtx);
    log.clear();
}

// All four requests go through here, so one list keeps their order.
void RecordingNoisePlayer::record(const QString& call) {
    std::lock_guard lock(mtx);
    log.append(call);
}

} // namespace testing_support
