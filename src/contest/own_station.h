#pragma once
// The operator's station as set in the settings menu (each null while unset): callsign,
// coordinates, QTH locator and RDA district.

#include <QString>

namespace contest {

struct OwnStation {
    QString myCall, myQTH, myLoc, myRDA;
};

} // namespace contest
