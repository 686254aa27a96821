/*
 * Builds the log list's captions and rows as text. Both start with the same three columns (number,
 * time, call) and go on with what the mode's contests row lists, so captions and cells line up
 * only as far as that row keeps them in step.
 */
#include "logbook/log_cells.h"

#include "contests/contests.h"

#include <QDateTime>

namespace logbook {
namespace {
QString copyCell(const QString& copy, const QString& sent) {
    // Tested before the comparison, so an empty copy is "NIL" even when the sent item is empty
    // too. With "MO" sent, "MO" gives "+" and "MA" gives "MA".
    if (copy.isEmpty()) return QStringLiteral("NIL");
    return copy == sent ? QStringLiteral("+") : copy;
}
} // namespace

QStringList logColumns(int mode) {
    QStringList columns{QStringLiteral("Num"), QStringLiteral("Time"), QStringLiteral("Call")};
    const contests::Contest* row = contests::byMode(mode);
    // Four captions are added even for a mode without a row, so the list has seven in every case.
    for (int i = 0; i < 4; ++i)
        columns << (row ? contests::text(row->columns[i]) : QString(""));
    return columns;
}

QStringList logCells(int mode, const score::Contact& c, const QTimeZone& local) {
    const QTime t = c.loggedUtc.toTimeZone(local).time();
    QStringList cells{QString::number(c.number).rightJustified(3, QChar('0')),
                      t.toString(QStringLiteral("HH")) + QStringLiteral(" : ") +
                          t.toString(QStringLiteral("mm")),
                      c.callSent};
    const contests::Contest* row = contests::byMode(mode);
    // An unknown mode still gets its number, time and call.
    if (!row) return cells;
    for (const contests::Cell cell : row->cells) {
        switch (cell) {
        case contests::Cell::Report:
            cells << QStringLiteral("599");
            break;
        case contests::Cell::Item1Sent:
            cells << c.item1Sent;
            break;
        case contests::Cell::Item1Copy:
            cells << copyCell(c.item1Copied, c.item1Sent);
            break;
        case contests::Cell::Item2Sent:
            cells << c.item2Sent;
            break;
        case contests::Cell::Item2Copy:
            cells << copyCell(c.item2Copied, c.item2Sent);
            break;
        }
    }
    return cells;
}

} // namespace logbook
