/*
 * Builds fixed logs and loads reference bytes for the logbook tests. Both log builders take their
 * times from one helper with a constant date, so repeated runs give identical values. One log is
 * spelled out field by field; the other fills two contacts from a small table, with the mode
 * choosing which columns land in the contact's items. Nothing is shared between calls, so a test
 * may alter its log freely.
 */
#include "logbook_support.h"

#include <QFile>

namespace logbook_test {

QDateTime utc(int h, int m, int s) {
    return QDateTime(QDate(2026, 12, 20), QTime(h, m, s), QTimeZone::utc());
}

logbook::LogFile rdxcFile() {
    logbook::LogFile f;
    f.mode = 3;
    f.station = {QStringLiteral("UA3ABC"), QStringLiteral("KO85UR"), QStringLiteral("MA07"), {}};
    f.claimedScore = 123;
    f.created = utc(12, 34, 56);
    // Three hours ahead of UTC, so the creation time 12:34:56 reads 15:34:56 locally.
    f.localZone = QTimeZone(3 * 3600);
    score::Contact a;
    a.number = 1;
    a.loggedUtc = utc(12, 0, 5);
    a.callSent = a.callCopied = QStringLiteral("UA3TCF");
    a.item1Sent = a.item1Copied = QStringLiteral("NN");
    a.exchangeSent = QStringLiteral("MA");
    a.wpm = 30;
    a.enterDelayMs = 420;
    score::Contact b;
    b.number = 2;
    b.loggedUtc = utc(12, 1, 10);
    b.callSent = b.callCopied = QStringLiteral("DL1ABC");
    b.item1Sent = QStringLiteral("042");
    b.item1Copied = QStringLiteral("043");
    b.item1IsNumber = true;
    b.exchangeSent = QStringLiteral("MA");
    b.wpm = 25;
    b.repeats = 1;
    b.enterDelayMs = 800;
    score::Contact c;
    c.number = 3;
    c.loggedUtc = utc(12, 2, 59);
    c.callSent = QStringLiteral("W1AW");
    c.callCopied = QStringLiteral("W1AV");
    c.item1Sent = QStringLiteral("007");
    c.item1IsNumber = true;
    c.wpm = 34;
    c.repeats = 2;
    f.log = {a, b, c};
    return f;
}

logbook::LogFile modeFile(int mode) {
    logbook::LogFile f;
    f.mode = mode;
    f.station = {QStringLiteral("RA9ABC"), QStringLiteral("MO06AB"), QStringLiteral("SV12"),
                 QStringLiteral("56N60E")};
    f.frequencyKhz = 7012.0;
    f.claimedScore = 4567;
    f.cwtName = QStringLiteral("IVAN");
    f.cwtNumber = QStringLiteral("UA");
    f.created = utc(13, 0, 0);
    f.localZone = QTimeZone(5 * 3600);
    // The first row is copied correctly throughout; the second has an error in each copied column:
    // ABD for ABC, 124 for 1234, VR for VQ.
    const struct {
        const char *call, *copy, *i1, *c1, *i2, *c2, *own;
        bool number;
    } data[] = {
        {"UA3TCF", "UA3TCF", "012", "012", "LO56AA", "LO56AA", "MO06AB", true},
        {"JA1ABC", "JA1ABD", "1234", "124", "PM95VQ", "PM95VR", "", true},
    };
    int n = 1;
    for (const auto& d : data) {
        score::Contact c;
        c.number = n;
        // The first contact falls at 23:59:30 on 20 December, the second at 00:00:30 on the 21st,
        // so the date changes inside the log.
        c.loggedUtc = utc(23, 59, 30).addSecs((n - 1) * 60); // the second after midnight
        c.callSent = QString::fromLatin1(d.call);
        c.callCopied = QString::fromLatin1(d.copy);
        if (mode == 8) {
            c.item1Sent = QStringLiteral("KAREN");
            c.item1Copied = n == 1 ? QStringLiteral("KAREN") : QStringLiteral("KARIN");
            c.item2Sent = c.item2Copied = QStringLiteral("47");
        } else if (mode == 6) {
            c.item1Sent = QString::fromLatin1(d.i1);
            c.item1Copied = QString::fromLatin1(d.c1);
            // Cut to four characters, PM95VQ and PM95VR both become PM95, so in this mode the
            // second contact's item 2 matches and only its call and number differ.
            c.item2Sent = QString::fromLatin1(d.i2).left(4);
            c.item2Copied = QString::fromLatin1(d.c2).left(4);
        } else {
            // Mode 1 ends up with both items empty, mode 7 with item 2 alone.
            if (mode != 7 && mode != 1) {
                c.item1Sent = QString::fromLatin1(d.i1);
                c.item1Copied = QString::fromLatin1(d.c1);
            }
            if (mode == 5) {
                c.item2Sent = n == 1 ? QStringLiteral("56N44E") : QStringLiteral("35N139E");
                c.item2Copied = n == 1 ? QStringLiteral("56N44E") : QStringLiteral("35N138E");
            } else if (mode == 7) {
                c.item2Sent = QString::fromLatin1(d.i2);
                c.item2Copied = QString::fromLatin1(d.c2);
            }
        }
        // Mode 8 puts names in item 1, so the number flag must be off there.
        c.item1IsNumber = d.number && mode != 8;
        c.exchangeSent = QString::fromLatin1(d.own);
        c.wpm = 20 + 5 * n;
        f.log.push_back(c);
        ++n;
    }
    return f;
}

// The path is relative, so tests must run from the directory that holds tests/. A file that can't
// be opened yields an empty array, just as an empty file does. Without text mode, line endings
// arrive byte for byte.
QByteArray golden(const QString& name) {
    QFile f(QStringLiteral("tests/logbook/golden/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace logbook_test
