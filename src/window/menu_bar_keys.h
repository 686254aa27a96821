#pragma once
// The menu bar and the keyboard: Alt shows which title is highlighted, and a menu opened with
// the mouse gives the keys back to the focused field on one Escape (the toolkit would leave
// the bar holding the keyboard, so that the next keys the operator types were lost).

class QMenuBar;

namespace dashwin {

// Attaches both to the bar (and to the bar beside it that holds "?"): the look of its
// highlighted title and the way back from a menu.
void dressMenuBar(QMenuBar* bar);

} // namespace dashwin
