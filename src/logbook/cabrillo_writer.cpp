#include "logbook/cabrillo_writer.h"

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

QString or_dash(const QString& s) {
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString threeDigits(int n) {
    return QString::number(n).rightJustified(3, QChar('0'));
}

// The sent and received exchange fields of a mode (without the calls).
void exchange(int mode, const score::Contact& c, std::vector<Column>& sent, std::vector<Column>& rcvd) {
    const QString rst = QStringLiteral("599");
    switch (mode) {
    case 2:
        sent = {{rst, 3}, {threeDigits(c.number), 6}};
        rcvd = {{rst, 3}, {or_dash(c.item1Copied), 6}};
        break;
    case 3:
    case 4:
        sent = {{rst, 3}, {or_dash(c.exchangeSent), 6}};
        rcvd = {{rst, 3}, {or_dash(c.item1Copied), 6}};
        break;
    case 5:
        sent = {{threeDigits(c.number), 6}, {or_dash(c.exchangeSent), 8}};
        rcvd = {{or_dash(c.item1Copied), 6}, {or_dash(c.item2Copied), 8}};
        break;
    case 6:
        sent = {{threeDigits(c.number), 6}, {or_dash(c.exchangeSent), 6}};
        rcvd = {{or_dash(c.item1Copied), 6}, {or_dash(c.item2Copied), 6}};
        break;
    case 7:
        sent = {{rst, 3}, {or_dash(c.exchangeSent), 6}};
        rcvd = {{rst, 3}, {or_dash(c.item2Copied), 6}};
        break;
    case 8:
        sent = {{or_dash(c.exchangeSent), 10}, {QStringLiteral("-"), 5}};
        rcvd = {{or_dash(c.item1Copied), 10}, {or_dash(c.item2Copied), 5}};
        break;
    default:
        break;
    }
}

QString line(const std::vector<Column>& columns) {
    QString s = QStringLiteral("QSO:");
    for (const Column& c : columns)
        s += QChar(' ') + (c.right ? c.text.rightJustified(c.width) : c.text.leftJustified(c.width));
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
            QStringLiteral("Разминка — не соревнование: журнал Cabrillo пишется только в соревнованиях.")};
    if (f.station.call.trimmed().isEmpty())
        return {{},
                QStringLiteral(
                    "Для журнала Cabrillo нужен ваш позывной: введите его в «Установки» › «Позывной».")};

    QStringList lines{
        QStringLiteral("START-OF-LOG: 3.0"),
        QStringLiteral("CONTEST: ") + contest,
        QStringLiteral("CALLSIGN: ") + f.station.call,
        QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP"),
        QStringLiteral("CATEGORY-BAND: ") + bandOf(f.frequencyKhz).toUpper(),
        QStringLiteral("CATEGORY-MODE: CW"),
        QStringLiteral("CATEGORY-TRANSMITTER: ONE"),
    };
    if (!f.station.locator.isEmpty()) lines << QStringLiteral("GRID-LOCATOR: ") + f.station.locator;
    lines << QStringLiteral("CLAIMED-SCORE: ") + QString::number(f.claimedScore)
          << QStringLiteral("CREATED-BY: Dashwell " DASHWELL_VERSION);

    const QString frequency = QString::number(std::lround(f.frequencyKhz));
    for (const score::Contact& c : f.log) {
        const QDateTime utc = c.loggedUtc.toUTC();
        std::vector<Column> sent, rcvd;
        exchange(f.mode, c, sent, rcvd);
        std::vector<Column> columns{{frequency, 5, true},
                                    {QStringLiteral("CW"), 2},
                                    {utc.toString(QStringLiteral("yyyy-MM-dd")), 10},
                                    {utc.toString(QStringLiteral("HHmm")), 4},
                                    {f.station.call, 13}};
        columns.insert(columns.end(), sent.begin(), sent.end());
        // The call as the log holds it (callCopied is the operator's first try).
        columns.push_back({or_dash(c.callSent), 13});
        columns.insert(columns.end(), rcvd.begin(), rcvd.end());
        lines << line(columns);
    }
    lines << QStringLiteral("END-OF-LOG:");
    return {(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), {}};
}

} // namespace logbook
