#pragma once
// Every window of the trainer, each opened as the operator opens it, for the tests that read the
// texts or the layout of all of them (the language and layout tests). A new window is one row of
// everyWindow(). A window with a loop of its own (a dialog, a message box) is looked at while it
// is open and then closed as Esc closes it; the others are closed once looked at.

#include "window_rig.h"

#include <QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace window_tests {

// What a test does with one open window (its texts read, its layout checked, the language switched).
using Look = std::function<void(QWidget*)>;

struct WindowOpener {
    const char* name;
    std::function<void(WindowRig&, const Look&)> open;
};

// The main window first, then every dialog, side window and message box.
const std::vector<WindowOpener>& everyWindow();

// Where a control is, for a test's message: its nearest named parent's name and its own.
QString whereOf(const QObject* o);

// Runs act, which opens a window with a loop of its own; while that window (the first modal one
// isIt accepts) is open, hands it to look, then closes it as Esc would. Fails the test when no
// such window opened.
void whileOpen(const std::function<bool(QWidget*)>& isIt, const std::function<void()>& act, const Look& look);

} // namespace window_tests
