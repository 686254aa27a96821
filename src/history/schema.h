#pragma once
// The history database's schema, as the steps that build it from nothing: each step brings the
// database from the version before it to its own (SQLite's user_version). A database of any
// earlier version is brought up to the latest one step by step, each step in its own
// transaction, so a store made by an older trainer keeps everything it holds.

#include <QString>
#include <QStringList>

#include <vector>

class QSqlDatabase;

namespace history {

struct Migration {
    int version;            // the version the database has once the step has run
    QStringList statements; // run in order, in one transaction
};

// Every step, oldest first; the first builds version 1 from an empty database.
const std::vector<Migration>& migrations();
int latestVersion();

// The database's version (0: empty); -1 when it cannot be read.
int schemaVersion(QSqlDatabase& db, QString* error = nullptr);

// Runs the steps from the database's version up to upTo (the latest when -1). A database newer
// than this trainer knows is refused. Returns false with *error set when a step fails.
bool migrate(QSqlDatabase& db, QString* error, int upTo = -1);

} // namespace history
