// The eight contests: each starts afresh (empty log, serial number 1, no station) and sets the
// exchange fields, their captions, the log's columns and the operator's fixed exchange.

#include "contest/main_form.h"

using namespace contest;

namespace {

struct ModeLook {
    const char16_t* title;      // lbl_R
    const char16_t* caption1;   // lblNum1
    const char16_t* caption2;   // lblNum2
    bool reportFixed;           // textBox2 holds "599", read-only; otherwise empty and editable
    bool secondEditable;        // textBox3
    bool fileShown;             // lbl_File
    const char16_t* columns[4]; // columnHeader4 .. columnHeader7
};

// Indexed by mode - 1. "Nаме" is a Latin N with Cyrillic а, м, е, as the log has always shown it.
const ModeLook looks[8] = {
    {u"Разминка", u"RST", u"", true, false, true, {u"RST", u"RST", u"", u""}},
    {u"CQ - M", u"RST", u"Номер Связи", true, true, false, {u"RST", u"Num", u"UBN", u""}},
    {u"R-DX-C", u"RST", u"Номер Связи/Область", true, true, false, {u"RST", u"Num", u"UBN", u""}},
    {u"RDA-C", u"RST", u"Номер Связи / RDA", true, true, true, {u"RST", u"Num", u"UBN", u""}},
    {u"RAEM", u"Номер Связи", u"Координаты", false, true, false, {u"Num", u"UBN", u"QTH", u"UBN"}},
    {u"Кубок РФ", u"Номер Связи", u"QTH-Loc (4 знака)", false, true, false, {u"Num", u"UBN", u"LOC", u"UBN"}},
    {u"EurAsia HF", u"RST", u"QTH-Loc (6 знаков)", true, true, false, {u"RST", u"LOC", u"UBN", u""}},
    {u"CWT", u"Имя", u"Номер или Префикс", false, true, false, {u"Nаме", u"UBN", u"Pref", u"UBN"}},
};

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The first n characters of a setting, or "" while the setting is unset.
QString fixedPart(const QString& setting, qsizetype n = -1) {
    if (setting.isNull()) return QString("");
    return n < 0 ? setting : setting.left(n);
}

void applyModeLook(mainForm& f, int m) {
    const ModeLook& look = looks[m - 1];
    f.mode = m;
    f.lbl_R.text = text(look.title);
    f.lblNum1.text = text(look.caption1);
    f.lblNum2.text = text(look.caption2);
    f.textBox2 = {look.reportFixed ? QString("599") : QString(""), look.reportFixed, f.textBox2.back, 0};
    f.textBox3 = {QString(""), !look.secondEditable, f.textBox3.back, 0};
    f.lbl_File.visible = look.fileShown;
    f.columnHeader4 = text(look.columns[0]);
    f.columnHeader5 = text(look.columns[1]);
    f.columnHeader6 = text(look.columns[2]);
    f.columnHeader7 = text(look.columns[3]);
}

} // namespace

void mainForm::modes(int m) {
    if (m < 1 || m > 8) return;
    {
        std::lock_guard lock(mtx);
        qsoErr = false;
        rxCall = QString();
        clearPile(); // a new contest, a new pile
        txNum_1 = 1;
        listView.rows.clear();
        listView.scrolledTo = -1;
        contacts.clear();
        ++logNumber;
        runLengthMs = 0;
        runStartUtc = QDateTime();
        runOver = false;
        textBox2.text = QString("");
        textBox2.caret = 0;
        textBox3.text = QString("");
        textBox3.caret = 0;
        txNum_2_Fix = QString("");
        textBox2.readOnly = true;
        textBox3.readOnly = true;
    }
    if (m == 2 || m == 3) loadFile(m == 2 ? QStringLiteral("Data/All") : QStringLiteral("Data/rdxc"));
    {
        std::lock_guard lock(mtx);
        switch (m) {
        case 2:
        case 4:
            cq = QStringLiteral("TEST ");
            if (m == 4) txNum_2_Fix = fixedPart(myRDA);
            break;
        case 3:
            cq = QStringLiteral("TEST ");
            txNum_2_Fix = fixedPart(myRDA, 2);
            break;
        case 5:
            txNum_2_Fix = fixedPart(myQTH);
            break;
        case 6:
            txNum_2_Fix = fixedPart(myLoc, 4);
            break;
        case 7:
            txNum_2_Fix = fixedPart(myLoc);
            break;
        default:
            break;
        }
        applyModeLook(*this, m);
    }
    textBoxCall_Focus();
    {
        std::lock_guard lock(mtx);
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
    }
    notifyView();
}
