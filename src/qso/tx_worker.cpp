// The transmit worker keys the copied callsign (tx). It lives in its own unit so that programs
// which never send (the core's own tests, tools) link without the dialogue.

#include "contest/main_form.h"

void mainForm::startTxWorker() {
    startWorker(txThread, [this] { tx(); });
}
