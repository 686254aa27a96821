#pragma once
// The real window with test surroundings: a recording WAV player (sounds return at once
// unless asked otherwise), a recording noise player and a fixed seed. Keys are sent to
// whichever widget has the focus, as a keyboard would.

#include "support/fake_ports.h"
#include "support/qt_printers.h"
#include "support/recording_player.h"
#include "window/key_entry.h"
#include "window/main_window.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <Qt>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace window_tests {

// Runs the event loop until pred holds or the time is up; returns whether it holds.
bool waitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

struct WindowRig {
    explicit WindowRig(double timeScale = 0.0, std::uint32_t seed = 7);
    ~WindowRig();

    dashwin::MainWindow& win() const { return *window; }
    mainForm& form() { return window->form(); }
    template <typename T = QWidget> T* widget(const QString& name) const {
        return window->findChild<T*>(name);
    }
    dashwin::KeyEntry* field(const char* name) const;

    // Keys as the keyboard sends them: to the focused widget, shortcuts first.
    QWidget* focused() const;
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString& text);
    // Waits until the operator's own sounds have ended and what the window held meanwhile has
    // gone on: key(), type() and choose() do, as the window did when it waited for the sound.
    void settle();

    // Reads a field of the trainer under its lock.
    template <typename F> auto read(F f) {
        const auto lock = form().lockForTests();
        return f(form());
    }
    QString workedCall() {
        return read([](mainForm& m) { return m.worked.call; });
    }
    // Runs the menu command of that item as a click in its menu would.
    void choose(const QString& item);

    support::RecordingPlayer player;
    support::ScopedPlayer playerInstalled{player};
    testing_support::RecordingNoisePlayer noise;
    std::unique_ptr<dashwin::MainWindow> window;
};

// A test with a data folder of its own (XDG_DATA_HOME), given back as it was afterwards: what
// the history keeps in one test is not there for the next.
class OwnDataFolder : public ::testing::Test {
  protected:
    OwnDataFolder() : before_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", data.path().toUtf8()); }
    ~OwnDataFolder() override { qputenv("XDG_DATA_HOME", before_); }
    QTemporaryDir data;

  private:
    QByteArray before_;
};

} // namespace window_tests
