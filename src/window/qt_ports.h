#pragma once
// The trainer's surroundings as the Qt window gives them: the window thread is the GUI
// thread and its event queue; the message box is a Qt message box with one OK button.

#include "contest/ports.h"

#include <QPointer>

class QObject;
class QWidget;

namespace dashwin {

class QtWindowThread : public contest::WindowThreadPort {
  public:
    // context: an object living on the GUI thread; calls queued for it are dropped with it.
    explicit QtWindowThread(QObject* context);
    bool isWindowThread() const override;
    void post(std::function<void()> fn) override;

  private:
    QObject* context_;
};

class QtMessageBox : public contest::MessageBoxPort {
  public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const QString& text, const QString& title) override;

  private:
    QPointer<QWidget> parent_;
};

} // namespace dashwin
