#pragma once
// The score of each contest mode, from the trainee's side as a Russian station, one band, CW:
// QSO points, multipliers and score, claimed (the log as copied) and verified (only contacts
// whose every copy was right). A station worked twice scores nothing the second time.

#include "contests/contests.h"
#include "score/contact.h"
#include "score/country_file.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace score {

// The operator's own station settings; a null or empty text is unset.
struct Settings {
    QString call;        // "Позывной"
    QString coordinates; // "Координаты", as RAEM sends them ("55N37E")
    QString locator;     // "QTH-Локатор", six characters
    QString district;    // "RDA", the region code and the district number ("MA07")
};

// A setting a mode needs to score, named as the "Установки" menu names it.
using Setting = contests::Setting;
QString settingName(Setting s); // "RDA", "Координаты", "QTH-Локатор"

// What a mode needs of the settings and the country file.
struct Needs {
    std::optional<Setting> setting; // unset or unreadable: the score cannot be counted
    bool countryFile = false;       // the mode needs the country file
};
Needs needs(int mode);

struct Totals {
    int qsos = 0;  // contacts that score (dupes and, when verified, busted ones left out)
    int dupes = 0; // contacts with a station already worked
    long long points = 0;
    int mults = 0;
    long long score = 0;
    bool operator==(const Totals&) const = default;
};

struct Score {
    // Set when a setting the mode needs is unset or cannot be read: enter it first.
    std::optional<Setting> missing;
    bool countryFileMissing = false; // the mode needs the country file and it was not found
    bool ready() const { return !missing && !countryFileMissing; }
    Totals claimed, verified;
    std::vector<long long> claimedPoints, verifiedPoints; // per contact of the log
    // The claimed multipliers by kind ("country", "cqzone", "ituzone", "prefix", "district",
    // and the described contests' own kinds): how many of each.
    std::map<QString, int> claimedMultsByKind;
};

Score scoreLog(int mode, const Log& log, const Settings& settings, const CountryFile& countries);

// The score of a log that grows one contact at a time, as the statistics window follows it:
// each contact added costs its own lookups, not the whole log's. score() equals scoreLog of
// the contacts added so far. The country file must outlive it.
class RunningScore {
  public:
    RunningScore(int mode, const Settings& settings, const CountryFile& countries);
    ~RunningScore();
    RunningScore(const RunningScore&) = delete;
    RunningScore& operator=(const RunningScore&) = delete;

    void add(const Contact& c);
    const Score& score() const { return score_; }

  private:
    struct Passes;
    std::unique_ptr<Passes> passes_;
    int mode_;
    Score score_;
};

} // namespace score
