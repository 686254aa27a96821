/*
 * Copies only the contest::WindowState part of the form, under its mutex.
 */
#include "console/qt/window_state.h"

namespace dashwin {

WindowState WindowState::read(const mainForm& f) {
    std::lock_guard lock(f.mtx);
    WindowState s;
    static_cast<contest::WindowState&>(s) = f;
    return s;
}

} // namespace dashwin
