#include "window/stripe_menu.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace dashwin {

namespace {
constexpr const char* backKey = "dashwinItemBack";
constexpr const char* textKey = "dashwinItemText";
} // namespace

StripeMenu::StripeMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void StripeMenu::setItemBack(QAction* item, const QColor& back) {
    item->setProperty(backKey, back);
}
void StripeMenu::setItemText(QAction* item, const QColor& text) {
    item->setProperty(textKey, text);
}

void StripeMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    const QVariant text = action->property(textKey);
    if (text.isValid()) {
        const QColor c = text.value<QColor>();
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                option->palette.setColor(group, role, c);
    }
}

void StripeMenu::paintEvent(QPaintEvent* e) {
    QMenu::paintEvent(e);
    // The style paints the menu's own background under every item; the striped items get
    // theirs here and are drawn again on top. The item under the pointer keeps its highlight.
    // The menu's 1-pixel border stays: the stripes are painted inside it.
    QPainter p(this);
    const int border = std::max(1, style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this));
    p.setClipRect(rect().adjusted(border, border, -border, -border));
    for (QAction* a : actions()) {
        const QVariant back = a->property(backKey);
        if (!back.isValid() || a->isSeparator() || a == activeAction()) continue;
        const QRect r = actionGeometry(a);
        if (!r.isValid() || !e->rect().intersects(r)) continue;
        p.fillRect(r, back.value<QColor>());
        QStyleOptionMenuItem opt;
        initStyleOption(&opt, a);
        opt.rect = r;
        style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
    }
}

} // namespace dashwin
