// Drawing the next station: a random callbook row gives the callsign and, by contest, the
// exchange; a serial number is drawn where the contest has one; and the station gets its own
// speed, pitch, loudness and keying edge; under band conditions, its place in the receiver's
// pass band, its strength over the noise and its fading (contest/band_conditions.cpp).

#include "contest/main_form.h"

#include <cassert>

using namespace contest;

namespace {

// The record split at its first ";" (and, for head2, at the second one inside the rest).
struct Parts {
    QString head; // before the first ";", or the whole record
    QString rest; // after the first ";", further ";" included; "" when there is none
    bool hasSemicolon = false;
};

Parts splitFirst(const QString& record) {
    const qsizetype at = record.indexOf(u';');
    if (at < 0) return {record, QString(""), false};
    return {record.left(at), record.mid(at + 1), true};
}

void emptyField(EntryField& field) {
    field.text = QString("");
    field.caret = 0;
}

// The station record of a random row. The callbook is not empty; mtx is held.
QString drawRecord(mainForm& f) {
    assert(f.stringFile > 0);
    return f.callBook.at(static_cast<std::size_t>(f.draw(0, f.stringFile)));
}

// A drawn serial number in its three forms; mtx is held.
void setDrawnNumber(mainForm& f) {
    f.rxNum_1 = f.rndNum();
    f.rxNum_1_Str = mainForm::threeDigitForm(QString::number(f.rxNum_1));
    f.rxNum_1_Str_TN = mainForm::num_09(f.rxNum_1_Str);
}

} // namespace

void mainForm::rndCall() {
    int m = 0;
    {
        std::lock_guard lock(mtx);
        rxCall = QString();
        emptyField(textBoxCall);
        txNum_1_Str_TN = QString("");
        rxNum_1_Str = QString("");
        rxNum_1_Str_TN = QString("");
        rxNum_1_UBN = QString("");
        rxNum_2_Str = QString("");
        rxNum_2_UBN = QString("");
        lblHelp.text = QStringLiteral("F12");
        lblCall.text = QString("");
        m = mode;
        // Nobody can answer from an empty callbook, nor once a timed run is over: no station,
        // and nothing is drawn.
        if (stringFile == 0 || runOver) {
            m = 0;
        } else {
            rxFront = draw(1, 10);
            rxWPM = radioFix ? rxFix : draw(rxWPM_Max, rxWPM_Min);
            rxFreq = draw(rxFreq_Min, rxFreq_Max);
            rxVol = static_cast<std::int16_t>(draw(rxVol_Min, rxVol_Max));
        }
    }
    switch (m) {
    case 0:
        notifyView();
        return;
    case 1:
        textBoxCall_Focus();
        {
            std::lock_guard lock(mtx);
            if (stringFile > 0) rxCall = drawRecord(*this);
        }
        break;
    case 2: {
        std::lock_guard lock(mtx);
        rxCall = drawRecord(*this);
        setDrawnNumber(*this);
        break;
    }
    case 3:
    case 4:
        rdxcNum();
        break;
    case 5:
    case 6:
        gen_Num1_Str2();
        break;
    case 7:
        genRST_Num2_Str();
        break;
    case 8:
        cwtNum();
        break;
    default:
        break;
    }
    // Last, after every draw the trainer has always made: how the band brings the station in.
    rndBand();
    {
        std::lock_guard lock(mtx);
        lblCall.text = rxCall.isNull() ? QString("") : rxCall;
    }
    notifyView();
}

void mainForm::rdxcNum() {
    std::lock_guard lock(mtx);
    emptyField(textBox3);
    rxCall = QString("");
    rxNum_1_Str_TN = QString("");
    rxNum_1_Str = QString("");
    const Parts parts = splitFirst(drawRecord(*this));
    rxCall.append(parts.head);
    if (!parts.hasSemicolon) {
        setDrawnNumber(*this);
        rxNum_1_Num = true;
    } else {
        rxNum_1_Str = parts.rest;
        rxNum_1_Num = false;
    }
}

void mainForm::gen_Num1_Str2() {
    std::lock_guard lock(mtx);
    emptyField(textBox2);
    emptyField(textBox3);
    rxCall = rxNum_1_Str_TN = rxNum_1_Str = rxNum_2_Str = QString("");
    const Parts parts = splitFirst(drawRecord(*this));
    rxCall = parts.head;
    rxNum_2_Str = parts.rest;
    setDrawnNumber(*this);
}

void mainForm::genRST_Num2_Str() {
    std::lock_guard lock(mtx);
    emptyField(textBox3);
    rxCall = rxNum_2_Str = QString("");
    const Parts parts = splitFirst(drawRecord(*this));
    rxCall = parts.head;
    rxNum_2_Str = parts.rest;
}

void mainForm::cwtNum() {
    std::lock_guard lock(mtx);
    emptyField(textBox2);
    emptyField(textBox3);
    rxCall = rxNum_1_Str = rxNum_2_Str = QString("");
    const Parts parts = splitFirst(drawRecord(*this));
    rxCall = parts.head;
    const Parts name = splitFirst(parts.rest);
    rxNum_1_Str = name.head;
    rxNum_2_Str = name.rest;
}

std::int32_t mainForm::rndNum() {
    return draw(1, 2000);
}

QString mainForm::num_09(const QString& text) {
    QString cut;
    cut.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'0')
            cut.append(u'T');
        else if (c == u'9')
            cut.append(u'N');
        else
            cut.append(c);
    }
    return cut;
}

QString mainForm::num_09(std::int32_t number) {
    return num_09(threeDigitForm(QString::number(number)));
}

QString mainForm::threeDigitForm(const QString& digits) {
    QString padded = digits;
    if (padded.size() == 1) padded.prepend(QStringLiteral("00"));
    if (padded.size() == 2) padded.prepend(QStringLiteral("0"));
    return padded;
}
