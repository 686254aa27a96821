#pragma once
// The about box: a borderless light-blue window with the program's picture, name, release
// dates and version, and a "Закрыть" button that has the focus. Escape closes it as the button does.

#include "window/look.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace dashwin {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    AboutBox(QWidget* parent, const Scale& s);

    // Opens a new box modally and returns when it has been closed.
    static void showModal(QWidget* parent, const Scale& s);

    QLabel* pictureBox1;
    QLabel* label;
    QLabel* lblDate;
    QLabel* label1;
    QLabel* label2;
    QLabel* label3;
    QPushButton* button;

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace dashwin
