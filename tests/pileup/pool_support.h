#pragma once
// Stations for the pile-up tests, drawn the way the trainer draws them (a call, a pitch in the
// range, the rest as any station has it) from a seeded generator; and the chi-square check of
// counts against a Poisson law.

#include "band/random.h"
#include "pileup/caller_pool.h"

#include <QStringList>

#include <vector>

namespace pileup_test {

class StationDraw {
  public:
    // Calls made up of a prefix, an area and letters, unless a callbook is given to draw rows from.
    StationDraw(std::uint64_t seed, int pitchMinHz, int pitchMaxHz, QStringList callbook = {});
    pileup::Station operator()();
    int draws() const { return draws_; }

  private:
    band::Random random_;
    int pitchMin_, pitchMax_;
    QStringList callbook_;
    int draws_ = 0;
};

// Pearson's statistic of counts (counts[k]: how many times k was seen) against Poisson(mean),
// with zero folded into one when atLeastOne, over bins merged until each expects at least five.
struct ChiSquare {
    double statistic = 0;
    int degreesOfFreedom = 0;
    // The statistic's critical value at p = 0.001 for these degrees of freedom.
    double critical() const;
    bool fits() const { return statistic < critical(); }
};
ChiSquare poissonFit(const std::vector<int>& counts, double mean, bool atLeastOne);

} // namespace pileup_test
