// The operator's own station: callsign, coordinates, locator and RDA district, each typed into
// its box in the "Установки" menu and confirmed with Enter. A confirmed value is heard in Morse
// at the operator's own sending and becomes the caption of its check box; ticking the box puts
// the value into the operator's transmissions.
//
// What the window does around these handlers:
// - it writes the box's text, as shown (upper case), into toolStripTextBox1..4 as it is typed,
//   and enters a typed character only when the key handler leaves the handled flag clear;
// - it closes the menu after Enter in a setting box;
// - it shows the check boxes as the state says. A rejected value unticks its box here and runs
//   the box's change operation itself when the box was ticked, so the window must run the
//   change operations only for the operator's own clicks, never for a change the state made.

#include "audio/sound.h"
#include "contest/main_form.h"
#include "contests/contests.h"

using namespace contest;

namespace {

constexpr char16_t enter = 13;

// One setting with its box, its check box and what it accepts.
struct Setting {
    QString mainForm::*box;
    QString contest::OwnStation::*value;
    CheckBox mainForm::*check;
    void (mainForm::*changed)();
    const char16_t* unsetCaption;
    qsizetype minLength;
    qsizetype maxLength; // -1: the box's own length limit is the only upper bound
    qsizetype boxLength; // what the box holds
};

const Setting callSetting{&mainForm::toolStripTextBox1,
                          &contest::OwnStation::myCall,
                          &mainForm::checkBoxCall,
                          &mainForm::checkBoxCall_CheckedChanged,
                          DASHWELL_TEXT("mainForm", "Позывной"),
                          1,
                          -1,
                          10};
const Setting qthSetting{&mainForm::toolStripTextBox2,
                         &contest::OwnStation::myQTH,
                         &mainForm::checkBoxQTH,
                         &mainForm::checkBoxQTH_CheckedChanged,
                         DASHWELL_TEXT("mainForm", "Координаты"),
                         6,
                         8,
                         8};
const Setting locSetting{&mainForm::toolStripTextBox3,
                         &contest::OwnStation::myLoc,
                         &mainForm::checkBoxLoc,
                         &mainForm::checkBoxLoc_CheckedChanged,
                         DASHWELL_TEXT("mainForm", "QTH - Локатор"),
                         6,
                         -1,
                         6};
const Setting rdaSetting{&mainForm::toolStripTextBox4,
                         &contest::OwnStation::myRDA,
                         &mainForm::checkBoxRDA,
                         &mainForm::checkBoxRDA_CheckedChanged,
                         u"RDA",
                         4,
                         -1,
                         5};

bool accepts(const Setting& s, const QString& text) {
    return text.size() >= s.minLength && (s.maxLength < 0 || text.size() <= s.maxLength);
}

const Setting* settingOf(int box) {
    static const Setting* const all[] = {&callSetting, &qthSetting, &locSetting, &rdaSetting};
    return box >= 1 && box <= 4 ? all[box - 1] : nullptr;
}

// Whether every character is one the boxes let in as typed (backspace edits, it is never in a
// value), and as the box shows it, in upper case.
bool boxCharacters(const mainForm& f, const QString& text) {
    for (QChar c : text)
        if (c == QChar(8) || c != c.toUpper() || f.char_valid(0, 38, c)) return false;
    return true;
}

void confirm(mainForm& f, const Setting& s) {
    QString text;
    {
        const contest::TrainerLock lock(f);
        text = f.*s.box;
    }
    if (accepts(s, text)) {
        std::int32_t dot, pitch, front;
        std::int16_t volume;
        {
            const contest::TrainerLock lock(f);
            CheckBox& box = f.*s.check;
            box.caption = text;
            box.enabled = true; // ticked or not, as it was
            f.ownStation.*s.value = text;
            if (s.value == &contest::OwnStation::myCall) f.showOwnZone();
            dot = f.ownSending.txWPM;
            pitch = f.ownSending.txFreq;
            volume = f.ownSending.txVol;
            front = f.ownSending.txFront;
        }
        f.notifyView();
        // The operator hears the value; what the operator does meanwhile waits for its end.
        SoundBld::Sound sound;
        sound.SoundGen(text, std::int32_t(text.size()), double(dot), pitch, volume, front);
        return;
    }
    bool wasTicked;
    {
        const contest::TrainerLock lock(f);
        CheckBox& box = f.*s.check;
        box.caption = QString::fromUtf16(s.unsetCaption);
        box.enabled = false;
        wasTicked = box.checked;
        box.checked = false;
    }
    f.notifyView();
    // Unticking runs the box's own change operation, which still sees the old value.
    if (wasTicked) (f.*s.changed)();
    {
        const contest::TrainerLock lock(f);
        f.ownStation.*s.value = QString();
        if (s.value == &contest::OwnStation::myCall) f.showOwnZone();
    }
    f.notifyView();
}

void keyPress(mainForm& f, const Setting& s, QChar keyChar, bool& handled) {
    if (keyChar.unicode() == enter) {
        handled = true;
        confirm(f, s);
        return;
    }
    handled = f.char_valid(0, 38, keyChar);
}

// The fixed exchange follows the box just ticked or unticked; the focus goes back to the
// callsign field without changing its highlight.
void takeFixedExchange(mainForm& f, QString contest::OwnStation::*value) {
    {
        const contest::TrainerLock lock(f);
        f.ownSending.txNum_2_Fix = f.ownStation.*value;
    }
    f.giveFocus(Focus::Call);
}

} // namespace

void mainForm::toolStripTextBox1_KeyPress(QChar keyChar, bool& handled) {
    keyPress(*this, callSetting, keyChar, handled);
}

void mainForm::toolStripTextBox2_KeyPress(QChar keyChar, bool& handled) {
    keyPress(*this, qthSetting, keyChar, handled);
}

void mainForm::toolStripTextBox3_KeyPress(QChar keyChar, bool& handled) {
    keyPress(*this, locSetting, keyChar, handled);
}

void mainForm::toolStripTextBox4_KeyPress(QChar keyChar, bool& handled) {
    keyPress(*this, rdaSetting, keyChar, handled);
}

int mainForm::settingBoxLength(int box) {
    const Setting* s = settingOf(box);
    return s ? int(s->boxLength) : 0;
}

bool mainForm::settingTakes(int box, const QString& text) const {
    const Setting* s = settingOf(box);
    return s && text.size() <= s->boxLength && accepts(*s, text) && boxCharacters(*this, text);
}

bool mainForm::fixedExchangeTakes(const QString& text) const {
    return text.size() <= qthSetting.boxLength && boxCharacters(*this, text);
}

void mainForm::checkBoxCall_CheckedChanged() {
    giveFocus(Focus::Call);
}

void mainForm::checkBoxQTH_CheckedChanged() {
    takeFixedExchange(*this, &contest::OwnStation::myQTH);
}

void mainForm::checkBoxLoc_CheckedChanged() {
    takeFixedExchange(*this, &contest::OwnStation::myLoc);
}

void mainForm::checkBoxRDA_CheckedChanged() {
    takeFixedExchange(*this, &contest::OwnStation::myRDA);
}

void mainForm::restoreSetting(int box, const QString& value, bool ticked) {
    if (box < 1 || box > 4) return;
    QString* const values[] = {&ownStation.myCall, &ownStation.myQTH, &ownStation.myLoc, &ownStation.myRDA};
    QString* const boxes[] = {&toolStripTextBox1, &toolStripTextBox2, &toolStripTextBox3, &toolStripTextBox4};
    contest::CheckBox* const checks[] = {&checkBoxCall, &checkBoxQTH, &checkBoxLoc, &checkBoxRDA};
    std::lock_guard lock(mtx);
    *values[box - 1] = value;
    *boxes[box - 1] = value;
    *checks[box - 1] = {value, ticked, true};
}

void mainForm::restoreLevelCycle(int cycle) {
    std::lock_guard lock(mtx);
    contestChoice.level = cycle;
}

void mainForm::restoreFixedExchange(const QString& text) {
    std::lock_guard lock(mtx);
    ownSending.txNum_2_Fix = text;
}
