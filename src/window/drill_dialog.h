#pragma once
// "Тренировка": which drill, how long, and where its staircase starts; with a drill running, a
// button that stops it.

#include "drills/drill.h"
#include "window/look.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace dashwin {

class DrillDialog : public QDialog {
    Q_OBJECT
  public:
    DrillDialog(QWidget* parent, const Scale& s, bool running);

    drills::Settings settings() const;

    // What the operator chose: a drill to start, the running one to stop, or nothing.
    struct Choice {
        std::optional<drills::Settings> start;
        bool stop = false;
    };
    static Choice ask(QWidget* parent, const Scale& s, bool running);

    QComboBox* kind;
    QSpinBox *length, *startWpm, *startSnr, *fixedWpm;
    QPushButton *start, *stop, *cancel;

    static constexpr int kStopped = 2; // the dialog's result when "Остановить" was pressed
};

} // namespace dashwin
