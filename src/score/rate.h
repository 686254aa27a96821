#pragma once
// How fast the log grows: contacts an hour over the last 10 and 60 minutes, the best
// 10 minutes of the run, and the counts per 5 minutes the rate graph draws.

#include "score/contact.h"

#include <vector>

namespace score {

struct Rate {
    int last10 = 0; // contacts an hour over the 10 minutes up to now (count × 6)
    int last60 = 0; // contacts in the 60 minutes up to now
    int best10 = 0; // contacts an hour over the best 10 minutes of the log (count × 6)
    bool operator==(const Rate&) const = default;
};

// A contact logged at t counts in the window (now − length, now]. The best 10 minutes are the
// most contacts in any 10 minutes of the log, whenever it was.
Rate rate(const Log& log, const QDateTime& now);

// Contacts per 5 minutes from start (bucket i holds [start + 5i min, start + 5(i+1) min)),
// through the bucket of the last contact or of now, whichever is later; contacts before start
// are left out.
std::vector<int> perFiveMinutes(const Log& log, const QDateTime& start, const QDateTime& now);

// The rate of a log that grows one contact at a time, as the statistics window follows it:
// each contact added and each figure asked for costs a search of the times kept, not a pass
// over the log. rate() equals rate() of the log of the contacts added so far.
class RunningRate {
  public:
    void add(const QDateTime& loggedUtc);
    Rate rate(const QDateTime& now) const;
    // Contacts per bin of binMinutes from start (bin i holds [start + i·bin, start + (i+1)·bin)),
    // through the bin of the last contact or of now, whichever is later; contacts before start
    // are left out. With 5-minute bins, what perFiveMinutes gives.
    std::vector<int> perBin(const QDateTime& start, const QDateTime& now, int binMinutes) const;
    // The time of the last contact, or null with none.
    QDateTime last() const;

  private:
    int endingAt(std::size_t j) const; // contacts in the 10 minutes up to the j-th
    std::vector<qint64> times_;        // ascending
    int best_ = 0;                     // most contacts in 10 minutes ending on a contact
};

// The running total of the buckets.
std::vector<int> cumulative(const std::vector<int>& buckets);

// The mean time from the station's last element to the operator's Enter over the contacts
// that know it, in ms; -1 when none does.
double meanEnterDelayMs(const Log& log);

} // namespace score
