#pragma once
// Russia's regions as the callbooks and the contests name them: the two-letter region code
// (the first two characters of an RDA district, "NN" of "NN42"), its federal district, its
// continent as the country file counts it, and the region a Russian callsign belongs to.

#include <QString>

#include <optional>

namespace score {

enum class FederalDistrict {
    Central,
    NorthWestern,
    Southern,
    NorthCaucasian,
    Volga,
    Ural,
    Siberian,
    FarEastern
};

// The federal district of a region code ("MA", "NN", "PK"); nothing for an unknown code.
std::optional<FederalDistrict> federalDistrict(const QString& regionCode);

// The continent of a region as the country file has it: "EU" west of the Urals (with Perm
// and Komi), "AS" beyond; nothing for an unknown code.
std::optional<QString> regionContinent(const QString& regionCode);

// The region code of a Russian callsign by its call area digit and the first letter after it
// ("UA3TCF" → "NN", "R9XAU" → "KO", "UA2FM" → "KA"); nothing when the call does not show one.
std::optional<QString> regionOfCall(const QString& call);

} // namespace score
