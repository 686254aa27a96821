/*
 * Decides which typed characters the callsign field keeps, adding the partial mark to the
 * permitted set only when pile-ups are on and it is not there yet.
 */
#include "pileup/call_field.h"

namespace pileup {

QString callFieldChars(const QString& validChar, bool pileUps) {
    if (!pileUps || validChar.contains(QChar(partialMark))) return validChar;
    return validChar + QChar(partialMark);
}

bool callFieldDiscards(QChar typed, const QString& validChar, bool pileUps) {
    char16_t c = typed.unicode();
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return !callFieldChars(validChar, pileUps).contains(QChar(c));
}

} // namespace pileup
