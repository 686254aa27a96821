#pragma once
// The callsign field's character filter with pile-ups on: besides the characters it always
// takes, "?", so that a partial call ("UA3?", "?AB") can be typed and keyed. The setting boxes
// keep their own filter; with pile-ups off the callsign field keeps it too.

#include <QChar>
#include <QString>

namespace pileup {

// The character a partial call stands for missed characters with; keyed "..--..".
inline constexpr char16_t partialMark = u'?';

// The characters the callsign field takes: validChar as it is, with "?" after it when
// pile-ups are on.
QString callFieldChars(const QString& validChar, bool pileUps);

// The callsign field's handled flag for a typed character, as char_valid(0, 38, symb) gives it
// with pile-ups off: true means discard it. Latin a to z count as their capitals.
bool callFieldDiscards(QChar typed, const QString& validChar, bool pileUps);

} // namespace pileup
