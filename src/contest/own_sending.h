#pragma once
// The operator's own sending: speed, tone, loudness, the call sent to the station being worked
// and the serial number and fixed exchange the operator gives.

#include <QString>

#include <cstdint>

namespace contest {

struct OwnSending {
    std::int32_t txWPM = 40;
    std::int32_t txFreq = 600;
    std::int16_t txVol = 32767;
    std::int32_t txFront = 3;
    bool speed = false;
    QString txCall; // null until the first call is sent
    // The first call the operator sent to the station being worked, and that station's call
    // (both null until a call has gone to a station since it was drawn): the contact's record
    // keeps it as the copy of the call, whatever corrections followed.
    QString firstCallSent, firstCallSentTo;
    // The call the station confirmed with its exchange, the contact's copy when it is logged
    // (null until the station drawn has confirmed one): txCall itself moves on with any call
    // sent after it, even while the closing's " TU" sounds.
    QString callConfirmed;
    std::int32_t txNum_1 = 1; // the operator's serial number for the next contact
    QString txNum_1_Str_TN;
    QString txNum_2_Fix = QString(""); // the operator's fixed exchange
};

} // namespace contest
