#pragma once
// The drills in the window: "Режим › Тренировка…" starts or stops one, the drill's level and
// reversals are shown beside the mode caption while it runs, and at its end its result is handed
// on (to the result window).

#include "drills/drill.h"
#include "window/look.h"

#include <QObject>

#include <functional>

class QAction;
class QLabel;
class QWidget;
class mainForm;

namespace dashwin {

class DrillView : public QObject {
    Q_OBJECT
  public:
    // caption: the mode caption the drill's line goes under.
    DrillView(QWidget* window, const Scale& s, mainForm& form, QLabel* caption);

    void wire(QAction* item);
    // After every change of the trainer's state: the line beside the caption, and a drill whose
    // length is over ends.
    void follow();
    // Ends the drill that runs (if any) and hands its result on.
    void stop();

    std::function<void(const drills::Result&)> onResult;
    QLabel* line() const { return line_; }

  private:
    QWidget* window_;
    Scale scale_;
    mainForm& form_;
    QLabel* line_;
    bool stopping_ = false;
};

} // namespace dashwin
