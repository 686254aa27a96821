// The key set in force, and the commands of the contest loggers' layout: Insert (his call and
// the exchange), F5 (his call alone), "+" (TU and log), Enter that sends what the contact needs
// next, Alt+W to wipe the fields, PgUp and PgDn for the operator's own sending speed. The
// trainer's own F1, F10, Ctrl+Up and F12 are the same in both sets; its F5 (the callsign field
// with a "?") is in its own set only.

#include "audio/wave_player.h"
#include "contest/main_form.h"
#include "contests/contests.h"

#include <algorithm>
#include <cmath>

using contest::Focus;

void mainForm::chooseKeySet(const contest::KeySet& set) {
    {
        std::lock_guard lock(mtx);
        keySet = set;
    }
    notifyView();
}

// With a call typed: the call and the operator's exchange, as the trainer's Enter in the callsign
// field sends them; in the loggers' layout the exchange goes whether the copy is right or not.
void mainForm::callAndExchange() {
    bool empty;
    {
        std::lock_guard lock(mtx);
        empty = textBoxCall.text.isEmpty();
    }
    airNoise(false);
    if (!empty) startTxWorker();
}

// F5 in the loggers' layout: the call in the callsign field alone, keyed as the trainer keys a
// call; the station answers it as any call sent to it (its exchange, or "DE" and its call).
void mainForm::sendHisCall() {
    bool empty;
    {
        std::lock_guard lock(mtx);
        empty = textBoxCall.text.isEmpty();
    }
    airNoise(false);
    if (!empty) startWorker(machinery.txThread, [this] { tx(false); });
}

void mainForm::tuAndLog() {
    _Enter(3);
}

void mainForm::enterSends() {
    bool callEmpty = true, copied = false;
    {
        std::lock_guard lock(mtx);
        callEmpty = textBoxCall.text.isEmpty();
        // The station's exchange is in once it has given it for the call sent (its reply
        // confirmed the call) and every field the contest copies an item into holds something.
        if (const contests::Contest* row = contests::byMode(contestChoice.mode)) {
            const auto filled = [this](contests::Field from) {
                switch (from) {
                case contests::Field::Box2:
                    return !textBox2.text.isEmpty();
                case contests::Field::Box3:
                    return !textBox3.text.isEmpty();
                default:
                    return true;
                }
            };
            copied = logRecord.qsoErr && filled(row->item1From) && filled(row->item2From);
        }
    }
    switch (contest::enterStep(callEmpty, copied)) {
    case contest::EnterStep::Cq:
        f1_Click();
        break;
    case contest::EnterStep::CallAndExchange:
        callAndExchange();
        break;
    case contest::EnterStep::TuAndLog:
        tuAndLog();
        break;
    }
}

void mainForm::wipeFields() {
    {
        std::lock_guard lock(mtx);
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
        // The fields the station's exchange is copied into; a fixed report stays.
        if (const contests::Contest* row = contests::byMode(contestChoice.mode))
            for (contests::Field from : {row->item1From, row->item2From}) {
                contest::EntryField* field = from == contests::Field::Box2   ? &textBox2
                                             : from == contests::Field::Box3 ? &textBox3
                                                                             : nullptr;
                if (field && !field->readOnly) {
                    field->text = QString("");
                    field->caret = 0;
                }
            }
    }
    textBoxCall_Focus();
    notifyView();
}

void mainForm::setPartialCheck(bool on) {
    {
        std::lock_guard lock(mtx);
        partialCheck = on;
    }
    notifyView();
}

int mainForm::ownWpm() const {
    std::lock_guard lock(mtx);
    return ownSending.txWPM > 0 ? static_cast<int>(std::lround(1200.0 / ownSending.txWPM)) : 0;
}

// The dot of the operator's sending in milliseconds, from 10 to 60 WPM.
void mainForm::ownSpeed(int deltaWpm) {
    {
        std::lock_guard lock(mtx);
        const int wpm = std::clamp(
            static_cast<int>(std::lround(1200.0 / std::max(ownSending.txWPM, 1))) + deltaWpm, 10, 60);
        ownSending.txWPM = static_cast<std::int32_t>(std::lround(1200.0 / wpm));
    }
    notifyView();
}

void mainForm::stopSending() {
    ownSendingStopped = true;
    if (audio::WavePlayer* player = audio::installedWavePlayer()) player->cutOwnSound();
}
