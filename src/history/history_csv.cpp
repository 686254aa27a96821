/*
 * Joins sessions to their contacts by session id and flattens the pair into text, repeating the
 * session's values on each of its contact rows. The header comes first, then sessions in the order
 * given and their contacts in the order held. Each list of cells goes through logbook::csvRow, and
 * the finished text is encoded to bytes once at the end.
 */
#include "history/history_csv.h"

#include "logbook/csv_writer.h"
#include "score/contact.h"

namespace history {

namespace {

// Converts before formatting, so a time held in another zone is shifted and not merely relabelled.
// An invalid time gives an empty cell.
QString utc(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QByteArray historyCsv(const std::vector<Session>& sessions,
                      const std::map<long long, std::vector<Contact>>& contacts) {
    // These 24 titles and the 24 cells of the contact row below are matched by position alone, so
    // a column added, dropped or moved in one list needs the same change in the other.
    QString out = logbook::csvRow({QStringLiteral("Session"),     QStringLiteral("Session start UTC"),
                                   QStringLiteral("Mode"),        QStringLiteral("Level"),
                                   QStringLiteral("RX speed"),    QStringLiteral("Own WPM"),
                                   QStringLiteral("Own pitch"),   QStringLiteral("Run minutes"),
                                   QStringLiteral("Conditions"),  QStringLiteral("Num"),
                                   QStringLiteral("Time UTC"),    QStringLiteral("Call sent"),
                                   QStringLiteral("Call copied"), QStringLiteral("Sent 1"),
                                   QStringLiteral("Copied 1"),    QStringLiteral("Sent 2"),
                                   QStringLiteral("Copied 2"),    QStringLiteral("Own exchange"),
                                   QStringLiteral("WPM"),         QStringLiteral("Pitch"),
                                   QStringLiteral("Strength"),    QStringLiteral("Repeats"),
                                   QStringLiteral("Enter ms"),    QStringLiteral("All right")});
    for (const Session& s : sessions) {
        const auto it = contacts.find(s.id);
        // A session with no entry in the map adds no row, so it does not appear in the file at
        // all.
        if (it == contacts.end()) continue;
        for (const Contact& c : it->second) {
            // The scored part of the contact, with what was sent and copied; pitch and strength
            // come from the outer record c.
            const score::Contact& k = c.contact;
            // Blank cells mean "does not apply": Run minutes is blank for an endless session, and
            // Enter ms is blank for a negative delay, while a delay of 0 is printed as 0. The last
            // cell is judged by the session's own mode and is written as 1 or 0.
            out += logbook::csvRow({QString::number(s.id),
                                    utc(s.startedUtc),
                                    s.modeName,
                                    s.level,
                                    s.rxSpeed,
                                    QString::number(s.txWpm),
                                    QString::number(s.txPitchHz),
                                    s.runMinutes ? QString::number(*s.runMinutes) : QString(),
                                    s.conditions,
                                    QString::number(k.number),
                                    utc(k.loggedUtc),
                                    k.callSent,
                                    k.callCopied,
                                    k.item1Sent,
                                    k.item1Copied,
                                    k.item2Sent,
                                    k.item2Copied,
                                    k.exchangeSent,
                                    QString::number(k.wpm),
                                    QString::number(c.pitchHz),
                                    QString::number(c.strength),
                                    QString::number(k.repeats),
                                    k.enterDelayMs >= 0 ? QString::number(k.enterDelayMs) : QString(),
                                    score::allRight(s.mode, k) ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
    return out.toUtf8();
}

} // namespace history
