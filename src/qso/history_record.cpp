/*
 * Gathers the settings a contact was worked with into one record beside the contact and its row.
 * _endQSO calls it under mtx, after appending the contact, and passes the record on once the lock
 * is released, so whatever the history needs from the form must be copied here.
 */
#include "qso/history_record.h"

#include "contest/main_form.h"
#include "contests/contests.h"
#include "score/contact.h"

namespace qso {

contest::LoggedContact loggedContact(const mainForm& f, const score::Contact& c, const QStringList& cells) {
    contest::LoggedContact l;
    l.contact = c;
    l.cells = cells;
    // The contact is already appended, so with three in the list its index is 2.
    l.logIndex = f.logRecord.contacts.empty() ? 0 : f.logRecord.contacts.size() - 1;
    l.mode = f.contestChoice.mode;
    // The warm-up and RDA-C name their callbook beside the mode.
    l.modeName = f.lbl_R.text;
    const contests::Contest* row = contests::byMode(f.contestChoice.mode);
    if (row && row->fileShown && !f.lbl_File.text.isEmpty()) l.modeName += QChar(' ') + f.lbl_File.text;
    l.level = f.lbl_Lev.text;
    // The list starts at 15: index 5 is written as 20.
    l.rxSpeed = f.radioFix ? QStringLiteral("Фикс %1").arg(15 + f.comboBoxRx.index)
                           : QStringLiteral("Случайная %1").arg(f.lblRnd.text);
    // txWPM holds a dot length, not a speed, hence the conversion; zero or less is recorded as 0.
    l.txWpm = f.ownSending.txWPM > 0 ? score::wpmOfDot(f.ownSending.txWPM) : 0;
    l.txPitchHz = f.ownSending.txFreq;
    l.pitchHz = f.worked.pitchHz;
    l.strength = f.worked.volume;
    l.conditions = f.bandState.conditions;
    if (f.pile.on) l.pileUpActivity = f.pile.activity;
    l.realCalls = f.realCalls.on;
    l.myCall = f.ownStation.myCall;
    l.myQTH = f.ownStation.myQTH;
    l.myLoc = f.ownStation.myLoc;
    l.myRDA = f.ownStation.myRDA;
    if (f.run.lengthMs > 0) {
        l.runStartUtc = f.run.startUtc;
        l.runLengthMs = f.run.lengthMs;
    }
    return l;
}

} // namespace qso
