/*
 * Places controls at scaled layout positions and sizes them from their text and font. autoLabel()
 * builds a label and leaves its placing to placeAuto(), while the setAutoText() pair measures a
 * control again after its text changes.
 */
#include "window/auto_size.h"

#include <QAbstractButton>
#include <QLabel>

namespace dashwin {

QLabel* autoLabel(QWidget* parent, const Scale& s, const char* name, int x, int y, const QString& text,
                  const QFont& f) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFont(f);
    label->setTextFormat(Qt::PlainText);
    // Comes last, because the size is measured with the font and text format set above.
    placeAuto(label, s, x, y);
    return label;
}

void placeAuto(QWidget* w, const Scale& s, int x, int y) {
    w->setProperty("dashwellAutoSize", true); // sized again when its language changes
    w->move(s.px(x), s.px(y));
    w->adjustSize();
}

void setAutoText(QLabel* label, const QString& text) {
    // An unchanged text costs no new measuring.
    if (label->text() == text) return;
    label->setText(text);
    label->setProperty("dashwellAutoSize", true);
    label->adjustSize();
}

void setAutoText(QAbstractButton* button, const QString& text) {
    if (button->text() == text) return;
    button->setText(text);
    button->setProperty("dashwellAutoSize", true);
    button->adjustSize();
}

} // namespace dashwin
