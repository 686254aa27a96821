// "Реальные позывные": in the warm-up, the stations (and a pile-up's callers) call with calls
// heard in contests, from the super-check-partial file, by the callbook chosen: Russia's calls,
// Europe's or the world's, told apart by the country file. The lists are read and sorted once,
// on a worker, the first time the operator asks for them; until they are there, and in every
// other mode, the stations come from the callbook as always.

#include "contest/real_calls.h"

#include "contest/main_form.h"
#include "contests/contests.h"

#include "pileup/real_calls.h"
#include "score/country_file.h"

#include <QFile>

bool mainForm::realCallsFound() const {
    QString calls, countries;
    {
        std::lock_guard lock(mtx);
        calls = realCalls.callsFile;
        countries = realCalls.countryFile;
    }
    return QFile::exists(calls) && QFile::exists(countries);
}

void mainForm::setRealCalls(bool on) {
    QString calls, countries;
    {
        std::lock_guard lock(mtx);
        realCalls.on = on;
        if (!on || realCalls.lists || realCalls.building) return;
        realCalls.building = true;
        calls = realCalls.callsFile;
        countries = realCalls.countryFile;
    }
    startWorker(realCalls.builder, [this, calls, countries] {
        const pileup::RealCalls all = pileup::RealCalls::load(calls);
        const score::CountryFile cty = score::CountryFile::load(countries);
        auto lists = std::make_shared<contest::RealCallLists>();
        if (all.available()) {
            lists->russia = all.area(pileup::Area::Russia, cty);
            lists->europe = all.area(pileup::Area::Europe, cty);
            lists->world = all.all();
        }
        std::lock_guard lock(mtx);
        realCalls.lists = std::move(lists);
        realCalls.building = false;
    });
}

const QStringList* mainForm::realCallsNow() const {
    if (!realCalls.on || !realCalls.lists) return nullptr;
    const contests::Contest* row = contests::byMode(contestChoice.mode);
    if (!row) return nullptr;
    // The callbook chosen is the one whose caption lbl_File shows.
    contests::RealCalls area = contests::RealCalls::None;
    for (const contests::Book& b : row->books)
        if (b.caption && lbl_File.text == contests::text(b.caption)) area = b.realCalls;
    return realCalls.listFor(area);
}

namespace contest {

const QStringList* RealCallsOption::listFor(contests::RealCalls area) const {
    if (!lists) return nullptr;
    const QStringList* list = nullptr;
    switch (area) {
    case contests::RealCalls::Russia:
        list = &lists->russia;
        break;
    case contests::RealCalls::Europe:
        list = &lists->europe;
        break;
    case contests::RealCalls::World:
        list = &lists->world;
        break;
    case contests::RealCalls::None:
        break;
    }
    return list && !list->isEmpty() ? list : nullptr;
}

} // namespace contest
