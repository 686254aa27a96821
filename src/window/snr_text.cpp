/*
 * Writes a signal-to-noise ratio as signed text with one decimal and the window language's decimal
 * mark, and wraps it for a tooltip.
 */
#include "window/snr_text.h"

#include "window/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace dashwin {

QString snrText(double db) {
    // Rounded before the sign is chosen: -0.04 becomes zero and gets no minus.
    const double tenths = std::round(db * 10.0) / 10.0;
    const QString sign = tenths > 0.0 ? QStringLiteral("+") : tenths < 0.0 ? QStringLiteral("−") : QString();
    return QCoreApplication::translate("Statistics", "%1 дБ")
        .arg(sign + QString::number(std::abs(tenths), 'f', 1)
                        .replace(QChar('.'), QLocale(currentLanguage()).decimalPoint()));
}

QString snrToolTip(std::optional<double> db) {
    if (!db) return QString();
    return QCoreApplication::translate("Statistics", "Сигнал/шум: %1").arg(snrText(*db));
}

} // namespace dashwin
