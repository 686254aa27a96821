#pragma once
// The adaptive staircase a threshold drill follows: after `down` right copies in a row the level
// moves one step harder, after one wrong copy one step easier. With two right copies to one
// wrong ("2-down 1-up") it settles where the operator copies right 70.7 % of the time
// (p² = 1/2); with one to one, at 50 %. The step is the first step until the fourth reversal and
// the later step after it; the threshold is the mean of the last six reversals, with their spread.

#include <optional>
#include <vector>

namespace drills {

struct StaircaseRule {
    int down = 2;                 // right copies in a row that make it harder
    double firstStep = 2.0;       // until the reversal that ends the first phase
    double laterStep = 1.0;       // after it
    int reversalsBeforeLater = 4; // reversals made with the first step
    int reversalsAveraged = 6;    // the last reversals the threshold is the mean of
    // +1: a higher level is harder (speed); -1: a lower level is harder (signal over noise).
    int harder = +1;
    double lowest = -1e9, highest = 1e9; // the level stays within these
};

// One trial of the staircase: the level it was made at and how it came out.
struct Trial {
    double level = 0.0;
    bool right = false;
    bool reversal = false; // the level turned here (its direction changed after this trial)
};

struct Threshold {
    double level = 0.0;  // the mean of the last reversals
    double spread = 0.0; // their standard deviation (n - 1)
    int reversals = 0;   // how many it is the mean of
};

class Staircase {
  public:
    Staircase(StaircaseRule rule, double start);

    double level() const { return level_; }
    // One copy at the present level; the level moves as the rule says.
    void record(bool right);

    int reversals() const { return static_cast<int>(reversalLevels_.size()); }
    const std::vector<double>& reversalLevels() const { return reversalLevels_; }
    const std::vector<Trial>& trials() const { return trials_; }
    const StaircaseRule& rule() const { return rule_; }
    // The mean of the last reversals (of as many as there are, up to the rule's number); none
    // before the first reversal.
    std::optional<Threshold> threshold() const;

  private:
    double step() const;

    StaircaseRule rule_;
    double level_;
    int rightInRow_ = 0;
    int lastDirection_ = 0; // +1 harder, -1 easier, 0: not moved yet
    std::vector<double> reversalLevels_;
    std::vector<Trial> trials_;
};

} // namespace drills
