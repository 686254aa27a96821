#pragma once
// A drill: the trainer's stations chosen to train the operator, contact by contact, until the
// operator stops it or its length ends. A threshold drill moves the station's speed or its
// strength over the noise along a staircase; the weak-character drill draws the stations whose
// calls hold the characters the operator miscopies most. Nothing here knows of the window or of
// the trainer: the trainer asks for the next station's level and tells of each contact logged.

#include "drills/staircase.h"
#include "drills/weak_chars.h"
#include "score/char_table.h"
#include "score/contact.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace drills {

enum class Kind { Speed, Snr, WeakCharacters };

struct Settings {
    Kind kind = Kind::Speed;
    int length = 40;          // contacts
    int startWpm = 20;        // the speed drill's first station
    double startSnrDb = 15.0; // the SNR drill's first station
    int fixedWpm = 25;        // the SNR and weak-character drills' speed
};

// The staircase rules of the two threshold drills.
StaircaseRule speedRule(); // 2-down 1-up, 2 then 1 WPM, 10..60 WPM
StaircaseRule snrRule();   // 2-down 1-up, 2 then 1 dB, -10..+40 dB

// A copy counts as right when the call was sent back right at the first try and every exchange
// item was copied right (the log shows "+").
bool copiedRight(int mode, const score::Contact& c);

// One aimed character: its error rate before the drill and during it.
struct CharRates {
    QChar ch;
    int sentBefore = 0, wrongBefore = 0;
    int sentDuring = 0, wrongDuring = 0;
    double before() const { return sentBefore ? double(wrongBefore) / sentBefore : 0.0; }
    double during() const { return sentDuring ? double(wrongDuring) / sentDuring : 0.0; }
};

struct Result {
    Kind kind = Kind::Speed;
    int mode = 0;
    QDateTime startedUtc;
    std::vector<Trial> trials;         // the threshold drills' staircase
    std::optional<Threshold> estimate; // none before the first reversal
    std::vector<CharRates> characters; // the weak-character drill's aimed characters
    int contacts = 0;
};

class Drill {
  public:
    // before: the operator's character table so far (this session, and the history's when kept).
    Drill(Settings settings, int mode, const std::vector<score::CharRow>& before, QDateTime startedUtc);

    Kind kind() const { return settings_.kind; }
    const Settings& settings() const { return settings_; }
    // The next station's speed (words per minute) and strength over the noise (none: as drawn).
    std::optional<int> stationWpm() const;
    std::optional<double> stationSnrDb() const;
    // The draw the weak-character drill makes (none for the threshold drills).
    const WeakDraw* weakDraw() const;

    // A contact was logged; a copy is right as copiedRight says.
    void logged(int mode, const score::Contact& c);
    int contacts() const { return contacts_; }
    bool over() const;

    const Staircase& staircase() const { return stairs_; }
    Result result() const;
    // The text shown beside the mode caption while the drill runs.
    QString caption() const;

  private:
    void aimAgain();

    Settings settings_;
    int mode_;
    QDateTime started_;
    Staircase stairs_;
    int contacts_ = 0;
    std::map<QChar, CharRates> rates_; // every character seen, before and during
    WeakDraw weak_;
    std::vector<QChar> aimedEver_; // in the order they were first aimed at
};

QString kindName(Kind k);
// The result as CSV: a header line, then one line per contact (or per aimed character).
QString resultCsv(const Result& r);

} // namespace drills
