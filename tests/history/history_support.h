#pragma once
// Pieces the history tests share: a contact as the trainer reports it, and a store's rows read
// straight from the database file, apart from the store under test.

#include "contest/ports.h"

#include <QString>

#include <cstddef>

namespace history_test {

// A contact of mode 2 (CQ-M) logged at minute `minute` of a fixed hour, copied right unless
// `busted`; logIndex is its place in the log.
contest::LoggedContact loggedContact(std::size_t logIndex, int minute, bool busted = false, int mode = 2);

// How many rows the table holds, read on a connection of its own; -1 when it cannot be read.
int rowCount(const QString& path, const QString& table);

} // namespace history_test
