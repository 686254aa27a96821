/*
 * Turns a log into ADIF text: a plain first line and the header fields up to <EOH>, then one
 * record per contact, each closed by <EOR>. Fields are appended to a single byte array, so the
 * order of the calls is the order in the output. The log's mode selects a contest row, whose two
 * item kinds decide which fields carry what the station sent; what the operator copied goes
 * separately into the APP_DASHWELL fields.
 */
#include "logbook/adif_writer.h"

#include "contests/contests.h"

namespace logbook {
namespace {

// "<NAME:len>data " or "<NAME:len:T>data "; the length counts the bytes of the data.
void field(QByteArray& out, const char* name, const QString& data, const char* type = nullptr) {
    // Encoded before it is measured, since one character can take several bytes: "Ж" is written
    // with length 2.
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

// Drops leading zeros by a round trip through int, so "007" becomes "7"; text that does not parse,
// empty text included, comes back unchanged.
QString integer(const QString& digits) {
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? QString::number(n) : digits;
}

// The contest's own sending carries a serial number.
bool sendsSerial(int mode) {
    using contests::OperatorSends;
    const contests::Contest* row = contests::byMode(mode);
    return row && (row->sends == OperatorSends::ReportSerial || row->sends == OperatorSends::SerialThenOwn);
}

// The fields of one item the station sent, by what the item is.
void itemFields(QByteArray& out, contests::Item kind, const QString& sent, bool sentNumber) {
    using contests::Item;
    // An item that counts as a serial goes out as SRX alone and never reaches the switch, so the
    // mixed kinds there write only values not taken as serials.
    if (contests::isSerial(kind, sentNumber)) {
        field(out, "SRX", integer(sent));
        return;
    }
    switch (kind) {
    case Item::SerialOrRegion:
        field(out, "SRX_STRING", sent);
        field(out, "STATE", sent);
        break;
    case Item::SerialOrDistrict:
    case Item::Coordinates:
    case Item::NumberOrPrefix:
        field(out, "SRX_STRING", sent);
        break;
    case Item::Locator:
        field(out, "GRIDSQUARE", sent);
        break;
    case Item::CqZone:
        field(out, "SRX_STRING", sent);
        field(out, "CQZ", integer(sent));
        break;
    case Item::ItuZone:
        field(out, "SRX_STRING", sent);
        field(out, "ITUZ", integer(sent));
        break;
    case Item::Dok:
        field(out, "SRX_STRING", sent);
        field(out, "DARC_DOK", sent);
        break;
    case Item::Name:
        field(out, "NAME", sent);
        break;
    case Item::None:
    case Item::Serial:
        break;
    }
}

void received(QByteArray& out, int mode, const score::Contact& c) {
    const contests::Contest* row = contests::byMode(mode);
    if (!row) return;
    itemFields(out, row->item1, c.item1Sent, c.item1IsNumber);
    // No number flag is passed for the second item, so its kind alone has to make it a serial.
    itemFields(out, row->item2, c.item2Sent, false);
}

} // namespace

QByteArray writeAdif(const LogFile& f) {
    // ADIF reads a file that starts with "<" as having no header, so plain text has to come first.
    QByteArray out = "Dashwell contest log\n";
    field(out, "ADIF_VER", QStringLiteral("3.1.4"));
    field(out, "PROGRAMID", QStringLiteral("Dashwell"));
    field(out, "CREATED_TIMESTAMP", f.created.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    out += "\n<EOH>\n";

    // Both values hold for the whole log; an empty one leaves its field out of every record.
    const QString band = bandOf(f.frequencyKhz);
    const QString contest = adifContestId(f.mode);
    for (const score::Contact& c : f.log) {
        const QDateTime utc = c.loggedUtc.toUTC();
        field(out, "CALL", c.callSent);
        field(out, "QSO_DATE", utc.toString(QStringLiteral("yyyyMMdd")));
        field(out, "TIME_ON", utc.toString(QStringLiteral("HHmmss")));
        if (!band.isEmpty()) field(out, "BAND", band);
        // Kilohertz become megahertz with three decimals: 7012 is written as "7.012".
        field(out, "FREQ", QString::number(f.frequencyKhz / 1000.0, 'f', 3));
        field(out, "MODE", QStringLiteral("CW"));
        field(out, "RST_SENT", QStringLiteral("599"));
        field(out, "RST_RCVD", QStringLiteral("599"));
        if (sendsSerial(f.mode)) field(out, "STX", QString::number(c.number));
        if (!c.exchangeSent.isEmpty()) field(out, "STX_STRING", c.exchangeSent);
        received(out, f.mode, c);
        if (!f.station.locator.isEmpty()) field(out, "MY_GRIDSQUARE", f.station.locator);
        if (!f.station.call.isEmpty()) field(out, "STATION_CALLSIGN", f.station.call);
        if (!contest.isEmpty()) field(out, "CONTEST_ID", contest);
        // Written even when nothing was copied, then with length 0, unlike the optional fields
        // above.
        field(out, "APP_DASHWELL_COPIED_CALL", c.callCopied, "S");
        if (hasItem1(f.mode)) field(out, "APP_DASHWELL_COPIED_1", c.item1Copied, "S");
        if (hasItem2(f.mode)) field(out, "APP_DASHWELL_COPIED_2", c.item2Copied, "S");
        field(out, "APP_DASHWELL_WPM", QString::number(c.wpm), "N");
        field(out, "APP_DASHWELL_REPEATS", QString::number(c.repeats), "N");
        out += "<EOR>\n";
    }
    return out;
}

} // namespace logbook
