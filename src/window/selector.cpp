#include "window/selector.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace dashwin {

namespace {

class FixedRowDelegate : public QStyledItemDelegate {
  public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(height_);
        return s;
    }

  private:
    int height_;
};

} // namespace

Selector::Selector(QWidget* parent, int visibleRows, int itemHeight)
    : QComboBox(parent), visibleRows_(visibleRows) {
    // A plain list that drops below the selector, not a menu laid over it.
    // Narrow selectors keep room for their text: a slim arrow button and little padding.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; padding: 0px 0px 0px 3px; }"
                                 "QComboBox::drop-down { width: 14px; }"));
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    if (itemHeight > 0) setItemDelegate(new FixedRowDelegate(itemHeight, this));
    if (visibleRows > 0) setMaxVisibleItems(visibleRows);
}

void Selector::showPopup() {
    // The list is set in the selector's own face, size and colour.
    QAbstractItemView* list = view();
    list->setFont(font());
    QPalette p = list->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, palette().color(group, QPalette::ButtonText));
    list->setPalette(p);
    QComboBox::showPopup();
    if (visibleRows_ > 0 && count() > 0) {
        // Exactly that many entries, none of them cut: the list's frame and the popup's own
        // margins around whole rows.
        QWidget* popup = list->window();
        const int rows = std::min(visibleRows_, count());
        const int chrome = popup->height() - list->viewport()->height();
        if (popup != window()) popup->resize(popup->width(), chrome + rows * list->sizeHintForRow(0));
    }
    // The chosen entry is in view in the list's final height.
    list->scrollTo(list->model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                   QAbstractItemView::PositionAtCenter);
}

} // namespace dashwin
