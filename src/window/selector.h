#pragma once
// A drop-down selector whose list opens below it showing a set number of whole entries (and,
// where asked, a set height for each entry), as the window's tone and speed lists do.

#include <QComboBox>

namespace dashwin {

class Selector : public QComboBox {
    Q_OBJECT
  public:
    // visibleRows: the entries the open list shows, each whole; itemHeight in pixels. 0 leaves
    // the toolkit's own.
    Selector(QWidget* parent, int visibleRows, int itemHeight);

    void showPopup() override;

  private:
    int visibleRows_;
};

} // namespace dashwin
