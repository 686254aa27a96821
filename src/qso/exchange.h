#pragma once
// The exchanges of the contests, as their rows name them: what the operator sends after a right call, and
// what the station answers with. Parts of one exchange are sent on one tone generator with a
// 200 ms pause between them.

#include "contest/main_form.h"
#include "qso/sending.h"

#include <QString>
#include <QStringList>

namespace qso {

inline constexpr int partPauseMs = 200;
// The station speaks 100 ms after the operator has finished.
inline constexpr int replyDelayMs = 100;

struct OperatorExchange {
    QStringList parts;
    QString serialCut; // the operator's serial number as sent (cut-number form); null when not sent
};

// mtx held: the settings check box of the contest's fixed exchange is ticked (false when the
// contest has none).
bool ownPartTicked(const mainForm& f);

// mtx held: reads the mode, the settings check boxes, txNum_1 and txNum_2_Fix.
OperatorExchange operatorExchange(const mainForm& f);

struct StationExchange {
    contest::Focus focus; // where the operator copies it; None: the focus stays
    QStringList parts;
};

StationExchange stationExchange(int mode, const Station& s);

} // namespace qso
