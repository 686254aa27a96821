/*
 * Turns a contest's table row into the text that each side keys: the operator's parts after a
 * call, and the station's answer to a right one. The dialogue builds either result under mtx, lets
 * the lock go and then sends the parts in order, pausing between them. A mode without a row still
 * yields an exchange, so both builders return something to send.
 */
#include "qso/exchange.h"

#include "contests/contests.h"

namespace qso {
namespace {
// The blanks are keyed text: the trailing one keeps the report apart from a serial number or fixed
// exchange joined to it in the same part.
const QString report = QStringLiteral(" 5NN ");
}

// Closing a contact uses this answer too when it records the exchange sent, so a change here
// alters both the keying and the log.
bool ownPartTicked(const mainForm& f) {
    const contests::Contest* row = contests::byMode(f.contestChoice.mode);
    if (!row || !row->own) return false;
    switch (*row->own) {
    case contests::Setting::District:
        return f.checkBoxRDA.checked;
    case contests::Setting::Coordinates:
        return f.checkBoxQTH.checked;
    case contests::Setting::Locator:
        return f.checkBoxLoc.checked;
    case contests::Setting::Call:
        // The zone goes with every exchange: the contest's CQ waits until the call gives one.
        return !f.ownSending.txNum_2_Fix.isEmpty();
    }
    return false;
}

// The parts travel with the worker that sends them: none shares its data with a form field.
OperatorExchange operatorExchange(const mainForm& f) {
    using contests::OperatorSends;
    OperatorExchange x;
    const contests::Contest* row = contests::byMode(f.contestChoice.mode);
    const bool own = ownPartTicked(f);
    switch (row ? row->sends : OperatorSends::ReportBetweenBlanks) {
    case OperatorSends::ReportAlone:
        x.parts = {QStringLiteral("5NN")};
        break;
    case OperatorSends::ReportSerial:
        // Set only in branches that key the serial number: check() copies any non-null value into
        // txNum_1_Str_TN after a right call.
        x.serialCut = mainForm::num_09(f.ownSending.txNum_1);
        x.parts = {report + x.serialCut};
        break;
    case OperatorSends::ReportOwn:
        x.parts = {own ? report + f.ownSending.txNum_2_Fix : report};
        break;
    case OperatorSends::SerialThenOwn:
        if (own) {
            x.serialCut = mainForm::num_09(f.ownSending.txNum_1);
            x.parts = {x.serialCut, ownCopy(f.ownSending.txNum_2_Fix)};
        } else {
            // Without the fixed exchange the serial number is dropped as well, and serialCut stays
            // null.
            x.parts = {report};
        }
        break;
    case OperatorSends::ReportThenOwn:
        x.parts = {report};
        if (own) x.parts.append(ownCopy(f.ownSending.txNum_2_Fix));
        break;
    case OperatorSends::ReportBetweenBlanks:
        x.parts = {report};
        break;
    }
    return x;
}

contest::Focus focusOf(contests::Field field) {
    switch (field) {
    case contests::Field::Box2:
        return contest::Focus::Box2;
    case contests::Field::Box3:
        return contest::Focus::Box3;
    case contests::Field::None:
        break;
    }
    return contest::Focus::None;
}

StationExchange stationExchange(int mode, const Station& s) {
    using contests::StationSends;
    const QString roger = QStringLiteral("R 5NN");
    const contests::Contest* row = contests::byMode(mode);
    if (!row) return {contest::Focus::Box2, {QStringLiteral("R ") + s.item1, s.item2}};
    // The operator copies it where the first item is copied.
    const contest::Focus focus =
        focusOf(row->item1From != contests::Field::None ? row->item1From : row->item2From);
    // Only this first answer uses the cut form; a repeat through numBox2 sends s.item1 itself.
    const QString item1 = contests::isSerial(row->item1, s.item1IsSerial) ? s.item1Cut : s.item1;
    switch (row->answers) {
    case StationSends::Roger:
        return {focus, {roger}};
    case StationSends::RogerItem1:
        return {focus, {roger + ' ' + item1}};
    case StationSends::RogerItem2Joined:
        // The locator follows the report without a space.
        return {focus, {roger + s.item2}};
    case StationSends::ItemsApart:
        return {focus, {QStringLiteral("R ") + item1, s.item2}};
    }
    return {focus, {roger}};
}

} // namespace qso
