#pragma once
// The country file every contest logger reads (cty.dat of Debian's hamradio-files): the DXCC
// (and WAE) entities with their zones and continent, and the prefixes and exact calls that
// belong to each. A call's country is the entity of its exact entry, else of its longest
// matching prefix; an entry may override the entity's CQ zone, ITU zone and continent.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace score {

struct Country {
    QString name;   // "European Russia"
    QString prefix; // the entity's primary prefix ("UA"; "*" marks a WAE-only entity)
    int cqZone = 0, ituZone = 0;
    QString continent;       // "EU", "AS", "AF", "NA", "SA", "OC", "AN"
    double lat = 0, lon = 0; // degrees, north and EAST positive (the file has west positive)
    double utcOffset = 0;    // hours
    int entity = -1;         // index of the entity in the file, the same for all its entries
    // The DXCC entity it counts as: the entity itself, or for a WAE-only entity the DXCC
    // entity it lies in (Sicily's IT9 is Italy, European Turkey's TA1 is Turkey). Multipliers
    // by the DXCC list take this one.
    int dxcc = -1;
};

// The WAE-only entities of the country file ("*" before the prefix) and the primary prefix of
// the DXCC entity each lies in.
struct WaeParent {
    const char* waePrefix;  // as the file writes it, "*IT9"
    const char* dxccPrefix; // "I"
};
inline constexpr WaeParent waeParents[] = {
    {"*4U1V", "OE"}, // Vienna International Centre: Austria
    {"*GM/s", "GM"}, // Shetland Islands: Scotland
    {"*IG9", "I"},   // African Italy: Italy
    {"*IT9", "I"},   // Sicily: Italy
    {"*JW/b", "JW"}, // Bear Island: Svalbard
    {"*TA1", "TA"},  // European Turkey: Turkey (the file's "Asiatic Turkey")
};

// Where the installed country file lies.
inline constexpr const char* installedCountryFile = "/usr/share/hamradio-files/cty.dat";

class CountryFile {
  public:
    // Reads the file's text; entries it cannot read are skipped.
    static CountryFile parse(const QByteArray& text);
    // Reads the file at path; an empty CountryFile when it cannot be read.
    static CountryFile load(const QString& path = QString::fromLatin1(installedCountryFile));

    bool empty() const { return entities.empty(); }
    int entityCount() const { return static_cast<int>(entities.size()); }

    // The country of a callsign, in either case. A portable call is looked up by its country
    // part: "/P", "/M", "/QRP", "/A" are dropped, "/MM" and "/AM" are at sea (no country),
    // "/9" changes the call area ("UA3ABC/9" as "UA9ABC"), and of two parts the shorter is the
    // prefix ("DL/UA3ABC", "UA3ABC/DL"). Nothing when no entry matches.
    std::optional<Country> lookup(const QString& call) const;

    // The entities the file lists, in its order (an entity's Country::entity is its index).
    const std::vector<Country>& allEntities() const { return entities; }

  private:
    struct Entry {
        int entity = -1;
        int cqZone = 0, ituZone = 0; // 0: the entity's
        QString continent;           // "": the entity's
    };
    std::optional<Country> country(const Entry& e) const;
    std::optional<Country> byPrefix(const QString& text) const;

    std::vector<Country> entities;
    QHash<QString, Entry> exact, prefixes;
    int longestPrefix = 0;
};

// A maritime mobile call: its last part is "/MM" ("UA3ABC/MM"). It lies in no country.
bool isMaritimeMobile(const QString& call);

// True for the three entities of Russia in the file: European Russia, Asiatic Russia and
// Kaliningrad.
bool isRussia(const Country& c);

} // namespace score
