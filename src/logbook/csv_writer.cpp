#include "logbook/csv_writer.h"

#include "contests/contests.h"
#include "logbook/log_cells.h"

#include <QRegularExpression>

namespace logbook {
namespace {

// A plain number ("-3", "+5", "12.5"): a spreadsheet reads it as the number it is.
bool plainNumber(const QString& s) {
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+([.][0-9]+)?$"));
    return number.match(s).hasMatch();
}

// A spreadsheet takes a cell that starts with one of these for a formula and runs it.
bool formulaLike(const QString& s) {
    // "+" and "-" alone (the log's marks) are no formula: an operator needs something to act on.
    if (s.isEmpty() || plainNumber(s) || s == QLatin1String("+") || s == QLatin1String("-")) return false;
    const QChar c = s.front();
    return c == QChar('=') || c == QChar('+') || c == QChar('-') || c == QChar('@') || c == QChar('\t') ||
           c == QChar('\r');
}

QString quoted(const QString& s) {
    const bool formula = formulaLike(s);
    if (!formula && !s.contains(QChar(',')) && !s.contains(QChar('"')) && !s.contains(QChar('\n')) &&
        !s.contains(QChar('\r')))
        return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    // The apostrophe makes such a cell text in the spreadsheet, shown without it.
    return QChar('"') + (formula ? QStringLiteral("'") : QString()) + q + QChar('"');
}

} // namespace

QString csvRow(QStringList cells) {
    for (QString& c : cells)
        c = quoted(c);
    return cells.join(QChar(',')) + QStringLiteral("\r\n");
}

QStringList csvColumns(int mode) {
    // The log list's columns by what they hold: the station's item, then the mark of its copy.
    QStringList list{QStringLiteral("Num"), QStringLiteral("Time"), QStringLiteral("Call")};
    if (const contests::Contest* row = contests::byMode(mode))
        for (const char* name : row->csvColumns)
            list << QString::fromLatin1(name);
    return list + QStringList{QStringLiteral("Date UTC"),     QStringLiteral("Time UTC"),
                              QStringLiteral("Call sent"),    QStringLiteral("Call copied"),
                              QStringLiteral("Sent 1"),       QStringLiteral("Copied 1"),
                              QStringLiteral("Sent 2"),       QStringLiteral("Copied 2"),
                              QStringLiteral("Own exchange"), QStringLiteral("WPM"),
                              QStringLiteral("Repeats"),      QStringLiteral("Enter ms")};
}

QByteArray writeCsv(const LogFile& f) {
    QString out = csvRow(csvColumns(f.mode));
    for (const score::Contact& c : f.log) {
        QStringList cells = logCells(f.mode, c, f.localZone);
        const QDateTime utc = c.loggedUtc.toUTC();
        cells << utc.toString(QStringLiteral("yyyy-MM-dd")) << utc.toString(QStringLiteral("HH:mm:ss"))
              << c.callSent << c.callCopied << c.item1Sent << c.item1Copied << c.item2Sent << c.item2Copied
              << c.exchangeSent << QString::number(c.wpm) << QString::number(c.repeats)
              << (c.enterDelayMs >= 0 ? QString::number(c.enterDelayMs) : QString());
        out += csvRow(cells);
    }
    return out.toUtf8();
}

} // namespace logbook
