// The staircase against a simulated operator whose chance of a right copy falls with the speed
// (or rises with the signal over the noise) along a logistic curve: over many seeded runs the
// thresholds land where the rule's theory puts them, and the spread of the thresholds is the one
// the staircase's own Markov chain gives, computed exactly.

#include "drills/drill.h"
#include "drills/staircase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

namespace {

using drills::Staircase;
using drills::StaircaseRule;

constexpr int kRuns = 1000;
constexpr int kReversalsPerRun = 10; // four with the first step, six with the later one
constexpr double kSlope = 2.0;       // of the logistic, in WPM or dB

// The operator's chance of a right copy at level x.
struct Operator {
    double midpoint; // 50 % right
    int harder;      // +1: higher is harder
    double p(double x) const { return 1.0 / (1.0 + std::exp(harder * (x - midpoint) / kSlope)); }
    // The level copied right with chance q.
    double pointOf(double q) const { return midpoint - harder * kSlope * std::log(q / (1.0 - q)); }
};

struct Spread {
    double mean = 0.0, sd = 0.0;
};

// The thresholds of kRuns seeded runs.
Spread simulate(const StaircaseRule& rule, double start, const Operator& op) {
    double sum = 0.0, squares = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        std::mt19937_64 gen(1000 + run);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        Staircase s(rule, start);
        while (s.reversals() < kReversalsPerRun)
            s.record(u(gen) < op.p(s.level()));
        const double t = s.threshold()->level;
        sum += t;
        squares += t * t;
    }
    const double mean = sum / kRuns;
    return {mean, std::sqrt((squares - kRuns * mean * mean) / (kRuns - 1))};
}

// The threshold's exact mean and spread: the staircase is a Markov chain on (level, right copies
// in a row, last direction, reversals so far), walked trial by trial until every path has made its
// reversals, each state carrying its chance and the first two moments of the sum of the reversals
// averaged. Levels are whole steps here, within the rule's range.
Spread theory(const StaircaseRule& rule, int start, const Operator& op) {
    struct Mass {
        double p = 0.0, s1 = 0.0, s2 = 0.0; // chance, and chance times the sum and its square
    };
    const int low = static_cast<int>(rule.lowest), high = static_cast<int>(rule.highest);
    const int levels = high - low + 1, rows = rule.down, dirs = 3;
    const auto at = [&](int level, int inRow, int dir, int reversals) {
        return ((reversals * dirs + (dir + 1)) * rows + inRow) * levels + (level - low);
    };
    const std::size_t size = static_cast<std::size_t>(kReversalsPerRun * dirs * rows * levels);
    std::vector<Mass> now(size), next(size);
    now[at(start, 0, 0, 0)].p = 1.0;
    const int firstAveraged = kReversalsPerRun - rule.reversalsAveraged; // reversals before them
    double mean = 0.0, meanSquare = 0.0, left = 1.0;
    for (int trial = 0; trial < 20000 && left > 1e-13; ++trial) {
        std::fill(next.begin(), next.end(), Mass{});
        left = 0.0;
        for (int r = 0; r < kReversalsPerRun; ++r)
            for (int dir = -1; dir <= 1; ++dir)
                for (int inRow = 0; inRow < rows; ++inRow)
                    for (int level = low; level <= high; ++level) {
                        const Mass m = now[at(level, inRow, dir, r)];
                        if (m.p == 0.0) continue;
                        const double right = op.p(level);
                        auto move = [&](int direction, double chance) {
                            Mass to{m.p * chance, m.s1 * chance, m.s2 * chance};
                            int reversals = r;
                            if (dir != 0 && dir != direction) {
                                ++reversals;
                                if (reversals > firstAveraged) { // the sum takes this level
                                    to.s2 += 2.0 * level * to.s1 + to.p * level * level;
                                    to.s1 += to.p * level;
                                }
                            }
                            if (reversals == kReversalsPerRun) {
                                const double n = rule.reversalsAveraged;
                                mean += to.s1 / n;
                                meanSquare += to.s2 / (n * n);
                                return;
                            }
                            const int step = static_cast<int>(
                                reversals < rule.reversalsBeforeLater ? rule.firstStep : rule.laterStep);
                            const int toLevel = std::clamp(level + direction * rule.harder * step, low, high);
                            Mass& into = next[at(toLevel, 0, direction, reversals)];
                            into.p += to.p;
                            into.s1 += to.s1;
                            into.s2 += to.s2;
                            left += to.p;
                        };
                        if (inRow + 1 >= rows) {
                            move(+1, right);
                        } else {
                            Mass& into = next[at(level, inRow + 1, dir, r)];
                            into.p += m.p * right;
                            into.s1 += m.s1 * right;
                            into.s2 += m.s2 * right;
                            left += m.p * right;
                        }
                        move(-1, 1.0 - right);
                    }
        now.swap(next);
    }
    return {mean, std::sqrt(meanSquare - mean * mean)};
}

struct Case {
    const char* name;
    int down;         // right copies in a row that make it harder (0: the drill's own rule, as it is)
    bool speed;       // the speed drill (else the SNR drill)
    double converges; // the share right the rule converges on
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class StaircaseRuns : public ::testing::TestWithParam<Case> {};

TEST_P(StaircaseRuns, ThresholdsLandOnTheRulesPointWithTheSpreadTheChainGives) {
    const Case c = GetParam();
    StaircaseRule rule = c.speed ? drills::speedRule() : drills::snrRule();
    if (c.down) rule.down = c.down;
    const Operator op{c.speed ? 28.0 : 3.0, rule.harder};
    const int start = c.speed ? 20 : 15;
    const Spread sim = simulate(rule, start, op);
    const Spread exact = theory(rule, start, op);

    std::cout << c.name << ": runs " << sim.mean << " ± " << sim.sd << ", chain " << exact.mean << " ± "
              << exact.sd << ", 70.7 % point " << op.pointOf(0.7071) << ", 50 % point " << op.pointOf(0.5)
              << '\n';
    // Where the rule converges, within a step of 1 WPM / 1 dB.
    EXPECT_NEAR(sim.mean, op.pointOf(c.converges), 1.0) << c.name;
    // The runs agree with the chain: the mean within four standard errors, the spread within 10 %.
    EXPECT_NEAR(sim.mean, exact.mean, 4.0 * exact.sd / std::sqrt(double(kRuns))) << c.name;
    EXPECT_NEAR(sim.sd / exact.sd, 1.0, 0.10) << c.name << " sd " << sim.sd << " vs " << exact.sd;
    // And the 70.7 % point is told apart from the 50 % one: only 2-down 1-up finds it.
    const bool finds707 = std::abs(sim.mean - op.pointOf(0.7071)) < 1.0;
    EXPECT_EQ(finds707, c.converges > 0.6) << c.name << " mean " << sim.mean;
}

INSTANTIATE_TEST_SUITE_P(Rules, StaircaseRuns,
                         ::testing::Values(Case{"speed_drill_2down1up", 0, true, 0.7071},
                                           Case{"snr_drill_2down1up", 0, false, 0.7071},
                                           Case{"speed_1down1up", 1, true, 0.5},
                                           Case{"snr_1down1up", 1, false, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps and the reversals, copy by copy: 2 WPM until the fourth reversal, 1 WPM after it.
TEST(Staircase, StepsTwoThenOneAfterTheFourthReversal) {
    Staircase s(drills::speedRule(), 20);
    const bool copies[] = {true, true, true,  true, false, true, true, false,
                           true, true, false, true, true,  true, true, false};
    const double levels[] = {20, 20, 22, 22, 24, 22, 22, 24, 22, 22, 23, 22, 22, 23, 23, 24};
    for (std::size_t i = 0; i < std::size(copies); ++i) {
        EXPECT_EQ(s.level(), levels[i]) << "copy " << i + 1;
        s.record(copies[i]);
    }
    EXPECT_EQ(s.level(), 23);
    // Turns at 24 (down), 22 (up), 24, 22, then by single steps at 23, 22 and 24.
    EXPECT_EQ(s.reversalLevels(), (std::vector<double>{24, 22, 24, 22, 23, 22, 24}));
    const auto t = s.threshold();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->reversals, 6);
    EXPECT_DOUBLE_EQ(t->level, 137.0 / 6); // 22, 24, 22, 23, 22, 24
    EXPECT_NEAR(t->spread, std::sqrt(174.0 / 36 / 5), 1e-12);
}

TEST(Staircase, ASignalOverNoiseStaircaseGoesDownWhenRightAndStaysInItsRange) {
    Staircase s(drills::snrRule(), -8);
    for (int i = 0; i < 10; ++i)
        s.record(true);
    EXPECT_EQ(s.level(), -10);
    s.record(false);
    EXPECT_EQ(s.level(), -8);
    EXPECT_EQ(s.reversals(), 1);
}

} // namespace
