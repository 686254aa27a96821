#pragma once
// How the entry fields are painted and what they take: the colours of the field with the focus
// and of the two others, the characters the fields let in, and the padding of short numbers.

#include <QString>

#include <cstdint>

namespace contest {

struct Presentation {
    bool colorStr = true;
    std::int32_t _Rb = 240, _Gb = 240, _Bb = 240; // entry field with the focus
    std::int32_t _Rf = 200, _Gf = 210, _Bf = 255; // the two others
    QString validChar;
    QString _0 = QString("0"), _00 = QString("00");
};

} // namespace contest
