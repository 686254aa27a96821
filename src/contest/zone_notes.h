#pragma once
// The notes of the operator's own zone that CQ WW and the IARU Championship show in the
// callbook's caption. The trainer writes them in Russian, as all its texts, with the zone or the
// call in place of %1; the window translates them as it shows them (trainerText), so that a
// change of language changes them at once.

#include <QtGlobal>

namespace contest {

struct ZoneNote {
    const char* context;
    const char* russian;
};

inline constexpr ZoneNote cqZoneNote{"WorldContests", QT_TRANSLATE_NOOP("WorldContests", "Ваша зона CQ: %1")};
inline constexpr ZoneNote ituZoneNote{"WorldContests",
                                      QT_TRANSLATE_NOOP("WorldContests", "Ваша зона ITU: %1")};
inline constexpr ZoneNote noCallNote{
    "WorldContests", QT_TRANSLATE_NOOP("WorldContests", "Введите позывной: «Установки» › «Позывной»")};
inline constexpr ZoneNote unknownCallNote{
    "WorldContests", QT_TRANSLATE_NOOP("WorldContests", "Позывной %1 не найден в cty.dat: зона неизвестна")};
inline constexpr ZoneNote zoneNotes[] = {cqZoneNote, ituZoneNote, noCallNote, unknownCallNote};

} // namespace contest
