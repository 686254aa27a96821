// Choosing a contest: each starts afresh (empty log, serial number 1, no station) and sets the
// exchange fields, their captions, the log's columns and the operator's fixed exchange, as the
// contest's row has them.

#include "contest/main_form.h"

#include "contests/contests.h"

using namespace contest;

namespace {

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The first n characters of a setting, or "" while the setting is unset.
QString fixedPart(const QString& setting, qsizetype n = -1) {
    if (setting.isNull()) return QString("");
    return n < 0 ? setting : setting.left(n);
}

const QString& ownSetting(const mainForm& f, contests::Setting s) {
    switch (s) {
    case contests::Setting::District:
        return f.ownStation.myRDA;
    case contests::Setting::Coordinates:
        return f.ownStation.myQTH;
    case contests::Setting::Call:
        return f.ownStation.myCall;
    case contests::Setting::Locator:
        break;
    }
    return f.ownStation.myLoc;
}

void applyModeLook(mainForm& f, const contests::Contest& look) {
    f.contestChoice.mode = look.mode;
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
    const contests::Contest* row = contests::byMode(m);
    if (!row) return;
    {
        std::lock_guard lock(mtx);
        logRecord.qsoErr = false;
        worked.call = QString();
        pile.clear(); // a new contest, a new pile
        ownSending.txNum_1 = 1;
        listView.rows.clear();
        listView.scrolledTo = -1;
        logRecord.contacts.clear();
        ++logRecord.logNumber;
        run.lengthMs = 0;
        run.startUtc = QDateTime();
        run.over = false;
        textBox2.text = QString("");
        textBox2.caret = 0;
        textBox3.text = QString("");
        textBox3.caret = 0;
        ownSending.txNum_2_Fix = QString("");
        textBox2.readOnly = true;
        textBox3.readOnly = true;
    }
    if (row->booksLoadOnModeChange) loadFile(QString::fromUtf8(row->books.front().file));
    {
        std::lock_guard lock(mtx);
        if (row->cqOnModeChange) contestChoice.cq = contests::text(row->cq);
        if (row->own) ownSending.txNum_2_Fix = fixedPart(ownSetting(*this, *row->own), row->ownLength);
        applyModeLook(*this, *row);
        showOwnZone();
    }
    textBoxCall_Focus();
    {
        std::lock_guard lock(mtx);
        textBoxCall.text = QString("");
        textBoxCall.caret = 0;
    }
    notifyView();
}
