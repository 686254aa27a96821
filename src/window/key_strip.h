#pragma once
// The key strip at the bottom left: F1, F5, F10, Ctrl+Up and F12, each working on a click and
// on its key from whichever control of the window has the focus. F10 is this key, never the
// way into the menu bar. It shows the key set in force: with "Как в контест-логгере" its
// commands join the strip, and the operator's own speed shows at its end.

#include "contest/key_sets.h"
#include "window/look.h"
#include "window/window_state.h"

#include <map>
#include <optional>

class QAction;
class QLabel;
class QToolButton;
class QWidget;

namespace dashwin {

class KeyStrip {
  public:
    // window: the top-level window whose keys the strip serves.
    KeyStrip(QWidget* window, const Scale& s);

    void wire(const Forward& forward);
    // The keys of the set in force, and the operator's own speed (shown with the loggers' set).
    void show(const contest::KeySet& set, int ownWpm);
    QAction* action(contest::Action a) const { return actions_.at(a); }
    // A command of the set that the strip has no button for (F3, the statistics window): its
    // key follows the set in force too.
    void adopt(contest::Action a, QAction* command);

    QWidget* menuStrip;
    QAction* f1;
    QAction* F5;
    QAction* F10;
    QAction* up;
    QAction* f12ToolStripMenuItem;
    QLabel* ownSpeed;

  private:
    Scale scale_;
    std::map<contest::Action, QAction*> actions_;
    std::map<contest::Action, QToolButton*> buttons_;
    std::optional<contest::KeySet> shown_;
};

} // namespace dashwin
