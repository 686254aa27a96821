// Fills a training history with a month of sample sessions, for the README's picture of the
// history window (scripts/history-screenshot): three contests in turn, the operator copying
// faster and better as the weeks go by, a few characters still taken for others.
//   history_sample <folder>    the store is made as "Хранить историю тренировок" makes it

#include "history/recorder.h"
#include "logbook/log_cells.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <random>

namespace {

// The number also decides the exchange in main(): 8 sends a name and a number, the others a serial
// number alone.
struct Mode {
    int number;
    const char* name;
};

const Mode modes[] = {{2, "CQ - M"}, {3, "R-DX-C"}, {8, "CWT"}};
// Sixteen calls; the draw in main() uses the fixed range 0 to 15, so a change of length must be
// made there too.
const char* const calls[] = {"DL1ABC", "OK2XY", "UA3DPX", "RW9UA", "SP5ZCC", "YL2KL", "ES5TV", "UT5UDX",
                             "HA8EK",  "LZ1BJ", "RA6AX",  "UN7LZ", "EW8OM",  "OH2BH", "UA0ZC", "R7AB"};

// The character the ear takes a sent one for, now and then.
QChar misheard(QChar c) {
    switch (c.unicode()) {
    case '5':
        return QChar('4');
    case 'H':
        return QChar('S');
    case 'B':
        return QChar('D');
    case '6':
        return QChar('1');
    case 'Y':
        return QChar('C');
    default:
        return c;
    }
}

// Draws once for each character, but one without a counterpart in misheard() stays as it is even
// when the draw hits. So "005" can become "004", while "ALEX" always comes through whole. The
// generator is passed by reference, so its sequence runs on from call to call.
QString heard(const QString& sent, double slip, std::mt19937& rnd) {
    QString out = sent;
    for (QChar& c : out)
        if (std::uniform_real_distribution<>(0, 1)(rnd) < slip) c = misheard(c);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: history_sample <folder>\n";
        return 2;
    }
    history::Recorder recorder(QString::fromLocal8Bit(argv[1]),
                               [](const QString& text) { QTextStream(stderr) << text << "\n"; });
    if (!recorder.turnOn()) return 1;
    // A fixed seed, so that repeated runs of the same build draw the same calls, slips and times.
    std::mt19937 rnd(20261201);
    const QDateTime first(QDate(2026, 11, 2), QTime(17, 30), Qt::UTC);
    for (int day = 0; day < 28; ++day) {
        // Skips days 5, 12, 19 and 26, leaving 24 sessions. The contest follows the day number, so
        // a day off uses up its turn.
        if (day % 7 == 5) continue; // a day off each week
        const Mode& m = modes[day % 3];
        // Runs from 0 on day 0 to 1 on day 27. Over that span slip falls from 0.09 to 0.03, the
        // speed rises from 24 to 34 and the contacts go from 18 to 18 + 16 + 3 = 37.
        const double progress = day / 27.0;
        const double slip = 0.09 - 0.06 * progress;
        const int wpm = 24 + int(10 * progress);
        const int qsos = 18 + int(16 * progress) + day % 4;
        QDateTime t = first.addDays(day);
        for (int i = 0; i < qsos; ++i) {
            contest::LoggedContact l;
            score::Contact& c = l.contact;
            const QString call = QString::fromLatin1(calls[std::uniform_int_distribution<>(0, 15)(rnd)]);
            // The time moves on before it is stored, so contacts are strictly in order. Even 37
            // steps of 80 s stay under 50 minutes, well within the same UTC day.
            t = t.addSecs(std::uniform_int_distribution<>(35, 80)(rnd));
            c.number = i + 1;
            c.loggedUtc = t;
            c.callSent = call;
            // Calls slip at half the rate of the exchange.
            c.callCopied = heard(call, slip / 2, rnd);
            c.item1IsNumber = m.number != 8;
            // Serial numbers are padded to three digits: the first contact, i = 0, gets "003".
            c.item1Sent =
                m.number == 8 ? QStringLiteral("ALEX") : QStringLiteral("%1").arg(i + 3, 3, 10, QChar('0'));
            c.item1Copied = heard(c.item1Sent, slip, rnd);
            if (m.number == 8) {
                // Grows by 7 per contact from 100; even i = 36 gives 352, so it keeps three
                // digits.
                c.item2Sent = QStringLiteral("%1").arg(100 + i * 7);
                c.item2Copied = heard(c.item2Sent, slip, rnd);
            }
            c.wpm = wpm + std::uniform_int_distribution<>(-3, 3)(rnd);
            c.enterDelayMs = std::uniform_int_distribution<>(250, 900)(rnd);
            // Built once the contact's fields are filled, because the cells are made from them.
            // The contact's time is in UTC, and the system's time zone is passed along with it.
            l.cells = logbook::logCells(m.number, c, QTimeZone::systemTimeZone());
            l.logIndex = std::size_t(i);
            l.mode = m.number;
            l.modeName = QString::fromLatin1(m.name);
            // Day 12 is a day off, so the higher level first appears on day 13.
            l.level = day < 12 ? QStringLiteral("Любитель") : QStringLiteral("Спортсмен");
            l.rxSpeed = QStringLiteral("Случайная 25 - 35");
            l.txWpm = 30;
            l.txPitchHz = 600;
            l.pitchHz = std::uniform_int_distribution<>(500, 900)(rnd);
            l.strength = std::uniform_int_distribution<>(10922, 32767)(rnd);
            l.myCall = QStringLiteral("RA3XYZ");
            l.myRDA = QStringLiteral("MA07");
            recorder.contactLogged(l);
        }
    }
    // If the recorder is no longer on after the last contact, the exit status is 1.
    return recorder.on() ? 0 : 1;
}
