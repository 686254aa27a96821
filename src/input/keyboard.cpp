// Keyboard and mouse in the three entry fields. The window hands every typed character to the
// field's key handler and enters it only when the handler leaves the handled flag clear; the
// field itself shows what it receives in upper case and refuses characters beyond its length
// (12 for the callsign, 8 for the exchange fields) while typing.
//
// A click in a read-only exchange field changes nothing: neither the highlight nor the input
// focus moves, so the window must not let such a click take the focus (the exchange fields
// take the focus from a click only through their focus operations, which the handlers below
// run for writable fields).

#include "contest/main_form.h"
#include "pileup/call_field.h"

#include <algorithm>

using namespace contest;

namespace {

constexpr char16_t enter = 13;
constexpr char16_t space = 32;

} // namespace

void mainForm::textBoxCall_KeyPress(QChar keyChar, bool& handled) {
    switch (keyChar.unicode()) {
    case space:
        handled = true;
        _space(1);
        break;
    case enter:
        handled = true;
        _Enter(1);
        break;
    default:
        handled = callFieldDiscards(keyChar);
    }
}

bool mainForm::callFieldDiscards(QChar symb) const {
    // A pile-up's partial call takes "?" besides the characters of a call.
    QString chars;
    {
        std::lock_guard lock(mtx);
        if (pile.on) chars = presentation.validChar.left(38);
    }
    return chars.isNull() ? char_valid(0, 38, symb) : pileup::callFieldDiscards(symb, chars, true);
}

// The exchange fields take only what an exchange can hold: every item any mode sends (numbers,
// regions, districts, coordinates such as "55N37E", locators, names, numbers or prefixes) is
// letters, digits and at most "/", the characters of the callsign field. Anything else
// ("<EOR>" typed into a log field, say) is discarded; the space bar and Enter are theirs.
void mainForm::textBox2_KeyPress(QChar keyChar, bool& handled) {
    switch (keyChar.unicode()) {
    case space:
        handled = true;
        _space(2);
        break;
    case enter:
        handled = true;
        textBox3_Focus(); // also when the second field is read-only
        break;
    default:
        handled = char_valid(0, 38, keyChar);
    }
}

void mainForm::textBox3_KeyPress(QChar keyChar, bool& handled) {
    switch (keyChar.unicode()) {
    case space:
        handled = true;
        _space(3);
        break;
    case enter: {
        handled = true;
        bool empty;
        {
            std::lock_guard lock(mtx);
            empty = textBox3.text.isEmpty();
        }
        // Enter on an empty exchange asks the station to repeat it.
        if (empty)
            _F10();
        else
            _Enter(3);
        break;
    }
    default:
        handled = char_valid(0, 38, keyChar);
    }
}

// True when symb is NOT among validChar[start, stop): the answer is the handled flag itself.
// Only Latin a to z count as their capitals; every other character is compared as it is.
bool mainForm::char_valid(int start, int stop, QChar symb) const {
    char16_t c = symb.unicode();
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    std::lock_guard lock(mtx);
    const int from = std::max(start, 0);
    const int to = std::min(stop, int(presentation.validChar.size()));
    for (int i = from; i < to; ++i)
        if (presentation.validChar[i].unicode() == c) return false;
    return true;
}

// The space bar moves forward to the next field that takes input: callsign, first exchange,
// second exchange, and round again.
void mainForm::_space(int s) {
    bool box2Writable, box3Writable;
    {
        std::lock_guard lock(mtx);
        box2Writable = !textBox2.readOnly;
        box3Writable = !textBox3.readOnly;
    }
    switch (s) {
    case 1:
        if (box2Writable)
            textBox2_Focus();
        else if (box3Writable)
            textBox3_Focus();
        else
            textBoxCall_Focus();
        break;
    case 2:
        if (box3Writable)
            textBox3_Focus();
        else
            textBoxCall_Focus();
        break;
    case 3:
        textBoxCall_Focus();
        break;
    default:
        break;
    }
}

void mainForm::textBoxCall_MouseClick() {
    textBoxCall_Focus();
}

void mainForm::textBox2_MouseClick() {
    bool writable;
    {
        std::lock_guard lock(mtx);
        writable = !textBox2.readOnly;
    }
    if (writable) textBox2_Focus();
}

void mainForm::textBox3_MouseClick() {
    bool writable;
    {
        std::lock_guard lock(mtx);
        writable = !textBox3.readOnly;
    }
    if (writable) textBox3_Focus();
}
