// The contact dialogue: the operator's CQ and keyed call, the check of the call with the
// operator's exchange, the station's replies, and the repeat requests of F5 and F10.
//
// Every operation reads what it is going to send under mtx, lets go of the lock and only
// then sounds or waits. Station operations run on receive workers and turn the noise on
// first; operator operations turn it off first.

#include "audio/sound.h"
#include "contest/main_form.h"
#include "contests/contests.h"
#include "qso/exchange.h"
#include "qso/sending.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using contest::Focus;
using qso::Station;
using qso::Voice;

namespace {

using qso::replyDelayMs;
// After a repeat request the station waits 200 ms.
constexpr int askDelayMs = 200;

// Sends the parts of one exchange on one tone generator with a pause between them. When
// `station` is given, the rest is dropped if that station is gone by the end of a pause.
// Returns false when the form began closing on the way.
bool sendParts(mainForm& f, const QStringList& parts, const Voice& v, const Station* station) {
    SoundBld::Sound sound;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (!f.pause(qso::partPauseMs)) return false;
            if (station && !pileup::soundsAlike(qso::lockedStation(f), *station)) return true;
            if (!station && f.ownSendingStopped) return true; // Esc: the rest is not sent
        }
        if (station)
            qso::sendStation(f, sound, parts[i], *station);
        else
            qso::sendText(f, sound, parts[i], v);
    }
    return !f.closing();
}

// Returns the silent samples the sound closed with (none when dropTail leaves them out).
int sendOnce(const mainForm& f, const QString& text, const Voice& v, bool dropTail = false) {
    SoundBld::Sound sound;
    sound.dropSilentTail = dropTail;
    qso::sendText(f, sound, text, v);
    return std::max(sound.silentTail, 0);
}

void sendStationOnce(mainForm& f, const QString& text, const Station& s) {
    SoundBld::Sound sound;
    qso::sendStation(f, sound, text, s);
}

// Returns the silent samples after the "?".
int keyQuery(mainForm& f) {
    qso::KeyStroke key;
    {
        const contest::TrainerLock lock(f);
        key = qso::operatorKey(f, QChar('?'));
    }
    return qso::keyChar(f, key);
}

} // namespace

void mainForm::CQ() {
    {
        // lbl_File tells the operator what is missing.
        std::lock_guard lock(mtx);
        if (ownZoneUnknown()) return;
    }
    airNoise(false);
    {
        std::lock_guard lock(mtx);
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
    }
    rndCall();
    QString call;
    Voice v;
    {
        std::lock_guard lock(mtx);
        // The station just drawn has not been called: nothing sent or confirmed before counts
        // for it, not even a reply that confirmed the station before it went. A contact reaches
        // the log only after an exactly right call to it.
        logRecord.qsoErr = false;
        logRecord.callErr = false;
        logRecord.stationHeardUntil.reset();
        call = checkBoxCall.checked ? contestChoice.cq + ownStation.myCall : contestChoice.cq;
        v = qso::operatorVoice(*this);
    }
    notifyView();
    // The CQ closes with gaps, and "WSEM " with a blank: the pile's callers count from its last
    // tone, not from the silence after it, which is then left out (it would have passed before
    // the first of them could be placed).
    const bool toPile = pileUpOn();
    // Nothing after the CQ's sound touches the callsign field's text: what the operator types
    // there while the CQ sounds stands as it would once the CQ has ended.
    openCallTyping(true);
    const int silentTail = sendOnce(*this, call, v, toPile);
    openCallTyping(false);
    if (closing()) return;
    // A run whose time is up by the moment the station would answer ends with this CQ: the
    // station drawn for it never calls.
    if (runOverNow(replyDelayMs)) {
        std::lock_guard lock(mtx);
        worked.call = QString();
        lblCall.text = QString("");
    }
    textBoxCall_Focus();
    {
        std::lock_guard lock(mtx);
        textBoxCall.caret = static_cast<int>(textBoxCall.text.size());
    }
    notifyView();
    // With pile-ups on, the pile answers instead of one station.
    if (pileUpOn())
        startWorker(machinery.rxThread, [this, silentTail] { pileCQ(silentTail); });
    else
        startRxWorker(&mainForm::rx_Call);
}

void mainForm::rx_Call() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (!s.present()) return;
    if (!pause(replyDelayMs) || !pileup::soundsAlike(qso::lockedStation(*this), s)) return;
    sendStationOnce(*this, s.call, s);
}

void mainForm::tx(bool exchangeFollows) {
    // The call goes to the station being worked now; the reply is that station's alone.
    const Station called = qso::lockedStation(*this);
    // The field is read anew before every character, so what the operator types meanwhile
    // is sent too, and a field cut short ends the call at its new end. Between characters
    // the key rests two dots, which with the dot that leads every keyed character makes the
    // usual three-dot gap between characters.
    int silentTail = 0; // after the last character keyed
    for (int n = 0;; ++n) {
        if (n > 0) {
            int gap = 0;
            {
                std::lock_guard lock(mtx);
                if (n >= textBoxCall.text.size()) {
                    ownSending.txCall = textBoxCall.text;
                    break;
                }
                gap = 2 * ownSending.txWPM;
            }
            if (!pause(gap)) return;
        }
        qso::KeyStroke key;
        {
            // The character goes out from the same reading of the field as its length.
            std::lock_guard lock(mtx);
            if (n >= textBoxCall.text.size()) {
                ownSending.txCall = textBoxCall.text;
                break;
            }
            key = qso::operatorKey(*this, textBoxCall.text.at(n));
        }
        silentTail = qso::keyChar(*this, key);
        if (ownSendingStopped) {
            // Esc: the station heard the characters keyed whole before it, and nothing more.
            std::lock_guard lock(mtx);
            if (n == 0) return;
            ownSending.txCall = textBoxCall.text.left(n);
            break;
        }
    }
    if (!closing()) check(called, silentTail, exchangeFollows);
}

void mainForm::txSymbol(int n) {
    qso::KeyStroke key;
    {
        std::lock_guard lock(mtx);
        if (n < 0 || n >= textBoxCall.text.size()) return;
        key = qso::operatorKey(*this, textBoxCall.text.at(n));
    }
    qso::keyChar(*this, key);
}

void mainForm::check() {
    check(qso::lockedStation(*this));
}

// The call is right only for the station it was sent to, while that station is still there.
void mainForm::check(const Station& called, int silentTail, bool exchangeFollows) {
    if (!called.present() && pileUpOn()) {
        // Nobody is being worked: the call goes to the pile, and decides who answers.
        QString copy;
        {
            std::lock_guard lock(mtx);
            copy = qso::ownCopy(ownSending.txCall);
        }
        if (!copy.isNull() && pileCall(copy, silentTail))
            check(qso::lockedStation(*this), 0, exchangeFollows);
        return;
    }
    airNoise(false);
    bool right = false, sends = false;
    qso::OperatorExchange exchange;
    Voice v;
    {
        std::lock_guard lock(mtx);
        const bool toCalled =
            called.present() && pileup::soundsAlike(worked, called) && !ownSending.txCall.isNull();
        if (toCalled && ownSending.firstCallSentTo != called.call) {
            // The operator's copy of the call is the first one sent to the station.
            ownSending.firstCallSentTo = qso::ownCopy(called.call);
            ownSending.firstCallSent = qso::ownCopy(ownSending.txCall);
        }
        right = toCalled && ownSending.txCall == called.call;
        logRecord.callErr = right;
        // In the contest loggers' layout the exchange follows the call whether the copy is right
        // or not, as on the air: only the station's answer tells.
        sends = exchangeFollows && !ownSendingStopped &&
                (right || (toCalled && keySet.id() == contest::KeySetId::Logger));
        if (sends) {
            exchange = qso::operatorExchange(*this);
            if (right && !exchange.serialCut.isNull())
                ownSending.txNum_1_Str_TN = qso::ownCopy(exchange.serialCut);
            v = qso::operatorVoice(*this);
        }
    }
    if (sends && (!pause(qso::partPauseMs) || !sendParts(*this, exchange.parts, v, nullptr))) return;
    rx(called);
}

void mainForm::rx() {
    rx(qso::lockedStation(*this));
}

void mainForm::rx(const Station& called) {
    startWorker(machinery.rxThread, [this, called] { cq_Call(called); });
}

void mainForm::cq_Call() {
    cq_Call(qso::lockedStation(*this));
}

// The reply to a call sent to s. A station drawn since the call went out (F1, a mode change, the
// next contact) was never called: the reply then sounds nothing and confirms nothing.
void mainForm::cq_Call(const Station& s) {
    airNoise(true);
    if (!pause(replyDelayMs)) return;
    bool right = false;
    qso::StationExchange exchange;
    {
        std::lock_guard lock(mtx);
        if (!pileup::soundsAlike(worked, s)) return;
        // The confirmation belongs to the station the last call was sent to.
        right = logRecord.callErr && s.present() && ownSending.txCall == s.call;
        logRecord.qsoErr = right;
        // Kept until the next station: a wrong call after it takes the confirmation back, but a
        // closing already under way (its " TU" sounding) logs the contact with this copy.
        if (right) ownSending.callConfirmed = qso::ownCopy(ownSending.txCall);
        if (right) exchange = qso::stationExchange(contestChoice.mode, s);
    }
    if (!right) {
        if (s.present()) sendStationOnce(*this, QStringLiteral("DE ") + s.call, s);
        return;
    }
    // The focus moves on the window thread, and only if the station is still the one that
    // answers: a mode change or a new CQ there meanwhile keeps the focus where it put it.
    // The job may still run on the window thread after closing has let this worker go, so it
    // shares nothing with the worker's stack.
    auto stillThere = std::make_shared<std::atomic<bool>>(exchange.focus == Focus::None);
    if (!*stillThere) {
        invokeOnWindowThread([this, stillThere, s, to = exchange.focus] {
            if (!pileup::soundsAlike(qso::lockedStation(*this), s)) return;
            stillThere->store(true);
            if (to == Focus::Box2)
                textBox2_Focus();
            else
                textBox3_Focus();
        });
    }
    if (*stillThere) sendParts(*this, exchange.parts, qso::voiceOf(s), &s);
}

void mainForm::_F5() {
    airNoise(false);
    bool fieldEmpty = false, fieldRight = false, toPile = false;
    {
        std::lock_guard lock(mtx);
        // With nobody being worked in a pile-up, F5 repeats the call to the pile.
        toPile = pile.on && worked.call.isNull() && focus == Focus::Call;
        if (!toPile && (worked.call.isNull() || focus == Focus::Box2 || focus == Focus::Box3)) return;
        fieldEmpty = textBoxCall.text.isEmpty();
        fieldRight = textBoxCall.text == worked.call;
        if (!toPile) noteRepeat();
    }
    if (toPile) {
        if (fieldEmpty) {
            pileAgain(keyQuery(*this));
        } else {
            tx();
        }
    } else if (fieldEmpty) {
        // Only the call again, without "DE".
        keyQuery(*this);
        if (!pause(replyDelayMs)) return;
        startRxWorker(&mainForm::rx_Call);
    } else if (!fieldRight) {
        tx();
        if (!pause(replyDelayMs)) return;
    } else {
        tx();
        keyQuery(*this);
    }
    if (!closing()) textBoxCall_Focus();
}

void mainForm::_F10() {
    airNoise(false);
    QString ask;
    void (mainForm::*answer)() = nullptr;
    Voice v;
    bool fieldEmpty = false;
    {
        std::lock_guard lock(mtx);
        if (worked.call.isNull()) return;
        fieldEmpty = textBoxCall.text.isEmpty();
        v = qso::operatorVoice(*this);
        if (!fieldEmpty) {
            switch (focus) {
            case Focus::Call:
                ask = QStringLiteral("CALL?");
                answer = &mainForm::rx_DeCall;
                break;
            case Focus::Box2:
            case Focus::Box3:
                // The item copied in the field: item 1 is repeated by numBox2, item 2 by numBox3.
                if (const contests::Contest* row = contests::byMode(contestChoice.mode)) {
                    const contests::Field field =
                        focus == Focus::Box2 ? contests::Field::Box2 : contests::Field::Box3;
                    const bool first = row->item1From == field, second = row->item2From == field;
                    if (first || second) {
                        ask = QString::fromLatin1(contests::repeatQuery(first ? row->item1 : row->item2));
                        answer = first ? &mainForm::numBox2 : &mainForm::numBox3;
                    }
                }
                break;
            case Focus::None:
                break;
            }
        }
        if (fieldEmpty || answer) noteRepeat();
    }
    if (fieldEmpty) {
        keyQuery(*this);
        answer = &mainForm::rx_DeCall;
    } else if (answer) {
        sendOnce(*this, ask, v);
    } else {
        return;
    }
    if (pause(askDelayMs)) startRxWorker(answer);
}

void mainForm::rx_DeCall() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (s.present()) sendStationOnce(*this, QStringLiteral("DE ") + s.call, s);
}

// A repeated serial number goes out in digits, as the station's data holds it.
void mainForm::numBox2() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (s.present()) sendStationOnce(*this, s.item1, s);
}

void mainForm::numBox3() {
    airNoise(true);
    const Station s = qso::lockedStation(*this);
    if (s.present()) sendStationOnce(*this, s.item2, s);
}
