// Drawing the next station: a random callbook row gives the callsign and, by contest, the
// exchange; a serial number is drawn where the contest has one; and the station gets its own
// speed, pitch, loudness and keying edge; under band conditions, its place in the receiver's
// pass band, its strength over the noise and its fading (contest/band_conditions.cpp).

#include "contest/main_form.h"

#include "contests/contests.h"

#include <cassert>
#include <cmath>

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
    // "Реальные позывные" in the warm-up: a call heard in contests instead of a callbook row.
    if (const QStringList* calls = f.realCallsNow())
        return calls->at(f.draw(0, static_cast<int>(calls->size())));
    assert(f.stringFile > 0);
    // A weak-character drill favours the rows whose calls hold the characters it aims at.
    if (const drills::WeakDraw* weak = f.drill.weakDraw())
        return f.callBook.at(weak->pick(
            static_cast<std::size_t>(f.stringFile),
            [&f](std::size_t row) {
                const QString record = f.callBook.at(row);
                return record.left(record.indexOf(u';'));
            },
            [&f] { return static_cast<double>(f.random()) / 4294967296.0; }));
    return f.callBook.at(static_cast<std::size_t>(f.draw(0, f.stringFile)));
}

// A drawn serial number in its three forms; mtx is held.
void setDrawnNumber(mainForm& f, pileup::Station& s) {
    s.serial = f.rndNum();
    s.item1 = mainForm::threeDigitForm(QString::number(s.serial));
    s.item1Cut = mainForm::num_09(s.item1);
}

// A random row as the station's call and exchange, as the contest m reads its records; mtx is
// held.
void drawExchange(mainForm& f, int m, pileup::Station& s) {
    const contests::Contest* row = contests::byMode(m);
    if (!row) return;
    switch (row->layout) {
    case contests::Layout::Call:
        s.call = drawRecord(f);
        break;
    case contests::Layout::CallOrCallItem1: {
        s.call = QString("");
        s.item1Cut = QString("");
        s.item1 = QString("");
        const Parts parts = splitFirst(drawRecord(f));
        s.call.append(parts.head);
        if (!parts.hasSemicolon) {
            setDrawnNumber(f, s);
            s.item1IsSerial = true;
        } else {
            s.item1 = parts.rest;
            s.item1IsSerial = false;
        }
        return;
    }
    case contests::Layout::CallItem2: {
        s.call = s.item1Cut = s.item1 = s.item2 = QString("");
        const Parts parts = splitFirst(drawRecord(f));
        s.call = parts.head;
        s.item2 = parts.rest;
        break;
    }
    case contests::Layout::CallItem1Item2: {
        s.call = s.item1 = s.item2 = QString("");
        const Parts parts = splitFirst(drawRecord(f));
        s.call = parts.head;
        const Parts name = splitFirst(parts.rest);
        s.item1 = name.head;
        s.item2 = name.rest;
        break;
    }
    }
    // The serial number is drawn after the record.
    if (row->drawsSerial) setDrawnNumber(f, s);
}

// The station's keying: edge, speed, pitch and loudness, in this order; mtx is held.
void drawSending(mainForm& f, pileup::Station& s) {
    s.edgeMs = f.draw(1, 10);
    s.dotMs = f.radioFix ? f.ranges.rxFix : f.draw(f.ranges.rxWPM_Max, f.ranges.rxWPM_Min);
    if (const std::optional<std::int32_t> dot = f.drill.dotMs()) s.dotMs = *dot; // a drill's speed
    s.pitchHz = f.draw(f.ranges.rxFreq_Min, f.ranges.rxFreq_Max);
    s.volume = static_cast<std::int16_t>(f.draw(f.ranges.rxVol_Min, f.ranges.rxVol_Max));
}

} // namespace

void mainForm::rndCall() {
    int m = 0;
    {
        std::lock_guard lock(mtx);
        worked.call = QString();
        ownSending.firstCallSent = ownSending.firstCallSentTo = QString(); // nobody called yet
        emptyField(textBoxCall);
        ownSending.txNum_1_Str_TN = QString("");
        worked.item1 = QString("");
        worked.item1Cut = QString("");
        worked.item1Copied = QString("");
        worked.item2 = QString("");
        worked.item2Copied = QString("");
        ownSending.callConfirmed = QString();
        lblHelp.text = QStringLiteral("F12");
        lblCall.text = QString("");
        m = contestChoice.mode;
        // Nobody can answer from an empty callbook, nor once a timed run is over: no station,
        // and nothing is drawn.
        if (stringFile == 0 || run.over) {
            m = 0;
        } else if (pile.on) {
            // The pile-up's callers are drawn by the pool; nobody is worked until one is called.
            emptyExchangeFields(contestChoice.mode);
            m = 0;
        } else {
            drawSending(*this, worked);
        }
    }
    if (m == 0) {
        notifyView();
        return;
    }
    const contests::Contest* row = contests::byMode(m);
    if (row && row->focusesCallOnDraw) textBoxCall_Focus();
    {
        std::lock_guard lock(mtx);
        emptyExchangeFields(m);
        drawInto(m);
    }
    // Last, after every draw the trainer has always made: how the band brings the station in.
    rndBand();
    {
        std::lock_guard lock(mtx);
        lblCall.text = worked.call.isNull() ? QString("") : worked.call;
    }
    notifyView();
}

void mainForm::drawInto(int m) {
    drawExchange(*this, m, worked);
}

void mainForm::emptyExchangeFields(int m) {
    const contests::Contest* row = contests::byMode(m);
    if (!row) return;
    if (row->emptiesBox3OnDraw) emptyField(textBox3);
    if (row->item1From == contests::Field::Box2) emptyField(textBox2);
}

pileup::Station mainForm::drawCaller() {
    // The fields a contest's draw leaves alone keep what a fresh draw leaves in them.
    pileup::Station s;
    s.call = QString();
    s.serial = worked.serial;
    s.item1IsSerial = worked.item1IsSerial;
    s.item1 = s.item1Cut = s.item2 = QString("");
    drawSending(*this, s);
    drawExchange(*this, contestChoice.mode, s);
    s.onBand = band::StationBand{};
    s.onBand.pitchHz = s.pitchHz;
    if (!bandState.conditions.clean()) {
        s.onBand = band::drawStationBand(bandState.conditions, ownSending.txFreq, s.pitchHz,
                                         [this] { return static_cast<double>(random()) / 4294967296.0; });
        s.pitchHz = static_cast<std::int32_t>(std::lround(s.onBand.pitchHz));
    }
    return s;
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
