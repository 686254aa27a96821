#pragma once
// A mainForm with test surroundings, built in a temporary working directory that holds a small
// start-up callbook: a window thread (the test's own thread), recording message box and noise
// player, and a counting view.

#include "contest/main_form.h"
#include "support/fake_ports.h"
#include "support/fake_window_thread.h"
#include "support/qt_printers.h"
#include "support/temp_workdir.h"

#include <cstdint>
#include <memory>

namespace testing_support {

struct FormRig {
    TempWorkdir workdir; // first: the form is built inside it
    FakeWindowThread windowThread;
    RecordingMessageBox messageBox;
    RecordingNoisePlayer noise;
    CountingView view;
    std::unique_ptr<mainForm> form;

    // Writes the start-up callbook unless told not to; build() then makes the form.
    explicit FormRig(bool withStartupCallbook = true);
    ~FormRig();
    contest::Ports ports(std::uint32_t seed = 1);
    mainForm& build(std::uint32_t seed = 1);
};

} // namespace testing_support
