#pragma once
// Band conditions as a JSON text, the way the store keeps them: every value by name, so that
// a value the text lacks keeps its default (a store written before a setting existed).

#include "band/conditions.h"

#include <QString>
#include <QStringList>

namespace history {

QString conditionsText(const band::Conditions& c);
band::Conditions conditionsOf(const QString& text);

// The conditions as columns of a table: every value's name (plain ASCII, as the text names
// it) and its value (1 or 0 for a switch, the number otherwise), in the same order.
QStringList conditionsNames();
QStringList conditionsValues(const band::Conditions& c);

} // namespace history
