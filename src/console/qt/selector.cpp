#include "console/qt/selector.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStyledItemDelegate>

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

Selector::Selector(QWidget* parent, int dropHeight, int itemHeight)
    : QComboBox(parent), dropHeight_(dropHeight) {
    // A plain list that drops below the selector, not a menu laid over it.
    // Narrow selectors keep room for their text: a slim arrow button and little padding.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; padding: 0px 0px 0px 3px; }"
                                 "QComboBox::drop-down { width: 14px; }"));
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    if (itemHeight > 0) setItemDelegate(new FixedRowDelegate(itemHeight, this));
}

void Selector::showPopup() {
    QComboBox::showPopup();
    if (dropHeight_ <= 0) return;
    QWidget* popup = view()->window();
    if (popup != window()) popup->resize(popup->width(), dropHeight_);
}

} // namespace dashwin
