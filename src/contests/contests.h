#pragma once
// The table of contests: one row per contest the trainer offers, and everything that tells one
// contest from another. What the menu calls it, what its log list shows, what the stations send
// and the operator copies, what the operator sends, where the stations come from, how it
// scores and what the saved logs call it are read from the row; the code that acts on them is
// written once, for every row. A new contest is a new row (docs/ARCHITECTURE.md).

#include <QString>

#include <optional>
#include <span>

namespace contests {

// What an exchange item of the station is.
enum class Item {
    None,
    Serial,           // a serial number, sent in cut numbers ("TN7" for 097)
    SerialOrRegion,   // a serial number from a foreign station, a region code ("MO") from a Russian one
    SerialOrDistrict, // a serial number, or an RDA district ("MO12")
    Coordinates,      // "55N37E"
    Locator,          // a Maidenhead locator of the contest's length
    Name,             // the operator's first name
    NumberOrPrefix,   // a CWops member number, or a non-member's prefix
    CqZone,           // a CQ zone, 1..40 ("14")
    ItuZone,          // an ITU zone, 1..90 ("28")
    Dok,              // a DARC local-club code ("B06"), or "NM" from a German non-member
};

// Item 1 of this kind was sent as a serial number (the second argument: the station sent one).
constexpr bool isSerial(Item kind, bool sentNumber) {
    return kind == Item::Serial ||
           ((kind == Item::SerialOrRegion || kind == Item::SerialOrDistrict) && sentNumber);
}

// A zone: "05" and "5" are the same zone.
constexpr bool isZone(Item kind) {
    return kind == Item::CqZone || kind == Item::ItuZone;
}

// What the operator sends to have an item of this kind repeated (F10): "NR?", "NAME?", "QTH?".
constexpr const char* repeatQuery(Item kind) {
    switch (kind) {
    case Item::Serial:
    case Item::SerialOrRegion:
    case Item::SerialOrDistrict:
    case Item::NumberOrPrefix:
        return "NR?";
    case Item::Name:
        return "NAME?";
    case Item::Coordinates:
    case Item::Locator:
        return "QTH?";
    case Item::CqZone:
    case Item::ItuZone:
        return "ZONE?";
    case Item::Dok:
        return "DOK?";
    case Item::None:
        break;
    }
    return nullptr;
}

// The operator's own settings a contest reads ("Установки"). The zones of the world's contests
// come from the callsign ("Позывной") through the country file.
enum class Setting { District, Coordinates, Locator, Call };

// The zone the operator sends, read from the operator's callsign.
enum class OwnZone { None, Cq, Itu };

// Where the operator types a copy.
enum class Field { None, Box2, Box3 };

// One cell of a log row after Num, Time and Call.
enum class Cell { Report, Item1Sent, Item1Copy, Item2Sent, Item2Copy };

// What the operator sends after a right call. "5NN" is the report as sent, " 5NN " the report
// between blanks; the own part is the fixed exchange when its setting is ticked.
enum class OperatorSends {
    ReportAlone,        // "5NN"
    ReportSerial,       // " 5NN " and the serial in cut numbers, one part
    ReportOwn,          // " 5NN " and the own part joined, or " 5NN " alone
    SerialThenOwn,      // the serial, then the own part; " 5NN " alone when it is not ticked
    ReportThenOwn,      // " 5NN ", then the own part when ticked
    ReportBetweenBlanks // " 5NN "
};

// What the station answers with.
enum class StationSends {
    Roger,            // "R 5NN"
    RogerItem1,       // "R 5NN " and item 1 (a serial in cut numbers)
    RogerItem2Joined, // "R 5NN" and item 2 without a blank
    ItemsApart,       // "R " and item 1 (a serial in cut numbers), then item 2
};

// How a callbook record ("CALL", "CALL;X", "CALL;X;Y") gives the station's exchange.
enum class Layout {
    Call,            // the call alone; a serial is drawn when the contest has one
    CallOrCallItem1, // "CALL": a drawn serial; "CALL;X": X is item 1
    CallItem2,       // "CALL;X": X is item 2 (a serial is drawn when the contest has one)
    CallItem1Item2,  // "CALL;X;Y": X is item 1, Y item 2
};

// The rule that gives a contact its points and multipliers, and the one that makes the total
// (the functions are in score/rules.cpp).
enum class Points {
    CallLengthTimesWpm,
    CqM,
    Rdxc,
    Rdac,
    Raem,
    RfCup,
    EurAsia,
    OneEachCallAMult,
    One,
    CqWw,   // 3 other continent, 1 same continent, 0 own country; CQ zones and DXCC+WAE countries
    Wpx,    // 3 other continent, 1 same continent or own country; WPX prefixes
    IaruHf, // 1 own ITU zone, 3 same continent, 5 other continent; ITU zones
    Wag,    // 3 a contact; German districts (the DOK's first letter)
};
enum class Total { Points, PointsTimesMults, PolarBonus, PointsPlus100Mults, QsosTimesMults };

// A colour of the callbook caption, red, green and blue.
struct Colour {
    int r = 0, g = 0, b = 0;
};

// The calls heard in contests ("Реальные позывные") a callbook gives way to, by area.
enum class RealCalls { None, Russia, Europe, World };

// Where a book's stations come from.
enum class Callers {
    File,       // the callbook file, one record a line
    WorldCq,    // the super-check-partial file's calls, weighted by continent, with their CQ zone
    WorldItu,   // the same with their ITU zone
    World,      // the same calls alone
    GermanDoks, // the DOK file of the DARC contests: German calls with their DOK
};

// One callbook a contest's menu offers.
struct Book {
    const char16_t* menu;    // the sub-menu item's text; nullptr: the contest's own item
    const char16_t* caption; // shown in lbl_File; nullptr: none
    const char* objectName;  // of the menu item that chooses it
    const char* file;        // under the data folder
    Colour colour;           // of the caption
    const char16_t* cq;      // the CQ call this book sets; nullptr: the contest's
    RealCalls realCalls;     // what stands in for it while real calls are on
    Callers callers = Callers::File;
};

// One field of a Cabrillo QSO line after the operator's call (sent) or the station's (received),
// padded to its width.
enum class CabrilloField { Report, OwnSerial, OwnExchange, OwnName, OwnNumber, Item1Copy, Item2Copy };
struct Cabrillo {
    CabrilloField field;
    int width;
};

struct Contest {
    int mode;                   // 1.. in the order of the menu
    const char16_t* menu;       // the "Режим" menu's item (or sub-menu) text
    const char* menuObjectName; // of the sub-menu of a contest with several books; nullptr: none
    const char16_t* title;      // lbl_R
    const char16_t* caption1;   // over exchange field 2
    const char16_t* caption2;   // over exchange field 3
    bool reportFixed;           // field 2 holds "599", read-only
    bool secondEditable;        // field 3 takes a copy
    bool fileShown;             // lbl_File shows the callbook's caption

    // The log list after Num, Time and Call: captions of the four columns, the cells a row
    // fills, and the CSV file's names of those cells.
    const char16_t* columns[4];
    std::span<const Cell> cells;
    std::span<const char* const> csvColumns;

    // The station's items, and where the operator copies them.
    Item item1, item2;
    Field item1From, item2From;
    bool keepsCallField;    // the call stays in its field once the contact is logged
    bool emptiesBox3OnDraw; // a new station empties field 3
    bool focusesCallOnDraw; // a new station puts the focus on the call field

    const char16_t* cq;         // the CQ call; nullptr: the book's
    bool cqOnModeChange;        // the mode's own command sets it (else its menu does)
    std::optional<Setting> own; // the setting the fixed exchange is cut from
    int ownLength;              // its first characters; -1: all of it
    OperatorSends sends;
    StationSends answers;

    std::span<const Book> books;
    bool booksLoadOnModeChange; // the mode's own command loads its book (else its menu does)
    Layout layout;
    bool drawsSerial; // a serial is drawn for every station (Layout::Call, CallItem2)

    Points points;
    Total total;
    std::optional<Setting> scoreNeeds; // to count the score
    bool needsCountryFile;

    const char* cabrillo; // CONTEST:, nullptr: no Cabrillo log
    std::span<const Cabrillo> cabrilloSent, cabrilloRcvd;
    const char* adif; // CONTEST_ID; nullptr: none

    // The world's contests: offered after the described ones, behind a separator, and only
    // when the data files of their stations are installed.
    bool world = false;
    OwnZone ownZone = OwnZone::None; // the operator's fixed exchange is this zone of the call
};

// The log list's columns: Num, Time, Call, then the four whose captions a contest's row gives.
// Their widths, in pixels at the described size, stay the same from contest to contest.
inline constexpr int logListColumns = 7;
inline constexpr int logListWidths[logListColumns] = {60, 86, 126, 67, 70, 96, 95};

// Every contest, in the order of the menu.
std::span<const Contest> all();
// The contest of a mode; nullptr for none.
const Contest* byMode(int mode);

inline QString text(const char16_t* s) {
    return s ? QString::fromUtf16(s) : QString();
}

} // namespace contests
