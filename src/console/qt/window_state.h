#pragma once
// A copy of mainForm's window state, taken under its lock, so that the widgets can be set
// from it without holding the lock (setting a widget may run other code on this thread).

#include "contest/main_form.h"

#include <functional>

namespace dashwin {

struct WindowState : contest::WindowState {
    static WindowState read(const mainForm& form);
};

// Runs an operation of the trainer on behalf of a widget event, then lets the widgets
// follow whatever it changed.
using Forward = std::function<void(const std::function<void(mainForm&)>&)>;

} // namespace dashwin
