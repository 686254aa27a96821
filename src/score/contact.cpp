/*
 * Turns a logged contact into pairs of sent and copied text, chosen by the contest row of the
 * mode, and judges them. copiedItems builds the list and allRight walks it, so both follow the
 * same row. Apart from coordinates a pair is compared character by character, which is why
 * copyForLog brings numbers and zones into one form beforehand.
 */
#include "score/contact.h"

#include "contests/contests.h"
#include "score/geo.h"

#include <cmath>
#include <optional>

namespace score {

bool CopiedItem::right() const {
    return kind == Item::Coordinates ? sameCoordinates(sent, copied) : copied == sent;
}

namespace {

// The kind the score gives a copied item of the contest's kind.
std::optional<Item> kindOf(contests::Item item, bool sentNumber) {
    using contests::Item;
    // Inside this function plain Item is the contest's kind, so the results are spelled
    // score::Item.
    switch (item) {
    case Item::None:
        return std::nullopt;
    case Item::Serial:
        return score::Item::Number;
    case Item::SerialOrRegion:
        return sentNumber ? score::Item::Number : score::Item::Region;
    case Item::SerialOrDistrict:
        return sentNumber ? score::Item::Number : score::Item::District;
    case Item::Coordinates:
        return score::Item::Coordinates;
    case Item::Locator:
        return score::Item::Locator;
    case Item::Name:
        return score::Item::Name;
    case Item::NumberOrPrefix:
        return score::Item::NumberOrPrefix;
    case Item::CqZone:
    case Item::ItuZone:
        return score::Item::Zone;
    case Item::Dok:
        return score::Item::Dok;
    }
    return std::nullopt;
}

} // namespace

std::vector<CopiedItem> copiedItems(int mode, const Contact& c) {
    std::vector<CopiedItem> items{{Item::Call, c.callSent, c.callCopied}};
    const contests::Contest* row = contests::byMode(mode);
    // Without a row the call alone is judged, so the list is never empty.
    if (!row) return items;
    if (const auto k = kindOf(row->item1, c.item1IsNumber)) items.push_back({*k, c.item1Sent, c.item1Copied});
    if (const auto k = kindOf(row->item2, false)) items.push_back({*k, c.item2Sent, c.item2Copied});
    return items;
}

bool allRight(int mode, const Contact& c) {
    for (const CopiedItem& i : copiedItems(mode, c))
        if (!i.right()) return false;
    return true;
}

QString copyForLog(int mode, bool item1IsNumber, const QString& copy) {
    const contests::Contest* row = contests::byMode(mode);
    if (row && contests::isZone(row->item1)) return zoneForm(copy);
    const bool number = row && contests::isSerial(row->item1, item1IsNumber);
    // An empty copy stays empty, since padding would turn it into "000"; from three characters on
    // there is nothing to pad.
    if (!number || copy.isEmpty() || copy.size() > 2) return copy;
    return QString(3 - copy.size(), QChar('0')) + copy;
}

QString zoneForm(const QString& copy) {
    QString z = copy;
    // The last character always stays, so "00" becomes "0", and a zero goes only before another
    // digit.
    while (z.size() > 1 && z.startsWith(QChar('0')) && z[1].isDigit())
        z.remove(0, 1);
    return z;
}

int wpmOfDot(int dotMs) {
    return dotMs > 0 ? static_cast<int>(std::lround(1200.0 / dotMs)) : 0;
}

} // namespace score
