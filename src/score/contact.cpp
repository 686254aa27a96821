#include "score/contact.h"

#include "score/geo.h"

#include <cmath>

namespace score {

bool CopiedItem::right() const {
    return kind == Item::Coordinates ? sameCoordinates(sent, copied) : copied == sent;
}

std::vector<CopiedItem> copiedItems(int mode, const Contact& c) {
    std::vector<CopiedItem> items{{Item::Call, c.callSent, c.callCopied}};
    const auto item1 = [&](Item kind) { items.push_back({kind, c.item1Sent, c.item1Copied}); };
    const auto item2 = [&](Item kind) { items.push_back({kind, c.item2Sent, c.item2Copied}); };
    switch (mode) {
    case 2:
        item1(Item::Number);
        break;
    case 3:
        item1(c.item1IsNumber ? Item::Number : Item::Region);
        break;
    case 4:
        item1(c.item1IsNumber ? Item::Number : Item::District);
        break;
    case 5:
        item1(Item::Number);
        item2(Item::Coordinates);
        break;
    case 6:
        item1(Item::Number);
        item2(Item::Locator);
        break;
    case 7:
        item2(Item::Locator);
        break;
    case 8:
        item1(Item::Name);
        item2(Item::NumberOrPrefix);
        break;
    default:
        break;
    }
    return items;
}

bool allRight(int mode, const Contact& c) {
    for (const CopiedItem& i : copiedItems(mode, c))
        if (!i.right()) return false;
    return true;
}

QString copyForLog(int mode, bool item1IsNumber, const QString& copy) {
    const bool number = mode == 2 || mode == 5 || mode == 6 || ((mode == 3 || mode == 4) && item1IsNumber);
    if (!number || copy.isEmpty() || copy.size() > 2) return copy;
    return QString(3 - copy.size(), QChar('0')) + copy;
}

int wpmOfDot(int dotMs) {
    return dotMs > 0 ? static_cast<int>(std::lround(1200.0 / dotMs)) : 0;
}

} // namespace score
