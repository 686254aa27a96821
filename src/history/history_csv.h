#pragma once
// The whole history as one CSV file (RFC 4180, UTF-8, CR LF): a header row, then one row per
// contact with its session's date, mode, level and settings beside what the station sent and
// what the operator copied.

#include "history/records.h"

#include <QByteArray>

#include <map>
#include <vector>

namespace history {

QByteArray historyCsv(const std::vector<Session>& sessions,
                      const std::map<long long, std::vector<Contact>>& contacts);

} // namespace history
