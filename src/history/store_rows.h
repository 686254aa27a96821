#pragma once
// How a row of the store reads and is written: the columns of the sessions and contacts tables
// in the order the store's queries name them, and the conversions of their values. Used by the
// store's own sources only.

#include "history/records.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class QSqlQuery;

namespace history::row {

// Times are kept as UTC ISO text with milliseconds.
QString utcText(const QDateTime& t);
QDateTime utcOf(const QVariant& v);

QString sessionColumns();
QString contactColumns();
// The columns of sessionColumns() with the long texts a list does without left empty.
QString lightSessionColumns();

// A row of the columns above, session_id first for a contact.
Contact contactOf(const QSqlQuery& q);
Session sessionOf(const QSqlQuery& q);

// Texts go in as "" rather than NULL: the columns hold no NULL.
QVariant text(const QString& s);

} // namespace history::row
