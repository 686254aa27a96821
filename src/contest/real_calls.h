#pragma once
// "Реальные позывные" as the trainer holds it: the operator's choice (off at start-up), the
// files the calls are read from (the installed ones), and the lists, built once, off the window
// thread. Guarded by the trainer's lock.

#include "contest/worker.h"
#include "contests/contests.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace contest {

// The calls heard in contests, by the warm-up's three callbooks.
struct RealCallLists {
    QStringList russia, europe, world;
};

struct RealCallsOption {
    bool on = false;
    std::shared_ptr<const RealCallLists> lists; // null until built
    bool building = false;
    QString callsFile, countryFile; // where the lists are read from
    WorkerRef builder;

    // The list of the area a callbook's calls come from (null: none built, or empty).
    const QStringList* listFor(contests::RealCalls area) const;
};

} // namespace contest
