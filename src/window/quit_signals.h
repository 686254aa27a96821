#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in the terminal) end the trainer the way
// "Выход" does: the noise stops, the workers end, the window closes and the program returns 0.
// The signal handler only writes the signal's number into a socket pair; the window thread
// reads it there and does the closing itself. A second signal of the same kind, should the
// window thread be stuck, ends the process at once.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace dashwin {

class QuitSignals : public QObject {
    Q_OBJECT
  public:
    // quit runs on the window thread, once per signal received.
    explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
    ~QuitSignals() override;

  private:
    void received();

    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace dashwin
