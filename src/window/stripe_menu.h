#pragma once
// A drop-down menu whose items may each have their own background (the stripes) and text
// colour, as the window's menus are painted.

#include <QMenu>

namespace dashwin {

class StripeMenu : public QMenu {
    Q_OBJECT
  public:
    StripeMenu(const QString& title, QWidget* parent);

    static void setItemBack(QAction* item, const QColor& back);
    static void setItemText(QAction* item, const QColor& text);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace dashwin
