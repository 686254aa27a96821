#include "window/entry_fields.h"

#include "window/auto_size.h"
#include "window/key_entry.h"
#include "window/snr_text.h"

#include <QApplication>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace dashwin {

namespace {

KeyEntry* makeField(QWidget* parent, const char* name, QRect geometry, int limit) {
    auto* box = new KeyEntry(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setFont(faceFont(Face::Sans, 30, true));
    box->setGeometry(geometry);
    box->setTypingLimit(limit);
    return box;
}

// The part of the window state a field edit writes: what the operator typed and where the
// caret is, at once, so that a transmit worker keys the field as it is now.
void keepInState(mainForm& form, KeyEntry* box, contest::EntryField contest::WindowState::*field) {
    auto write = [&form, box, field] {
        form.editWindowState([&](contest::WindowState& w) {
            (w.*field).text = box->text();
            (w.*field).caret = box->cursorPosition();
        });
    };
    QObject::connect(box, &QLineEdit::textChanged, box, write);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, write);
}

} // namespace

EntryFields::EntryFields(QWidget* parent, const Scale& s) {
    const QFont captionFont = faceFont(Face::Serif, 16.2, true);
    lblNum1 = autoLabel(parent, s, "lblNum1", 525, 504, QStringLiteral("Номер Связи"), captionFont);
    lblNum2 = autoLabel(parent, s, "lblNum2", 816, 504, QStringLiteral("Номер Связи"), captionFont);
    lblHelp = autoLabel(parent, s, "lblHelp", 112, 506, QStringLiteral("F12"), captionFont);
    setTextColor(lblHelp, qcolor(contest::colors::green));
    for (QLabel* l : {lblNum1, lblNum2, lblHelp})
        setBackColor(l, qcolor(windowBack));
    label1 = autoLabel(parent, s, "label1", 51, 539, QStringLiteral("CQ"), faceFont(Face::Serif, 18, true));
    setTextColor(label1, qcolor(contest::colors::red));
    label2 = autoLabel(parent, s, "label2", 53, 575, QStringLiteral("  F1"), captionFont);

    textBoxCall = makeField(parent, "textBoxCall", s.rect(119, 544, 402, 64), 12);
    setTextColor(textBoxCall, qcolor(contest::colors::blue));
    setBackColor(textBoxCall, qcolor(contest::colors::stripe));
    textBoxCall->setLatinKeys(true);
    textBox2 = makeField(parent, "textBox2", s.rect(527, 544, 287, 64), 8);
    textBox3 = makeField(parent, "textBox3", s.rect(820, 544, 296, 64), 8);
    for (KeyEntry* box : {textBox2, textBox3}) {
        box->setLatinKeys(true); // the exchange is Latin letters and digits, as the call is
        setBackColor(box, qcolor(contest::colors::exchangeField));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::TabFocus);
    }

    lblCall =
        autoLabel(parent, s, "lblCall", 123, 617, QStringLiteral("Позывной"), faceFont(Face::Sans, 13.8));
    lblCall->hide();
}

void EntryFields::showField(KeyEntry* box, const contest::EntryField& f) {
    const QSignalBlocker block(box);
    if (box->text() != f.text) box->setText(f.text);
    const int caret = std::clamp(f.caret, 0, static_cast<int>(f.text.size()));
    if (box->cursorPosition() != caret) box->setCursorPosition(caret);
    if (box->isReadOnly() != f.readOnly) {
        box->setReadOnly(f.readOnly);
        // A click on a read-only exchange field leaves the input focus where it is.
        box->setFocusPolicy(f.readOnly ? Qt::TabFocus : Qt::StrongFocus);
    }
    const QColor back = qcolor(f.back);
    if (box->palette().color(QPalette::Base) != back) setBackColor(box, back);
}

void EntryFields::show(const WindowState& st) {
    showField(textBoxCall, st.textBoxCall);
    showField(textBox2, st.textBox2);
    showField(textBox3, st.textBox3);
    // The strength drawn for the station calling or being worked, under band conditions.
    if (const QString tip = snrToolTip(st.stationSnrDb); textBoxCall->toolTip() != tip)
        textBoxCall->setToolTip(tip);
    auto label = [](QLabel* w, const contest::Label& l) {
        setAutoText(w, l.text);
        w->setVisible(l.visible);
    };
    label(lblNum1, st.lblNum1);
    label(lblNum2, st.lblNum2);
    label(lblHelp, st.lblHelp);
    setAutoText(lblCall, st.lblCall.text); // never shown
    // While a menu is open its setting box keeps the keys (and its selection); the focus comes
    // back to the field when the menu closes.
    if (QApplication::activePopupWidget()) return;
    if (KeyEntry* box = field(st.focus); box && !box->hasFocus()) box->setFocus(Qt::OtherFocusReason);
}

void EntryFields::wire(mainForm& form, const Forward& forward) {
    keepInState(form, textBoxCall, &mainForm::textBoxCall);
    keepInState(form, textBox2, &mainForm::textBox2);
    keepInState(form, textBox3, &mainForm::textBox3);

    // Enter in the callsign field and in the second exchange field may sound the operator (a CQ,
    // the closing, a repeat request): it goes to the operator's line. It is always handled.
    auto keys = [forward](void (mainForm::*keyPress)(QChar, bool&), bool enterSounds) {
        return [forward, keyPress, enterSounds](QChar c, bool& handled) {
            if (enterSounds && c == QChar('\r')) {
                handled = true;
                forward.sounding([keyPress, c](mainForm& f) {
                    bool enterHandled = false;
                    (f.*keyPress)(c, enterHandled);
                });
                return;
            }
            forward.now([&](mainForm& f) { (f.*keyPress)(c, handled); });
        };
    };
    textBoxCall->setKeyHandler(keys(&mainForm::textBoxCall_KeyPress, true));
    textBox2->setKeyHandler(keys(&mainForm::textBox2_KeyPress, false));
    textBox3->setKeyHandler(keys(&mainForm::textBox3_KeyPress, true));

    // A paste is many characters typed at once; it brings in what typing would, never a blank.
    mainForm* f = &form;
    textBoxCall->setPasteTest([f](QChar c) { return c != QChar(8) && !f->callFieldDiscards(c); });
    auto exchangeChar = [f](QChar c) { return c != QChar(8) && !f->char_valid(0, 38, c); };
    textBox2->setPasteTest(exchangeChar);
    textBox3->setPasteTest(exchangeChar);

    QObject::connect(textBoxCall, &KeyEntry::clicked, textBoxCall,
                     [forward] { forward([](mainForm& m) { m.textBoxCall_MouseClick(); }); });
    QObject::connect(textBox2, &KeyEntry::clicked, textBox2,
                     [forward] { forward([](mainForm& m) { m.textBox2_MouseClick(); }); });
    QObject::connect(textBox3, &KeyEntry::clicked, textBox3,
                     [forward] { forward([](mainForm& m) { m.textBox3_MouseClick(); }); });
}

contest::Focus EntryFields::focusOf(const QWidget* w) const {
    if (w == textBoxCall) return contest::Focus::Call;
    if (w == textBox2) return contest::Focus::Box2;
    if (w == textBox3) return contest::Focus::Box3;
    return contest::Focus::None;
}

KeyEntry* EntryFields::field(contest::Focus f) const {
    switch (f) {
    case contest::Focus::Call:
        return textBoxCall;
    case contest::Focus::Box2:
        return textBox2;
    case contest::Focus::Box3:
        return textBox3;
    case contest::Focus::None:
        break;
    }
    return nullptr;
}

} // namespace dashwin
