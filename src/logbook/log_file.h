#pragma once
// What a saved log holds besides its contacts: the mode, the operator's station, the nominal
// band, the claimed score and when the file was made; and the names the contest goes by.

#include "score/contact.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace logbook {

// The frequency written into the files when the operator has set none: 14.025 MHz, 20 m CW.
inline constexpr double defaultFrequencyKhz = 14025.0;

struct Station {
    QString call;        // the operator's callsign; "" when unset
    QString locator;     // six characters; "" when unset
    QString district;    // RDA district; "" when unset
    QString coordinates; // as RAEM sends them; "" when unset
};

struct LogFile {
    int mode = 1;
    Station station;
    double frequencyKhz = defaultFrequencyKhz;
    score::Log log;
    long long claimedScore = 0;
    // The CWT exchange the operator gives in a Cabrillo log: the name and the CWops number (or
    // for a non-member the state, province or country prefix); "" until the operator gives them.
    QString cwtName, cwtNumber;
    QDateTime created;                                 // when the file is written (UTC)
    QTimeZone localZone = QTimeZone::systemTimeZone(); // the log list's local time
};

// The band of a frequency as ADIF names it ("20m"); "" outside the amateur HF bands.
QString bandOf(double frequencyKhz);

// ADIF's CONTEST_ID of a mode: "CQ-M", "RDXC", "RDAC", "CWOPS-CWT" where ADIF lists one, else
// the Cabrillo name; "" for the warm-up.
QString adifContestId(int mode);
// Cabrillo's CONTEST: "CQ-M", "RDXC", "RDAC", "RAEM", "RF-CUP-CW", "EURASIA-CHAMP", "CW-OPS";
// "" for the warm-up.
QString cabrilloContest(int mode);

// The items a mode logs: item 1 (number, region, district, name), item 2 (coordinates,
// locator, number or prefix).
bool hasItem1(int mode);
bool hasItem2(int mode);

} // namespace logbook
