#pragma once
// "Тур": the length of a timed run, 10, 30 or 60 minutes or one of the operator's own (minutes,
// tenths allowed), in the main window's look.

#include "window/look.h"

#include <QDialog>

#include <optional>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace dashwin {

class RunDialog : public QDialog {
    Q_OBJECT
  public:
    RunDialog(QWidget* parent, const Scale& s);

    // The chosen length in minutes.
    double minutes() const;

    // Opens the dialog; the length chosen, or nothing when cancelled.
    static std::optional<double> ask(QWidget* parent, const Scale& s);

    QRadioButton *ten, *thirty, *sixty, *own;
    QDoubleSpinBox* ownLength;
    QPushButton *start, *cancel;

  protected:
    // The own length has the keys, its text selected: typing a length and Enter starts a run
    // of it; Enter alone starts the choice shown.
    void showEvent(QShowEvent* e) override;

  private:
    double ownShown_ = 15.0; // the own length as the box shows it
};

} // namespace dashwin
