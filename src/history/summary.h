#pragma once
// A session's figures from its contacts: QSOs, claimed and verified score, the share copied
// wholly right, the best 10-minute rate, the mean speed of the stations copied right.

#include "history/records.h"
#include "score/country_file.h"
#include "score/rules.h"

namespace history {

Summary summarize(int mode, const score::Log& log, const score::Settings& settings,
                  const score::CountryFile& countries);

} // namespace history
