/*
 * Formats the number, time and copy cells that _endQSO puts into a log row.
 */
#include "qso/log_row.h"

#include "contest/main_form.h"

namespace qso {
namespace {
QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}
} // namespace

QString logNumber(int number) {
    return mainForm::threeDigitForm(QString::number(number));
}

QString logTime(const QTime& time) {
    return twoDigits(time.hour()) + QStringLiteral(" : ") + twoDigits(time.minute());
}

// _endQSO turns an empty copy into "NIL" beforehand, so a missed item shows that.
QString copyCell(const QString& copy, const QString& sent) {
    return copy == sent ? QStringLiteral("+") : copy;
}

} // namespace qso
