#include "score/wpx.h"

#include <QStringList>

namespace score {
namespace {

// The designators that say how the station works, not where: they are no prefix.
bool isOperatingMark(const QString& part) {
    static const QStringList marks{"P", "M", "MM", "AM", "A", "E", "J", "QRP", "QRPP", "LH", "R", "B"};
    return marks.contains(part);
}

bool hasDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// The prefix of one part: up to its last digit, or "0" after its first two characters.
QString prefixOf(const QString& part) {
    if (!hasDigit(part)) return part.left(2) + QChar('0');
    qsizetype last = part.size() - 1;
    while (!part[last].isDigit())
        --last;
    return part.left(last + 1);
}

} // namespace

QString wpxPrefix(const QString& rawCall) {
    QStringList parts = rawCall.trimmed().toUpper().split(QChar('/'), Qt::SkipEmptyParts);
    while (parts.size() > 1 && isOperatingMark(parts.last()))
        parts.removeLast();
    if (parts.isEmpty()) return {};
    if (parts.size() == 1) return prefixOf(parts[0]);
    const QString& first = parts[0];
    const QString& second = parts[1];
    // A digit alone: the home call's prefix with its last digit moved to that call area.
    if (second.size() == 1 && second[0].isDigit()) {
        QString p = prefixOf(first);
        if (hasDigit(first)) p[p.size() - 1] = second[0];
        return p;
    }
    // Otherwise the shorter part is the designator of the place (the first of two alike).
    const QString& place = second.size() < first.size() ? second : first;
    return prefixOf(place);
}

} // namespace score
