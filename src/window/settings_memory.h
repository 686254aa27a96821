#pragma once
// The trainer's settings as history remembers them: read from the trainer, and given back to
// it at start-up, after it has started as it always does, through the same operations the
// operator's own choices run (a station setting is taken without being sounded again).

#include "history/remembered.h"

#include <QStringList>

class mainForm;

namespace dashwin {

history::Remembered rememberedOf(const mainForm& f); // one snapshot of the form
// Every value is held to the checks the operator's own entry passes; one that fails is left at
// its start-up value. Returns the names of those, as the operator knows them ("Позывной").
QStringList restoreRemembered(mainForm& f, const history::Remembered& r);
// The one word to the operator about the settings that were not given back.
QString resetText(const QStringList& names);

} // namespace dashwin
