/*
 * Turns rows of the sessions and contacts tables into Session and Contact values. The column lists
 * and the row readers belong together: a query selects one of the lists, and the reader takes each
 * value by its position. A column added, removed or moved in a list must therefore change in its
 * reader too.
 */
#include "history/store_rows.h"

#include <QSqlQuery>
#include <QStringList>

namespace history::row {

// Always in UTC and of one width, so that sorting or comparing the text in SQL follows time.
QString utcText(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// Text that does not parse gives an invalid time, not an error.
QDateTime utcOf(const QVariant& v) {
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    return t.toUTC();
}

QString sessionColumns() {
    return QStringLiteral("id, started_utc, ended_utc, mode, mode_name, level, rx_speed, tx_wpm, "
                          "tx_pitch_hz, conditions, station, "
                          "run_minutes, pileup, qsos, claimed, verified, accuracy, best_rate, right_wpm");
}

QString contactColumns() {
    return QStringLiteral(
        "session_id, number, logged_utc, log_row, call_sent, call_copied, item1_sent, item1_copied, "
        "item1_is_number, "
        "item2_sent, item2_copied, exchange_sent, wpm, pitch_hz, strength, repeats, enter_delay_ms");
}

// The '' placeholders hold positions 6, 9 and 10, so run_minutes stays at 11 and sessionOf() reads
// both lists.
QString lightSessionColumns() {
    return QStringLiteral(
        "id, started_utc, ended_utc, mode, mode_name, level, '', tx_wpm, tx_pitch_hz, '', '', "
        "run_minutes, pileup, qsos, claimed, verified, accuracy, best_rate, right_wpm");
}

Contact contactOf(const QSqlQuery& q) {
    Contact c;
    score::Contact& k = c.contact;
    k.number = q.value(1).toInt();
    k.loggedUtc = utcOf(q.value(2));
    // Empty cells are kept: "A", tab, tab, "B" gives three cells.
    c.cells = q.value(3).toString().split(QChar('\t'));
    k.callSent = q.value(4).toString();
    k.callCopied = q.value(5).toString();
    k.item1Sent = q.value(6).toString();
    k.item1Copied = q.value(7).toString();
    k.item1IsNumber = q.value(8).toBool();
    k.item2Sent = q.value(9).toString();
    k.item2Copied = q.value(10).toString();
    k.exchangeSent = q.value(11).toString();
    k.wpm = q.value(12).toInt();
    c.pitchHz = q.value(13).toInt();
    c.strength = q.value(14).toInt();
    k.repeats = q.value(15).toInt();
    k.enterDelayMs = q.value(16).toInt();
    return c;
}

Session sessionOf(const QSqlQuery& q) {
    Session s;
    s.id = q.value(0).toLongLong();
    s.startedUtc = utcOf(q.value(1));
    s.endedUtc = utcOf(q.value(2));
    s.mode = q.value(3).toInt();
    s.modeName = q.value(4).toString();
    s.level = q.value(5).toString();
    s.rxSpeed = q.value(6).toString();
    s.txWpm = q.value(7).toInt();
    s.txPitchHz = q.value(8).toInt();
    s.conditions = q.value(9).toString();
    s.station = q.value(10).toString();
    if (!q.value(11).isNull()) s.runMinutes = q.value(11).toDouble();
    if (!q.value(12).isNull()) s.pileup = q.value(12).toString();
    // Filled by position, so the values must follow the order of Summary's fields.
    s.summary = {q.value(13).toInt(),    q.value(14).toLongLong(), q.value(15).toLongLong(),
                 q.value(16).toDouble(), q.value(17).toInt(),      q.value(18).toDouble()};
    return s;
}

// Qt binds a null QString as NULL; QString("") is empty but not null.
QVariant text(const QString& s) {
    return s.isNull() ? QString("") : s;
}

} // namespace history::row
