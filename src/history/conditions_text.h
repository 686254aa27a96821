#pragma once
// Band conditions as a JSON text, the way the store keeps them: every value by name, so that
// a value the text lacks keeps its default (a store written before a setting existed).

#include "band/conditions.h"

#include <QString>

namespace history {

QString conditionsText(const band::Conditions& c);
band::Conditions conditionsOf(const QString& text);

} // namespace history
