#pragma once
// The menu bar: "Файл", "Установки" with the level, the four station-setting boxes and the band
// conditions, "Режим" with every contest and callbook, and "?" at the right end.

#include "window/look.h"
#include "window/window_state.h"

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace dashwin {

class KeyEntry;

class Menus {
  public:
    Menus(QWidget* parent, const Scale& s);

    void show(const WindowState& state);
    // beforeModeChange runs before each mode command; false keeps the mode as it is.
    void wire(mainForm& form, const Forward& forward, std::function<void()> exit, std::function<void()> about,
              std::function<bool()> beforeModeChange = {});

    // Greys out the world contests whose data files are missing, with a hint naming the package.
    void showDataFiles(const mainForm& form);

    // The menu item of that name ("россияToolStripMenuItem", ...).
    QAction* item(const QString& name) const;

    QMenuBar* menuStrip1;
    QMenuBar* helpBar; // holds "?" at the right end of menuStrip1
    KeyEntry* toolStripTextBox1;
    KeyEntry* toolStripTextBox2;
    KeyEntry* toolStripTextBox3;
    KeyEntry* toolStripTextBox4;
};

} // namespace dashwin
