#pragma once
// One logged contact as the scoring, the statistics and the log files see it: what the log row
// shows, what the station sent and what the operator copied, and how the contact went.

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace score {

struct Contact {
    int number = 0;      // the operator's serial number of the contact (the log's Num)
    QDateTime loggedUtc; // when the row was logged
    QString callSent;    // the station's callsign, as the log holds it
    // The callsign as the operator first sent it back to the station: a call put right after
    // the station's "DE" still counts as a wrong copy. The contact reaches the log only after
    // an exactly right call, so the log itself always holds callSent.
    QString callCopied;
    // Exchange items 1 and 2 as the station sent them (numbers in digits) and as the operator
    // copied them, the copy of a serial number already brought to three digits as the log
    // compares it (copyForLog). An empty copy means nothing was copied.
    QString item1Sent, item1Copied;
    bool item1IsNumber = false; // item 1 is a serial number
    QString item2Sent, item2Copied;
    QString exchangeSent;  // what the operator sent after the report or number ("" when nothing)
    int wpm = 0;           // the station's speed, words per minute
    int enterDelayMs = -1; // from the station's last element to the operator's Enter (-1: unknown)
    int repeats = 0;       // repeats asked for (F5, F10)
    // The station's strength as drawn under band conditions: tone over noise in 500 Hz, dB
    // (none on a clean band).
    std::optional<double> snrDb;

    bool callRight() const { return callCopied == callSent; }
    bool item1Right() const { return item1Copied == item1Sent; }
    bool item2Right() const { return item2Copied == item2Sent; }
};

using Log = std::vector<Contact>;

// The kind of an item the operator copies.
enum class Item { Call, Number, Region, District, Coordinates, Locator, Name, NumberOrPrefix, Zone, Dok };

// The items the operator copies in a mode for a contact, in the log's order (the call first),
// as the contest's row names them: a serial-or-region item is a number or a region/district
// code as the station sent it.
struct CopiedItem {
    Item kind;
    QString sent;
    QString copied;
    // The copy says what was sent (coordinates with East written O or E alike).
    bool right() const;
};
std::vector<CopiedItem> copiedItems(int mode, const Contact& c);

// Every copy of the contact was right: the call and each exchange item the mode asks for.
bool allRight(int mode, const Contact& c);

// The copy of item 1 as the log compares it: where the contest's item 1 is a serial number (and
// was sent as one), a copy of one or two characters gets leading zeros ("7" → "007"); a zone's
// copy loses them (zoneForm).
QString copyForLog(int mode, bool item1IsNumber, const QString& copy);

// A zone's copy as the log compares it: without leading zeros ("05" → "5").
QString zoneForm(const QString& copy);

// A dot of ms milliseconds is 1200 / ms words per minute, rounded.
int wpmOfDot(int dotMs);

} // namespace score
