#pragma once
// Controls that size themselves to their text: placed at their layout position, sized by
// their own font, and sized again whenever their text changes.

#include "window/look.h"

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace dashwin {

QLabel* autoLabel(QWidget* parent, const Scale& s, const char* name, int x, int y, const QString& text,
                  const QFont& f);
void placeAuto(QWidget* w, const Scale& s, int x, int y);
void setAutoText(QLabel* label, const QString& text);
void setAutoText(QAbstractButton* button, const QString& text);

} // namespace dashwin
