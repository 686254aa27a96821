/*
 * Turns a LogFile into Cabrillo text, or into a refusal when the mode has no Cabrillo name or the
 * operator's data are incomplete. The refusals come first, so the header and QSO lines are built
 * only for a mode that has a row in the contests table. Each contact becomes a list of columns:
 * the fixed ones, the sent exchange, the logged call, the received exchange; line() then pads and
 * joins them. Which exchange fields a mode has, and how wide they are, comes from its contests
 * row, so a change there changes the lines written here.
 */
#include "logbook/cabrillo_writer.h"

#include "contests/contests.h"

#include <QCoreApplication>
#include <cmath>
#include <vector>

namespace logbook {
namespace {

// One field of a QSO line, padded to its width (left-aligned but for the frequency).
struct Column {
    QString text;
    int width;
    bool right = false;
};

// The item as copied or sent; the checkers' "0" when there is none.
QString item(const QString& s) {
    // A copy of blanks alone counts as none: written as it is, it would merge with the padding and
    // shift the fields after it.
    const QString t = s.trimmed();
    return t.isEmpty() ? QString::fromLatin1(notCopied) : t;
}

// Pads to at least three digits and cuts nothing: 7 gives "007", 1234 stays "1234".
QString threeDigits(int n) {
    return QString::number(n).rightJustified(3, QChar('0'));
}

// The sent and received exchange fields of a mode (without the calls).
void exchange(const LogFile& f, const score::Contact& c, std::vector<Column>& sent,
              std::vector<Column>& rcvd) {
    const contests::Contest* row = contests::byMode(f.mode);
    if (!row) return;
    const auto text = [&](contests::CabrilloField field) {
        using F = contests::CabrilloField;
        switch (field) {
        case F::Report:
            return QStringLiteral("599");
        case F::OwnSerial:
            return threeDigits(c.number);
        case F::OwnExchange:
            return item(c.exchangeSent);
        // Name and number belong to the whole file and are the same for each contact, while the
        // serial and the sent exchange are taken from the contact.
        case F::OwnName:
            return item(f.cwtName);
        case F::OwnNumber:
            return item(f.cwtNumber);
        case F::Item1Copy:
            return item(c.item1Copied);
        case F::Item2Copy:
            return item(c.item2Copied);
        }
        // The switch has no default, so a compiler can warn of a field left without a case; such a
        // field would come out empty here.
        return QString();
    };
    for (const contests::Cabrillo& x : row->cabrilloSent)
        sent.push_back({text(x.field), x.width});
    for (const contests::Cabrillo& x : row->cabrilloRcvd)
        rcvd.push_back({text(x.field), x.width});
}

} // namespace

// Either of the two fields among the sent ones is enough, and writeCabrillo then asks for both.
bool sendsNameAndNumber(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    if (!row) return false;
    for (const contests::Cabrillo& x : row->cabrilloSent)
        if (x.field == contests::CabrilloField::OwnName || x.field == contests::CabrilloField::OwnNumber)
            return true;
    return false;
}

namespace {

// A blank goes before each column, so a text longer than its width moves the rest to the right but
// stays apart from them. With widths 5 (right) and 2, "7010" and "CW" give "QSO:  7010 CW".
QString line(const std::vector<Column>& columns) {
    QString s = QStringLiteral("QSO:");
    for (const Column& c : columns)
        s += QChar(' ') + (c.right ? c.text.rightJustified(c.width) : c.text.leftJustified(c.width));
    // Only the last column's padding is at the end; the blanks between columns stay.
    while (s.endsWith(QChar(' ')))
        s.chop(1);
    return s;
}

} // namespace

CabrilloResult writeCabrillo(const LogFile& f) {
    const QString contest = cabrilloContest(f.mode);
    if (contest.isEmpty())
        return {
            {},
            QCoreApplication::translate(
                "logbook", "Разминка — не соревнование: журнал Cabrillo пишется только в соревнованиях.")};
    if (f.station.call.trimmed().isEmpty())
        return {{},
                QCoreApplication::translate(
                    "logbook",
                    "Для журнала Cabrillo нужен ваш позывной: введите его в «Установки» › «Позывной».")};

    if (sendsNameAndNumber(f.mode) && (f.cwtName.trimmed().isEmpty() || f.cwtNumber.trimmed().isEmpty()))
        return {{},
                QCoreApplication::translate(
                    "logbook", "Для журнала Cabrillo CWT нужны ваши имя и номер (номер CWops или префикс "
                               "страны), которые вы передаёте в CWT.")};

    const QString call = f.station.call.trimmed().toUpper();
    // One operator on one band, one transmitter at a fixed station, unassisted: the trainer's
    // own way of working. The power is no part of it: HIGH, the category without a limit.
    QStringList lines{
        QStringLiteral("START-OF-LOG: 3.0"),
        QStringLiteral("CONTEST: ") + contest,
        QStringLiteral("CALLSIGN: ") + call,
        QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP"),
        QStringLiteral("CATEGORY-ASSISTED: NON-ASSISTED"),
        QStringLiteral("CATEGORY-BAND: ") + bandOf(f.frequencyKhz).toUpper(),
        QStringLiteral("CATEGORY-MODE: CW"),
        QStringLiteral("CATEGORY-POWER: HIGH"),
        QStringLiteral("CATEGORY-STATION: FIXED"),
        QStringLiteral("CATEGORY-TRANSMITTER: ONE"),
    };
    if (!f.station.locator.isEmpty()) lines << QStringLiteral("GRID-LOCATOR: ") + f.station.locator;
    lines << QStringLiteral("CLAIMED-SCORE: ") + QString::number(f.claimedScore)
          << QStringLiteral("OPERATORS: ") + call << QStringLiteral("CREATED-BY: Dashwell " DASHWELL_VERSION);

    // Whole kHz, halves rounded away from zero: 14025.5 is written as 14026.
    const QString frequency = QString::number(std::lround(f.frequencyKhz));
    for (const score::Contact& c : f.log) {
        // Date and time are both cut from this one UTC value, so they agree for a contact near
        // midnight.
        const QDateTime utc = c.loggedUtc.toUTC();
        std::vector<Column> sent, rcvd;
        exchange(f, c, sent, rcvd);
        std::vector<Column> columns{{frequency, 5, true},
                                    {QStringLiteral("CW"), 2},
                                    {utc.toString(QStringLiteral("yyyy-MM-dd")), 10},
                                    {utc.toString(QStringLiteral("HHmm")), 4},
                                    {call, 13}};
        columns.insert(columns.end(), sent.begin(), sent.end());
        // The call as the log holds it (callCopied is the operator's first try).
        columns.push_back({item(c.callSent), 13});
        columns.insert(columns.end(), rcvd.begin(), rcvd.end());
        lines << line(columns);
    }
    lines << QStringLiteral("END-OF-LOG:");
    // join() puts CR LF only between lines, so the last line gets its own.
    return {(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), {}};
}

} // namespace logbook
