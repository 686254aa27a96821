#pragma once
// What the history is told of a contact just logged: the contact, its row, and the trainer's
// settings it was worked with, as they stand when it is logged.

#include "contest/ports.h"

class mainForm;

namespace qso {

// mtx held.
contest::LoggedContact loggedContact(const mainForm& f, const score::Contact& c, const QStringList& cells);

} // namespace qso
