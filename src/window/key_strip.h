#pragma once
// The key strip at the bottom left: F1, F5, F10, Ctrl+Up and F12, each working on a click and
// on its key from whichever control of the window has the focus. F10 is this key, never the
// way into the menu bar.

#include "window/look.h"
#include "window/window_state.h"

class QAction;
class QToolButton;
class QWidget;

namespace dashwin {

class KeyStrip {
  public:
    // window: the top-level window whose keys the strip serves.
    KeyStrip(QWidget* window, const Scale& s);

    void wire(const Forward& forward);

    QWidget* menuStrip;
    QAction* f1;
    QAction* F5;
    QAction* F10;
    QAction* up;
    QAction* f12ToolStripMenuItem;
};

} // namespace dashwin
