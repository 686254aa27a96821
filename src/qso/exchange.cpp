/*
 * Builds the texts both sides send in a contact, chosen by contest mode. The dialogue's check
 * sends the operator's parts after a right call, then cq_Call sends the station's and moves the
 * focus to the field named here. Nothing is sounded or changed here.
 */
#include "qso/exchange.h"

namespace qso {
namespace {
const QString report = QStringLiteral(" 5NN ");
}

// The parts travel with the worker that sends them: none shares its data with a form field.
OperatorExchange operatorExchange(const mainForm& f) {
    // serialCut stays null unless a serial number goes out; check then leaves txNum_1_Str_TN as it
    // was.
    OperatorExchange x;
    switch (f.mode) {
    case 1:
        x.parts = {QStringLiteral("5NN")};
        break;
    case 2:
        x.serialCut = mainForm::num_09(f.txNum_1);
        x.parts = {report + x.serialCut};
        break;
    case 3:
    case 4:
        x.parts = {f.checkBoxRDA.checked ? report + f.txNum_2_Fix : report};
        break;
    case 5:
    case 6: {
        const bool own = f.mode == 5 ? f.checkBoxQTH.checked : f.checkBoxLoc.checked;
        if (own) {
            x.serialCut = mainForm::num_09(f.txNum_1);
            // Two parts, so the pause falls between number and exchange; no report is sent here.
            x.parts = {x.serialCut, ownCopy(f.txNum_2_Fix)};
        } else {
            x.parts = {report};
        }
        break;
    }
    case 7:
        x.parts = {report};
        if (f.checkBoxLoc.checked) x.parts.append(ownCopy(f.txNum_2_Fix));
        break;
    default:
        x.parts = {report};
        break;
    }
    return x;
}

StationExchange stationExchange(int mode, const Station& s) {
    using contest::Focus;
    const QString roger = QStringLiteral("R 5NN");
    switch (mode) {
    case 1:
        return {Focus::None, {roger}};
    case 2:
        return {Focus::Box3, {roger + ' ' + s.num1Cut}};
    case 3:
    case 4:
        // Only a numeric item has a cut form to send; any other goes out as num1 holds it.
        return {Focus::Box3, {roger + ' ' + (s.num1IsNumber ? s.num1Cut : s.num1)}};
    case 5:
    case 6:
        // As a separate part, num2 is dropped if the station is gone after the pause.
        return {Focus::Box2, {QStringLiteral("R ") + s.num1Cut, s.num2}};
    case 7:
        // The locator follows the report without a space.
        return {Focus::Box3, {roger + s.num2}};
    default:
        return {Focus::Box2, {QStringLiteral("R ") + s.num1, s.num2}};
    }
}

} // namespace qso
