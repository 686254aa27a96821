#pragma once
// A drop-down selector whose list opens below it with a set height (and, where asked, a set
// height for each entry), as the window's tone and speed lists do.

#include <QComboBox>

namespace dashwin {

class Selector : public QComboBox {
    Q_OBJECT
  public:
    // dropHeight, itemHeight in pixels; 0 leaves the toolkit's own.
    Selector(QWidget* parent, int dropHeight, int itemHeight);

    void showPopup() override;

  private:
    int dropHeight_;
};

} // namespace dashwin
