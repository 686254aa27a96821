/*
 * Gives the log list its captions and each contact's row, both chosen by the same mode number. A
 * change to one switch needs the matching change in the other, since a cell finds its caption by
 * position alone. Rows may be shorter than the seven captions, so a caller that needs full rows
 * must pad them.
 */
#include "logbook/log_cells.h"

#include <QDateTime>

namespace logbook {
namespace {
QString copyCell(const QString& copy, const QString& sent) {
    // Tested before the comparison, so an empty copy reads "NIL" even when the sent text is empty
    // as well.
    if (copy.isEmpty()) return QStringLiteral("NIL");
    return copy == sent ? QStringLiteral("+") : copy;
}
} // namespace

QStringList logColumns(int mode) {
    const QStringList first{QStringLiteral("Num"), QStringLiteral("Time"), QStringLiteral("Call")};
    switch (mode) {
    case 1:
        return first + QStringList{"RST", "RST", "", ""};
    case 2:
    case 3:
    case 4:
        return first + QStringList{"RST", "Num", "UBN", ""};
    case 5:
        return first + QStringList{"Num", "UBN", "QTH", "UBN"};
    case 6:
        return first + QStringList{"Num", "UBN", "LOC", "UBN"};
    case 7:
        return first + QStringList{"RST", "LOC", "UBN", ""};
    case 8:
        return first + QStringList{QStringLiteral("Nаме"), "UBN", "Pref", "UBN"};
    default:
        return first + QStringList{"", "", "", ""};
    }
}

QStringList logCells(int mode, const score::Contact& c, const QTimeZone& local) {
    // The stored moment is converted to the given zone first; only then is the time of day taken,
    // so the row can fall on another date than in UTC.
    const QTime t = c.loggedUtc.toTimeZone(local).time();
    // Number 7 becomes "007"; a number of four digits is kept whole.
    QStringList cells{QString::number(c.number).rightJustified(3, QChar('0')),
                      t.toString(QStringLiteral("HH")) + QStringLiteral(" : ") +
                          t.toString(QStringLiteral("mm")),
                      c.callSent};
    const QString item1 = copyCell(c.item1Copied, c.item1Sent), item2 = copyCell(c.item2Copied, c.item2Sent);
    switch (mode) {
    case 1:
        cells << "599"
              << "599";
        break;
    case 2:
    case 3:
    case 4:
        cells << "599" << c.item1Sent << item1;
        break;
    case 5:
    case 6:
    case 8:
        cells << c.item1Sent << item1 << c.item2Sent << item2;
        break;
    // Mode 7 compares item 2 only, in line with hasItem1 being false for it.
    case 7:
        cells << "599" << c.item2Sent << item2;
        break;
    // An unlisted mode keeps just number, time and call.
    default:
        break;
    }
    return cells;
}

} // namespace logbook
