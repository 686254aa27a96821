/*
 * Turns a log into ADIF text: a header closed by EOH, then one record per contact closed by EOR,
 * each built by appending length-prefixed fields to one byte array. The standard fields carry what
 * the other station really sent, whatever the operator typed; the typed copy goes only into the
 * APP_DASHWELL_ fields. The mode number decides which exchange fields a record has.
 */
#include "logbook/adif_writer.h"

namespace logbook {
namespace {

// "<NAME:len>data " or "<NAME:len:T>data "; the length counts the bytes of the data.
void field(QByteArray& out, const char* name, const QString& data, const char* type = nullptr) {
    // Encoded first because a reader takes exactly as many bytes as the length says. "W1AW" as
    // CALL becomes "<CALL:4>W1AW ", while one Cyrillic letter counts as 2.
    const QByteArray bytes = data.toUtf8();
    out += '<';
    out += name;
    out += ':';
    out += QByteArray::number(bytes.size());
    if (type) {
        out += ':';
        out += type;
    }
    out += '>';
    out += bytes;
    out += ' ';
}

// Drops leading zeros, so "007" becomes "7". Text that is not a whole number passes through
// unchanged.
QString integer(const QString& digits) {
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? QString::number(n) : digits;
}

} // namespace

QByteArray writeAdif(const LogFile& f) {
    QByteArray out = "Dashwell contest log\n";
    field(out, "ADIF_VER", QStringLiteral("3.1.4"));
    field(out, "PROGRAMID", QStringLiteral("Dashwell"));
    field(out, "CREATED_TIMESTAMP", f.created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    out += "\n<EOH>\n";

    const QString band = bandOf(f.frequencyKhz);
    const QString contest = adifContestId(f.mode);
    for (const score::Contact& c : f.log) {
        // ADIF dates and times are UTC, and both fields come from this one value, so they agree
        // around midnight.
        const QDateTime utc = c.loggedUtc.toUTC();
        field(out, "CALL", c.callSent);
        field(out, "QSO_DATE", utc.toString(QStringLiteral("yyyyMMdd")));
        field(out, "TIME_ON", utc.toString(QStringLiteral("HHmmss")));
        if (!band.isEmpty()) field(out, "BAND", band);
        // ADIF wants megahertz: 7025 kHz is written as 7.025.
        field(out, "FREQ", QString::number(f.frequencyKhz / 1000.0, 'f', 3));
        field(out, "MODE", QStringLiteral("CW"));
        field(out, "RST_SENT", QStringLiteral("599"));
        field(out, "RST_RCVD", QStringLiteral("599"));
        // In these modes the operator's own exchange holds a running number; elsewhere STX would
        // claim one that was never sent.
        const bool sendsNumber = f.mode == 2 || f.mode == 5 || f.mode == 6;
        if (sendsNumber) field(out, "STX", QString::number(c.number));
        if (!c.exchangeSent.isEmpty()) field(out, "STX_STRING", c.exchangeSent);
        // What the station sent is what the operator received, so the item...Sent values fill the
        // received fields.
        switch (f.mode) {
        case 2:
            field(out, "SRX", integer(c.item1Sent));
            break;
        case 3:
        case 4:
            // The same mode can bring a number or a text, so the contact itself decides. In mode 3
            // the text is also written as STATE, in mode 4 it is not.
            if (c.item1IsNumber) {
                field(out, "SRX", integer(c.item1Sent));
            } else {
                field(out, "SRX_STRING", c.item1Sent);
                if (f.mode == 3) field(out, "STATE", c.item1Sent);
            }
            break;
        case 5:
            field(out, "SRX", integer(c.item1Sent));
            field(out, "SRX_STRING", c.item2Sent);
            break;
        case 6:
            field(out, "SRX", integer(c.item1Sent));
            field(out, "GRIDSQUARE", c.item2Sent);
            break;
        case 7:
            field(out, "GRIDSQUARE", c.item2Sent);
            break;
        case 8:
            field(out, "NAME", c.item1Sent);
            field(out, "SRX_STRING", c.item2Sent);
            break;
        default:
            break;
        }
        if (!f.station.locator.isEmpty()) field(out, "MY_GRIDSQUARE", f.station.locator);
        if (!f.station.call.isEmpty()) field(out, "STATION_CALLSIGN", f.station.call);
        if (!contest.isEmpty()) field(out, "CONTEST_ID", contest);
        field(out, "APP_DASHWELL_COPIED_CALL", c.callCopied, "S");
        // Written only for items the mode has. An empty copy still gives a field of length 0,
        // which shows that nothing was copied.
        if (hasItem1(f.mode)) field(out, "APP_DASHWELL_COPIED_1", c.item1Copied, "S");
        if (hasItem2(f.mode)) field(out, "APP_DASHWELL_COPIED_2", c.item2Copied, "S");
        field(out, "APP_DASHWELL_WPM", QString::number(c.wpm), "N");
        field(out, "APP_DASHWELL_REPEATS", QString::number(c.repeats), "N");
        out += "<EOR>\n";
    }
    return out;
}

} // namespace logbook
