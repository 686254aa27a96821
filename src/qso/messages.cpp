// The messages of the contest loggers' layout, each one key: the exchange (F2, ";"), TU (F3), my
// call (F4), "QSO B4" (F6), and the requests of one thing again: the whole exchange, "?" (F7)
// and "AGN" (F8), the number alone, "NR?" (F9), the call alone, "CL?" (F11). The station answers
// as a station on the air does: the exchange again to "?" and "AGN", the number to "NR?", once it
// has given them (its call again before), its call to "CL?", its exchange to the operator's (or
// "DE" and its call, when the call it heard was not its own), a call to the operator's call; a
// dupe's "QSO B4" and a TU it takes in silence. Each request counts as a repeat asked.

#include "audio/sound.h"
#include "contest/main_form.h"
#include "contests/contests.h"
#include "qso/exchange.h"
#include "qso/sending.h"

using qso::Station;
using qso::Voice;

namespace {

void sendOperator(mainForm& f, const QStringList& parts) {
    Voice v;
    {
        const contest::TrainerLock lock(f);
        v = qso::operatorVoice(f);
    }
    SoundBld::Sound sound;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0 && (f.ownSendingStopped || !f.pause(qso::partPauseMs))) return;
        qso::sendText(f, sound, parts[i], v);
    }
}

// The request `query` (read under the lock) to the station being worked, counted as a repeat,
// and the station's answer on a receive worker after the usual delay.
template <typename Query> void askStation(mainForm& f, Query query, void (mainForm::*answer)()) {
    f.airNoise(false);
    QString text;
    {
        const contest::TrainerLock lock(f);
        if (f.worked.call.isNull()) return;
        f.noteRepeat();
        text = query(f);
    }
    sendOperator(f, {text});
    if (!f.closing() && f.pause(qso::replyDelayMs)) f.startRxWorker(answer);
}

// What "NR?" asks for: the number, where the contest has one; else the contest's first item the
// operator copies (its own request, "QTH?", "NAME?"); item 0: the report alone.
struct AskedItem {
    const char* query;
    int item;
};

AskedItem askedItem(int mode) {
    const contests::Contest* row = contests::byMode(mode);
    if (!row) return {"NR?", 0};
    const bool has1 = row->item1 != contests::Item::None && row->item1From != contests::Field::None;
    const bool has2 = row->item2 != contests::Item::None && row->item2From != contests::Field::None;
    const auto number = [](contests::Item kind) {
        const char* q = contests::repeatQuery(kind);
        return q && QLatin1String(q) == QLatin1String("NR?");
    };
    if (has1 && number(row->item1)) return {"NR?", 1};
    if (has2 && number(row->item2)) return {"NR?", 2};
    if (has1) return {contests::repeatQuery(row->item1), 1};
    if (has2) return {contests::repeatQuery(row->item2), 2};
    return {"NR?", 0};
}

} // namespace

void mainForm::sendExchange() {
    airNoise(false);
    qso::OperatorExchange exchange;
    {
        std::lock_guard lock(mtx);
        exchange = qso::operatorExchange(*this);
    }
    sendOperator(*this, exchange.parts);
    if (closing()) return;
    // The station answers the exchange as it answers a call with one.
    rx(qso::lockedStation(*this));
}

void mainForm::sendTu() {
    airNoise(false);
    sendOperator(*this, {QStringLiteral(" TU")});
}

void mainForm::sendMyCall() {
    airNoise(false);
    QString call;
    bool calls = false;
    {
        std::lock_guard lock(mtx);
        call = ownStation.myCall;
        // A station still waiting for its contact calls again.
        calls = !worked.call.isNull() && !logRecord.qsoErr;
    }
    if (call.isEmpty()) return;
    sendOperator(*this, {call});
    if (!closing() && calls && pause(qso::replyDelayMs)) startRxWorker(&mainForm::rx_Call);
}

void mainForm::sendQsoB4() {
    airNoise(false);
    sendOperator(*this, {QStringLiteral("QSO B4")});
}

void mainForm::askAgain(const QString& query) {
    askStation(
        *this, [&query](const mainForm&) { return query; }, &mainForm::exchangeAgain);
}

void mainForm::askNumber() {
    askStation(
        *this, [](const mainForm& f) { return QString::fromLatin1(askedItem(f.contestChoice.mode).query); },
        &mainForm::itemAgain);
}

void mainForm::askCl() {
    askStation(
        *this, [](const mainForm&) { return QStringLiteral("CL?"); }, &mainForm::callAgain);
}

// "CL?": the call, whatever the contact has come to.
void mainForm::callAgain() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (!s.present()) return;
    SoundBld::Sound sound;
    qso::sendStation(*this, sound, s.call, s);
}

// "NR?": the item alone, in digits as a repeated number goes (the report where the contest has
// no item); its call again while it has given no exchange.
void mainForm::itemAgain() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (!s.present()) return;
    QString answer;
    {
        std::lock_guard lock(mtx);
        const bool given = logRecord.qsoErr && ownSending.txCall == s.call;
        const int item = askedItem(contestChoice.mode).item;
        answer = !given ? s.call : item == 1 ? s.item1 : item == 2 ? s.item2 : QStringLiteral("5NN");
    }
    SoundBld::Sound sound;
    qso::sendStation(*this, sound, answer, s);
}

void mainForm::exchangeAgain() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (!s.present()) return;
    bool given = false;
    qso::StationExchange exchange;
    {
        std::lock_guard lock(mtx);
        given = logRecord.qsoErr && ownSending.txCall == s.call;
        if (given) exchange = qso::stationExchange(contestChoice.mode, s);
    }
    SoundBld::Sound sound;
    if (!given) {
        qso::sendStation(*this, sound, s.call, s);
        return;
    }
    for (qsizetype i = 0; i < exchange.parts.size(); ++i) {
        if (i > 0) {
            if (!pause(qso::partPauseMs) || !pileup::soundsAlike(qso::lockedStation(*this), s)) return;
        }
        qso::sendStation(*this, sound, exchange.parts[i], s);
    }
}
