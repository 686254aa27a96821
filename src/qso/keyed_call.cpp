// The operator's own key: the choice of it, what the decoder read of the keying, and the call
// keyed by hand.
//
// The call is keyed by the operator, not by the program: the sidetone has already sounded it,
// and the decoder has typed it into the callsign field as it read it. Once the key has rested
// for two word spaces, the transmission is over and the station hears the call the field holds,
// exactly as if the program had keyed it: the same check (a wrong character is a wrong call and
// the station answers "DE …"; a right one is followed by the operator's exchange, which the
// program keys, never the call again), the same reply after the same pause.

#include "contest/main_form.h"
#include "qso/sending.h"

void mainForm::chooseOwnKey(const contest::OwnKeySettings& s) {
    {
        std::lock_guard lock(mtx);
        ownKey.settings = s;
    }
    notifyView();
}

void mainForm::noteKeyed(const keyer::SendingCount& count, double wpm) {
    std::lock_guard lock(mtx);
    ownKey.sent = count;
    ownKey.wpm = wpm;
}

void mainForm::keyedCall() {
    const pileup::Station called = qso::lockedStation(*this);
    {
        std::lock_guard lock(mtx);
        if (textBoxCall.text.isEmpty()) return;
        ownSending.txCall = qso::ownCopy(textBoxCall.text);
    }
    check(called, 0);
}
