#pragma once
// "Пайлап": whether several stations answer each CQ, and how many join on average (the
// activity, 1 to 6), with "Реальные позывные" beside it, in the main window's look. The
// choice lasts until the program ends.

#include "window/look.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace dashwin {

struct PileUpChoice {
    bool on = false;
    int activity = 3;
    bool realCalls = false;
};

class PileUpDialog : public QDialog {
    Q_OBJECT
  public:
    // realCallsFound: the file of real calls is there; without it that choice is greyed out.
    PileUpDialog(QWidget* parent, const Scale& s, const PileUpChoice& now, bool realCallsFound);

    PileUpChoice choice() const;

    // Opens the dialog; the choice made, or nothing when cancelled.
    static std::optional<PileUpChoice> ask(QWidget* parent, const Scale& s, const PileUpChoice& now,
                                           bool realCallsFound);

    QCheckBox* pileUp;
    QSpinBox* activity;
    QCheckBox* realCalls;
    QLabel* realCallsHint;
    QPushButton *ok, *cancel;
};

} // namespace dashwin
