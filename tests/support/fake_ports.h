#pragma once
// Recording stand-ins for the message box, the noise player and the view.

#include "audio/noise_player.h"
#include "contest/ports.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <vector>

namespace testing_support {

class RecordingMessageBox : public contest::MessageBoxPort {
  public:
    struct Message {
        QString text, title;
    };
    void show(const QString& text, const QString& title) override;
    std::vector<Message> messages() const;

  private:
    mutable std::mutex mtx;
    std::vector<Message> shown;
};

// Keeps every request in order: "setFile <path>", "setLoop 1", "play", "stop".
class RecordingNoisePlayer : public audio::NoisePlayer {
  public:
    void setFile(const QString& path) override;
    void setLoop(bool loop) override;
    void play() override;
    void stop() override;
    QStringList calls() const;
    void clear();

  private:
    void record(const QString& call);
    mutable std::mutex mtx;
    QStringList log;
};

class CountingView : public contest::ViewPort {
  public:
    void windowStateChanged() override { ++count; }
    std::atomic<int> count{0};
};

} // namespace testing_support
