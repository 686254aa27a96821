// Closing a contact: the Enter key's dispatch, taking the copies out of the fields, " TU"
// and the log row for a confirmed contact or "NIL " for any other, and the next station.

#include "audio/sound.h"
#include "contest/main_form.h"
#include "contests/contests.h"
#include "qso/exchange.h"
#include "qso/history_record.h"
#include "qso/log_row.h"
#include "qso/sending.h"

#include "score/contact.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

// mtx held: milliseconds from the end of the last tone heard from the station being worked to
// `enter` (-1: nothing of it heard yet).
int enterDelay(const mainForm& f, std::chrono::steady_clock::time_point enter) {
    if (!f.logRecord.stationHeardUntil || f.logRecord.stationHeardOf != f.worked.call) return -1;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(enter - *f.logRecord.stationHeardUntil);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(ms.count(), 0));
}

} // namespace

void mainForm::_Enter(int num_TextBoxs) {
    const auto pressed = std::chrono::steady_clock::now();
    airNoise(false);
    if (num_TextBoxs == 1) {
        bool confirmed = false, fieldEmpty = false;
        {
            std::lock_guard lock(mtx);
            confirmed = logRecord.qsoErr;
            fieldEmpty = textBoxCall.text.isEmpty();
            if (confirmed) logRecord.closingEnterDelayMs = enterDelay(*this, pressed);
        }
        if (confirmed) {
            textBoxCall_Focus();
            end_Enter();
            endQSO();
        } else if (fieldEmpty) {
            if (noteCQ()) CQ();
        } else {
            startTxWorker();
        }
    } else if (num_TextBoxs == 3) {
        {
            std::lock_guard lock(mtx);
            // Closing from the exchange field without a call is never logged.
            if (textBoxCall.text.isEmpty()) logRecord.qsoErr = false;
            logRecord.closingEnterDelayMs = enterDelay(*this, pressed);
        }
        end_Enter();
        endQSO();
    }
}

void mainForm::end_Enter() {
    std::lock_guard lock(mtx);
    const QString empty("");
    if (const contests::Contest* row = contests::byMode(contestChoice.mode)) {
        const auto copyOf = [this](contests::Field from) {
            return from == contests::Field::Box2 ? textBox2.text : textBox3.text;
        };
        if (row->item1From != contests::Field::None) worked.item1Copied = copyOf(row->item1From);
        if (row->item2From != contests::Field::None) worked.item2Copied = copyOf(row->item2From);
        if (row->secondEditable) textBox3.text = empty;
        if (!row->keepsCallField) textBoxCall.text = empty;
    }
    textBoxCall.caret = std::min(textBoxCall.caret, static_cast<int>(textBoxCall.text.size()));
    textBox3.caret = std::min(textBox3.caret, static_cast<int>(textBox3.text.size()));
}

void mainForm::endQSO() {
    airNoise(false);
    bool confirmed = false;
    qso::Voice v;
    int silentTail = 0; // after the closing's last tone: the pile counts from there
    {
        std::lock_guard lock(mtx);
        confirmed = logRecord.qsoErr;
        v = qso::operatorVoice(*this);
    }
    notifyView();
    SoundBld::Sound sound;
    // In a pile-up the callers (tail-enders first) follow the closing's last tone: its closing
    // gaps and blank are left out, as after a CQ.
    sound.dropSilentTail = pileUpOn();
    if (confirmed) {
        qso::sendText(*this, sound, QStringLiteral(" TU"), v);
        silentTail = std::max(sound.silentTail, 0);
        if (closing()) return;
        // The row goes in once " TU" has been sent.
        _endQSO();
        {
            std::lock_guard lock(mtx);
            logRecord.qsoErr = false;
        }
        // The history writes the contact on a thread of its own; the next contact begins once it
        // is in the store (closing does not wait: the exit writes what is still queued).
        while (ports.history && !ports.history->awaitKept(std::chrono::milliseconds(20)))
            if (closing()) return;
    } else {
        qso::sendText(*this, sound, QStringLiteral("NIL "), v);
        silentTail = std::max(sound.silentTail, 0);
        if (closing()) return;
    }
    textBoxCall_Focus();
    // A run whose time is up by the moment the next station would call ends here: nobody is drawn.
    runOverNow(qso::replyDelayMs);
    rndCall();
    {
        // As after a CQ: a reply still on its way for the station just closed confirms nothing
        // for the next one.
        std::lock_guard lock(mtx);
        logRecord.qsoErr = false;
        logRecord.callErr = false;
        logRecord.stationHeardUntil.reset();
        logRecord.closingEnterDelayMs = -1;
    }
    notifyView();
    if (pileUpOn())
        startWorker(machinery.rxThread, [this, confirmed, silentTail] { pileTU(confirmed, silentTail); });
    else
        startRxWorker(&mainForm::rx_Call);
}

namespace {

// mtx held: what the operator sent after the report or the serial number, as the contest's
// fixed exchange and its settings check box make it ("" when nothing).
QString exchangeSent(const mainForm& f) {
    return qso::ownPartTicked(f) ? f.ownSending.txNum_2_Fix : QString("");
}

} // namespace

void mainForm::noteRepeat() {
    if (logRecord.repeatsAskedOf != worked.call) {
        logRecord.repeatsAskedOf = worked.call;
        logRecord.repeatsAsked = 0;
    }
    ++logRecord.repeatsAsked;
}

void mainForm::_endQSO() {
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = qso::logTime(now.time());
    std::unique_lock lock(mtx);
    // The record of the contact, with the copies as the operator left them (nothing copied
    // stays empty here, where the row shows "NIL").
    score::Contact c;
    c.number = ownSending.txNum_1;
    c.loggedUtc = now.toUTC();
    c.callSent = worked.call;
    // The copy of the call is the first one the operator sent to the station: a call put right
    // after the station's "DE" was still a miss. (What reaches the log is always the station's
    // own call: it is logged only after an exactly right call.) Else the call the station
    // confirmed, not whatever was sent last: the operator may have wiped the field and sent
    // something else since, and the contact stands confirmed until the reply to that has come.
    const QString copiedCall = ownSending.firstCallSentTo == worked.call && !worked.call.isNull()
                                   ? ownSending.firstCallSent
                               : ownSending.callConfirmed.isNull() ? ownSending.txCall
                                                                   : ownSending.callConfirmed;
    c.callCopied = copiedCall.isNull() ? QString("") : copiedCall;
    c.item1Sent = worked.item1;
    c.item1IsNumber = worked.item1IsSerial;
    c.item1Copied = score::copyForLog(contestChoice.mode, worked.item1IsSerial, worked.item1Copied);
    c.item2Sent = worked.item2;
    c.item2Copied = worked.item2Copied;
    c.exchangeSent = exchangeSent(*this);
    c.wpm = score::wpmOfDot(worked.dotMs);
    c.snrDb = worked.onBand.snrDb;
    c.enterDelayMs = logRecord.closingEnterDelayMs;
    logRecord.closingEnterDelayMs = -1;
    c.repeats = logRecord.repeatsAskedOf == worked.call ? logRecord.repeatsAsked : 0;
    logRecord.repeatsAsked = 0;
    logRecord.repeatsAskedOf = QString();
    ownSending.firstCallSent = ownSending.firstCallSentTo = QString();
    logRecord.contacts.push_back(c);
    drill.logged(contestChoice.mode, c);

    if (worked.item1Copied.isEmpty()) worked.item1Copied = QStringLiteral("NIL");
    if (worked.item2Copied.isEmpty()) worked.item2Copied = QStringLiteral("NIL");
    // Serial numbers count as copied whether the operator typed the leading zeros or not.
    const contests::Contest* row = contests::byMode(contestChoice.mode);
    if (row && contests::isSerial(row->item1, worked.item1IsSerial))
        worked.item1Copied = threeDigitForm(worked.item1Copied);
    if (row && contests::isZone(row->item1)) worked.item1Copied = score::zoneForm(worked.item1Copied);

    const QString rst = QStringLiteral("599");
    QStringList cells{qso::logNumber(ownSending.txNum_1), time, worked.call};
    const QString cell1 = qso::copyCell(worked.item1Copied, worked.item1);
    const QString cell2 = qso::copyCell(worked.item2Copied, worked.item2);
    if (row)
        for (const contests::Cell cell : row->cells) {
            switch (cell) {
            case contests::Cell::Report:
                cells << rst;
                break;
            case contests::Cell::Item1Sent:
                cells << worked.item1;
                break;
            case contests::Cell::Item1Copy:
                cells << cell1;
                break;
            case contests::Cell::Item2Sent:
                cells << worked.item2;
                break;
            case contests::Cell::Item2Copy:
                cells << cell2;
                break;
            }
        }
    listView.rows.push_back(
        {cells, presentation.colorStr ? contest::colors::stripe : contest::colors::logRowGrey});
    presentation.colorStr = !presentation.colorStr;
    ownSending.txNum_1 += 1;
    listView.scrolledTo = static_cast<int>(listView.rows.size()) - 1;
    if (!ports.history) return;
    const contest::LoggedContact logged = qso::loggedContact(*this, c, cells);
    // The history is told with the lock let go; it keeps the contact in its own transaction.
    lock.unlock();
    ports.history->contactLogged(logged);
}
