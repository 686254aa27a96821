#include "window/snr_text.h"

#include <cmath>

namespace dashwin {

QString snrText(double db) {
    const double tenths = std::round(db * 10.0) / 10.0;
    const QString sign = tenths > 0.0 ? QStringLiteral("+") : tenths < 0.0 ? QStringLiteral("−") : QString();
    return sign + QString::number(std::abs(tenths), 'f', 1).replace(QChar('.'), QChar(',')) +
           QStringLiteral(" дБ");
}

QString snrToolTip(std::optional<double> db) {
    if (!db) return QString();
    return QStringLiteral("Сигнал/шум: ") + snrText(*db);
}

} // namespace dashwin
