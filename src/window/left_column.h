#pragma once
// The left column: the four station-setting check boxes, the air-noise and tone selectors
// and the receive-speed choice.

#include "window/look.h"
#include "window/window_state.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace dashwin {

class Selector;

class LeftColumn {
  public:
    LeftColumn(QWidget* parent, const Scale& s);

    void show(const WindowState& state);
    void wire(mainForm& form, const Forward& forward);

    QCheckBox* checkBoxCall;
    QCheckBox* checkBoxQTH;
    QCheckBox* checkBoxLoc;
    QCheckBox* checkBoxRDA;
    QLabel* lblNoise;
    Selector* comboBoxNoise;
    QLabel* label3;
    Selector* comboBoxTone;
    QLabel* label4;
    QLabel* label5;
    QLabel* label6;
    QRadioButton* radioRnd;
    QLabel* lblRnd;
    QRadioButton* radioFix;
    Selector* comboBoxRx;
};

} // namespace dashwin
