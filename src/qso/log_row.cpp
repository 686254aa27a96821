#include "qso/log_row.h"

namespace qso {
namespace {
QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}
} // namespace

QString logNumber(int number) {
    return padSerialCopy(QString::number(number));
}

QString logTime(const QTime& time) {
    return twoDigits(time.hour()) + QStringLiteral(" : ") + twoDigits(time.minute());
}

QString padSerialCopy(const QString& copy) {
    QString padded = copy;
    if (padded.size() == 1) padded.prepend(QStringLiteral("00"));
    if (padded.size() == 2) padded.prepend(QStringLiteral("0"));
    return padded;
}

QString copyCell(const QString& copy, const QString& sent) {
    return copy == sent ? QStringLiteral("+") : copy;
}

} // namespace qso
