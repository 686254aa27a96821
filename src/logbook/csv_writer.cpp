/*
 * Turns a log into one CSV text: writeCsv lays down the captions, then a list of cells per
 * contact, and csvRow quotes and joins each list. Captions and cells meet only by position, so
 * both lists must keep the same order and length.
 */
#include "logbook/csv_writer.h"

#include "logbook/log_cells.h"

namespace logbook {
namespace {

QString quoted(const QString& s) {
    if (!s.contains(QChar(',')) && !s.contains(QChar('"')) && !s.contains(QChar('\n')) &&
        !s.contains(QChar('\r')))
        return s;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b". The other way
    // round would double the enclosing quotes too.
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QChar('"') + q + QChar('"');
}

} // namespace

QString csvRow(QStringList cells) {
    for (QString& c : cells)
        c = quoted(c);
    return cells.join(QChar(',')) + QStringLiteral("\r\n");
}

QByteArray writeCsv(const LogFile& f) {
    const QStringList extra{
        QStringLiteral("Date UTC"),    QStringLiteral("Time UTC"), QStringLiteral("Call sent"),
        QStringLiteral("Call copied"), QStringLiteral("Sent 1"),   QStringLiteral("Copied 1"),
        QStringLiteral("Sent 2"),      QStringLiteral("Copied 2"), QStringLiteral("Own exchange"),
        QStringLiteral("WPM"),         QStringLiteral("Repeats"),  QStringLiteral("Enter ms")};
    QString out = csvRow(logColumns(f.mode) + extra);
    for (const score::Contact& c : f.log) {
        QStringList cells = logCells(f.mode, c, f.localZone);
        // logCells gives three to seven cells depending on the mode, while logColumns gives seven
        // captions. Without the padding, the UTC date of a mode 1 contact would land in the sixth
        // column.
        while (cells.size() < 7)
            cells << QString();
        const QDateTime utc = c.loggedUtc.toUTC();
        // Same order as the captions in extra. A negative enterDelayMs leaves its cell empty.
        cells << utc.toString(QStringLiteral("yyyy-MM-dd")) << utc.toString(QStringLiteral("HH:mm:ss"))
              << c.callSent << c.callCopied << c.item1Sent << c.item1Copied << c.item2Sent << c.item2Copied
              << c.exchangeSent << QString::number(c.wpm) << QString::number(c.repeats)
              << (c.enterDelayMs >= 0 ? QString::number(c.enterDelayMs) : QString());
        out += csvRow(cells);
    }
    return out.toUtf8();
}

} // namespace logbook
