#include "window/menu_bar_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace dashwin {

namespace {

// The window's style draws a menu-bar title highlighted only while its menu is open; the
// title that Alt or the arrow keys have chosen is drawn the same way.
class HighlightedTitles : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Knows how the operator reached the menu bar: with the mouse or with the keyboard.
class WayBack : public QObject {
  public:
    explicit WayBack(QMenuBar* bar) : QObject(bar), bar_(bar) {
        bar->installEventFilter(this);
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == bar_ && old) before_ = old;
        });
        for (QAction* title : bar->actions())
            if (QMenu* menu = title->menu())
                connect(menu, &QMenu::aboutToHide, this,
                        [this] { QTimer::singleShot(0, bar_, [this] { menuClosed(); }); });
    }

  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && target == bar_) byMouse_ = true;
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Alt) byMouse_ = false;
            escaped_ = key == Qt::Key_Escape;
        }
        return QObject::eventFilter(target, e);
    }

  private:
    // The last menu has closed with the bar still in its keyboard mode (a title highlighted and
    // the keys taken): after a menu opened with the mouse, or one closed by the window itself
    // (Enter in a setting box), the bar lets go and the keys go back to the control that had
    // them; Escape after the keyboard opened the menu leaves the bar in that mode, as it should.
    void menuClosed() {
        if (QApplication::activePopupWidget()) return;
        // (A bar left in its keyboard mode by a menu the window closed shows no title, and only
        // the next Alt would take it out of that mode.)
        if (byMouse_ ? !bar_->activeAction() : escaped_) return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // the bar's own way out
        QApplication::sendEvent(bar_, &escape);
        if (bar_->window()->focusWidget() == bar_ && before_ && before_->window() == bar_->window())
            before_->setFocus(Qt::MenuBarFocusReason);
    }

    QMenuBar* bar_;
    QPointer<QWidget> before_; // the control that had the keys before the bar took them
    bool byMouse_ = false;
    bool escaped_ = false; // the last key pressed was Escape
};

} // namespace

void dressMenuBar(QMenuBar* bar) {
    auto* style = new HighlightedTitles;
    style->setParent(bar);
    bar->setStyle(style);
    new WayBack(bar);
}

} // namespace dashwin
