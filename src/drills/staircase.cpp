/*
 * Runs an adaptive level up and down and averages its latest turning points into a threshold.
 * record() makes all the changes: it stores the trial, decides whether the level moves, notes a
 * turn, then moves. step() and threshold() only read the turns that record() has gathered.
 */
#include "drills/staircase.h"

#include <algorithm>
#include <cmath>

namespace drills {

Staircase::Staircase(StaircaseRule rule, double start)
    : rule_(rule), level_(std::clamp(start, rule.lowest, rule.highest)) {}

double Staircase::step() const {
    return reversals() < rule_.reversalsBeforeLater ? rule_.firstStep : rule_.laterStep;
}

void Staircase::record(bool right) {
    trials_.push_back({level_, right, false});
    int direction = 0;
    if (right) {
        if (++rightInRow_ >= rule_.down) {
            direction = +1;
            rightInRow_ = 0;
        }
    } else {
        direction = -1;
        rightInRow_ = 0;
    }
    if (direction == 0) return;
    // A turn is counted at the level where it happened, before the step taken from it.
    if (lastDirection_ != 0 && direction != lastDirection_) {
        reversalLevels_.push_back(level_);
        trials_.back().reversal = true;
    }
    lastDirection_ = direction;
    // The turn is already counted here, so with the default rule the move away from the fourth
    // reversal uses laterStep. At a bound the level may stay put, yet the direction is still
    // remembered.
    level_ = std::clamp(level_ + direction * rule_.harder * step(), rule_.lowest, rule_.highest);
}

std::optional<Threshold> Staircase::threshold() const {
    if (reversalLevels_.empty()) return std::nullopt;
    const int n = std::min<int>(rule_.reversalsAveraged, reversals());
    const auto first = reversalLevels_.end() - n;
    double sum = 0.0;
    for (auto it = first; it != reversalLevels_.end(); ++it)
        sum += *it;
    Threshold t;
    t.reversals = n;
    t.level = sum / n;
    // A single reversal leaves spread at 0, since n - 1 would be zero; levels 10, 12 and 14 give
    // mean 12 and spread 2.
    if (n > 1) {
        double squares = 0.0;
        for (auto it = first; it != reversalLevels_.end(); ++it)
            squares += (*it - t.level) * (*it - t.level);
        t.spread = std::sqrt(squares / (n - 1));
    }
    return t;
}

} // namespace drills
