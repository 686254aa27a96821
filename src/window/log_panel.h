#pragma once
// The bordered panel at the top right: the contest's name, the level, the callbook and the log.

#include "window/look.h"
#include "window/window_state.h"

class QFrame;
class QLabel;
class QWidget;

namespace dashwin {

class LogList;

class LogPanel {
  public:
    LogPanel(QWidget* parent, const Scale& s);

    void show(const WindowState& state);

    QFrame* panel;
    QLabel* lbl_R;
    QLabel* lbl_Lev;
    QLabel* lbl_File;
    LogList* listView;
};

} // namespace dashwin
