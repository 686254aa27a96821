#pragma once
// The texts of one log row: the contact number, the time of day, and the cells that show
// whether the operator copied an exchange item right.

#include <QString>
#include <QTime>

namespace qso {

// 1 → "001", 42 → "042", 1000 → "1000".
QString logNumber(int number);
// 9:05 → "09 : 05".
QString logTime(const QTime& time);
// "+" when the copy equals what was sent, otherwise the copy itself.
QString copyCell(const QString& copy, const QString& sent);

} // namespace qso
