#pragma once
// The trainer's settings as history remembers them: read from the trainer, and given back to
// it at start-up, after it has started as it always does, through the same operations the
// operator's own choices run (a station setting is taken without being sounded again).

#include "history/remembered.h"

class mainForm;

namespace dashwin {

history::Remembered rememberedOf(mainForm& f); // takes mtx itself
void restoreRemembered(mainForm& f, const history::Remembered& r);

} // namespace dashwin
