// The messages of the contest loggers' layout, each one key: the exchange (F2, ";"), TU (F3), my
// call (F4), "QSO B4" (F6), and the requests for the whole exchange again, "?" (F7) and "AGN"
// (F8). The station answers as a station on the air does: the exchange again to "?" and "AGN"
// once it has given it (its call again before), its exchange to the operator's (or "DE" and its
// call, when the call it heard was not its own), a call to the operator's call; a dupe's "QSO B4"
// and a TU it takes in silence.

#include "audio/sound.h"
#include "contest/main_form.h"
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
    airNoise(false);
    {
        std::lock_guard lock(mtx);
        if (worked.call.isNull()) return;
        noteRepeat();
    }
    sendOperator(*this, {query});
    if (!closing() && pause(qso::replyDelayMs)) startRxWorker(&mainForm::exchangeAgain);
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
