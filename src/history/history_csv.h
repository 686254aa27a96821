#pragma once
// The whole history as one CSV file (RFC 4180, UTF-8, CR LF): a header row, then one row per
// contact with its session's date, mode, level, settings and band conditions (a column each)
// beside what the station sent and what the operator copied.

#include "history/records.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace history {

class Store;

// The header row, and one contact's row.
QByteArray historyCsvHeader();
QByteArray historyCsvRow(const Session& s, const Contact& c);

QByteArray historyCsv(const std::vector<Session>& sessions,
                      const std::map<long long, std::vector<Contact>>& contacts);

// The rows per batch of the streamed export.
inline constexpr int historyCsvBatch = 2000;

// Streams the contacts of the sessions given from the store into path, written whole or not at
// all (logbook::CheckedFile): the rows are read and written a batch at a time, so the memory
// stays the same however long the history. progress(rows written so far) after each batch;
// when it returns false the export stops and path stays as it was. The reason when it was not
// written ("" when written; "cancelled" when progress stopped it).
QString exportHistoryCsv(Store& store, const std::vector<Session>& sessions, const QString& path,
                         const std::function<bool(long long rows)>& progress);

} // namespace history
