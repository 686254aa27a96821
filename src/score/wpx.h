#pragma once
// The prefix of a callsign as the CQ WPX contest counts it: the letters and digits of the call
// up to and including its last digit ("N8", "WD8", "HG19", "LY1000"); a call without a digit
// gets "0" after its first two letters ("XEFTJW" is "XE0"). Of a portable call the country
// part is the prefix ("N8BJQ/KH9" is "KH9", "PA/N8BJQ" is "PA0": a designator without a digit
// gets "0" after its second letter), a digit alone moves the call area ("K1TEO/8" is "K8"),
// and /P, /M, /MM, /AM, /A, /E, /J, /QRP and the like are no part of it.

#include <QString>

namespace score {

// The call's WPX prefix, in upper case; "" for an empty call.
QString wpxPrefix(const QString& call);

} // namespace score
