// An hour of pile-up, simulated on the stream clock (no real time passes): an operator who
// calls CQ, copies callers exactly, sends partial calls and near misses, misses some, and
// closes each contact. The callers each CQ and each TU bring must follow Poisson's law with
// the activity as mean (half of it after a TU); no two calls start within 60 ms, no two
// callers sound within 30 Hz; every caller but the one being worked calls as often as its
// patience and then gives up, whoever the operator's partial calls were meant for.

#include "pool_support.h"

#include "pileup/caller_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace pileup;
using pileup_test::poissonFit;
using pileup_test::StationDraw;

namespace {

constexpr int rate = 8000;
constexpr std::int64_t second = rate;
constexpr std::int64_t msec(int ms) {
    return std::int64_t(ms) * rate / 1000;
}

// One plan the pool made: when the operator's sound ended, whether it followed a TU, what started.
struct Plan {
    std::int64_t end = 0;
    bool afterTu = false;
    bool partial = false; // the callers a partial call was meant for, the best first
    std::vector<Start> starts;
};

struct Hour {
    std::vector<int> cqNew, tuNew; // histograms: new callers per CQ, per TU
    int cqs = 0, tus = 0;
    std::vector<Plan> plans;
    std::vector<Start> allStarts;
    int closestPitchesHz = 1 << 30; // the smallest gap between two callers ever in the pile
    int callerCount = 0;
    int callsOverPatience = 0;  // callers seen having called more than `patience` times (must be 0)
    int leftBeforePatience = 0; // callers gone before calling `patience` times (must be 0)
    int leftAfterPatience = 0;  // the rest of the callers who gave up
    std::set<int> patiences;
    int waitingAtTu = 0, tailEnders = 0; // waiting callers calling after a TU; of them, tail-enders
    int startsPlanned = 0, sentTwice = 0;
    int gaveUp = 0, crowdedOut = 0;
    int worked = 0;
    std::map<Reply, int> replies;
};

void count(std::vector<int>& histogram, int k) {
    if (int(histogram.size()) <= k) histogram.resize(std::size_t(k) + 1);
    ++histogram[std::size_t(k)];
}

// The operator's hour. Its own choices come from its own generator, so that the pool's draws
// are the pool's alone.
Hour simulate(double activity, std::uint64_t seed) {
    Hour h;
    band::Random poolRandom(seed), op(seed ^ 0x5eed);
    PoolSettings settings;
    settings.activity = activity;
    // A range wide enough for every caller drawn, so that the counts are Poisson's alone (how
    // callers stay away from a crowded range is tested on its own).
    settings.pitchMinHz = 300;
    settings.pitchMaxHz = 3300;
    CallerPool pool(settings, [&] { return poolRandom.uniform(); });
    StationDraw draw(seed + 1, settings.pitchMinHz, settings.pitchMaxHz);
    const CallerPool::Draw drawStation = [&] { return draw(); };

    std::map<int, Caller> seen; // every caller ever in the pile, as last seen
    auto look = [&](std::int64_t) {
        std::vector<int> pitches;
        std::set<int> now;
        for (const Caller& c : pool.waiting()) {
            if (!seen.count(c.id)) h.patiences.insert(c.patience);
            if (c.calls > c.patience) ++h.callsOverPatience;
            seen[c.id] = c;
            now.insert(c.id);
            pitches.push_back(c.station.pitchHz);
        }
        if (pool.working()) {
            seen[pool.working()->id] = *pool.working();
            now.insert(pool.working()->id);
            pitches.push_back(pool.working()->station.pitchHz);
        }
        std::sort(pitches.begin(), pitches.end());
        for (std::size_t i = 1; i < pitches.size(); ++i)
            h.closestPitchesHz = std::min(h.closestPitchesHz, pitches[i] - pitches[i - 1]);
        // Who left since the last look without being worked.
        for (auto it = seen.begin(); it != seen.end();) {
            if (now.count(it->first) || it->second.patience == 0) {
                ++it;
                continue;
            }
            const Caller& c = it->second;
            if (c.calls < c.patience)
                ++h.leftBeforePatience;
            else
                ++h.leftAfterPatience;
            it = seen.erase(it);
        }
    };
    auto record = [&](std::int64_t end, bool afterTu, const std::vector<Start>& starts,
                      bool partial = false) {
        h.plans.push_back({end, afterTu, partial, starts});
        for (const Start& s : starts) {
            h.allStarts.push_back(s);
            ++h.startsPlanned;
            if (s.repeats == 2) ++h.sentTwice;
            if (s.tailEnd) ++h.tailEnders;
        }
    };
    auto newIds = [&](const std::set<int>& before) {
        int n = 0;
        for (const Caller& c : pool.waiting())
            if (!before.count(c.id)) ++n;
        return n;
    };
    auto ids = [&] {
        std::set<int> s;
        for (const Caller& c : pool.waiting())
            s.insert(c.id);
        for (const auto& [id, c] : seen)
            s.insert(id);
        return s;
    };
    // The callers heard: their calls take about a second and a half after the last start.
    auto listen = [](const std::vector<Start>& starts, std::int64_t from) {
        std::int64_t last = from;
        for (const Start& s : starts)
            last = std::max(last, s.at);
        return last + msec(1500);
    };

    std::int64_t t = 0;
    bool cqNext = true;
    int followUp = 0; // the best fit of the last partial call, heard again (0: none; ids start at 1)
    const std::int64_t hour = 3600 * second;
    while (t < hour) {
        if (cqNext || pool.waiting().empty()) {
            t += 2 * second; // the CQ
            const std::set<int> before = ids();
            const std::vector<Start> starts = pool.cq(t, drawStation);
            count(h.cqNew, newIds(before));
            ++h.cqs;
            record(t, false, starts);
            look(t);
            t = listen(starts, t);
        }
        cqNext = false;
        // The operator sends what was copied of one caller.
        const std::vector<Caller>& w = pool.waiting();
        if (w.empty()) continue;
        // The best fit of a partial call is taken next, as an operator follows it up.
        const auto fit = std::find_if(w.begin(), w.end(), [&](const Caller& c) { return c.id == followUp; });
        const QString call =
            fit != w.end() ? fit->station.call : w[std::size_t(op.uniform() * double(w.size()))].station.call;
        const double pick = op.uniform();
        QString copy;
        if (pick < 0.55)
            copy = call; // copied right
        else if (pick < 0.75)
            copy = call.left(3) + u'?'; // a partial
        else if (pick < 0.85)
            copy = QChar(u'?') + call.right(2); // the end of it
        else if (pick < 0.93)
            copy = call.left(call.size() - 1) + u'Q'; // a near miss
        else
            copy = QStringLiteral("QQQQQQ"); // nothing of it
        t += second;
        const Answer a = pool.call(t, copy);
        ++h.replies[a.reply];
        followUp = 0;
        if (a.reply == Reply::Partial && !a.starts.empty()) followUp = a.starts.front().id;
        record(t, false, a.starts, a.reply == Reply::Partial);
        look(t);
        if (a.working) {
            // The contact: the exchange, the copy, the closing; one in twenty ends NIL.
            t += 6 * second;
            const bool logged = op.uniform() >= 0.05;
            if (logged) {
                ++h.worked;
                seen[a.working->id].patience = 0; // worked: not a caller who left
            }
            t += msec(500); // " TU"
            const std::set<int> before = ids();
            const std::vector<Start> starts = pool.tu(t, drawStation, logged);
            for (const Start& s : starts)
                if (before.count(s.id)) ++h.waitingAtTu;
            count(h.tuNew, newIds(before));
            ++h.tus;
            record(t, true, starts);
            look(t);
            t = listen(starts, t);
            cqNext = op.uniform() < 0.9;
        } else {
            t = listen(a.starts, t);
        }
    }
    h.gaveUp = pool.gaveUp();
    h.crowdedOut = pool.crowdedOut();
    h.callerCount = draw.draws();
    return h;
}

class SimulatedHour : public ::testing::TestWithParam<double> {
  protected:
    static const Hour& hour(double activity) {
        static std::map<double, Hour> hours;
        auto it = hours.find(activity);
        if (it == hours.end()) it = hours.emplace(activity, simulate(activity, 20261220)).first;
        return it->second;
    }
    const Hour& h = hour(GetParam());
};

TEST_P(SimulatedHour, NewCallersPerCqFollowPoissonWithTheActivityAsMeanAtLeastOne) {
    const double a = GetParam();
    ASSERT_EQ(h.crowdedOut, 0) << "the pitch range must leave room for every caller drawn";
    ASSERT_GE(h.cqs, 150);
    ASSERT_FALSE(h.cqNew.empty());
    EXPECT_EQ(h.cqNew[0], 0) << "a CQ always brings someone";
    const pileup_test::ChiSquare fit = poissonFit(h.cqNew, a, true);
    EXPECT_TRUE(fit.fits()) << "chi-square " << fit.statistic << " on " << fit.degreesOfFreedom << " df";
    // The check tells a wrong mean: a third off either way (at least 0.6) is rejected.
    const double off = std::max(a / 3, 0.6);
    for (const double wrong : {a - off, a + off}) {
        const pileup_test::ChiSquare other = poissonFit(h.cqNew, wrong, true);
        EXPECT_FALSE(other.fits()) << "mean " << wrong << ": chi-square " << other.statistic;
    }
}

TEST_P(SimulatedHour, NewCallersPerTuFollowPoissonWithHalfTheActivity) {
    const double a = GetParam();
    ASSERT_GE(h.tus, 200);
    const pileup_test::ChiSquare fit = poissonFit(h.tuNew, a / 2, false);
    EXPECT_TRUE(fit.fits()) << "chi-square " << fit.statistic << " on " << fit.degreesOfFreedom << " df";
    const pileup_test::ChiSquare full = poissonFit(h.tuNew, a, false);
    EXPECT_FALSE(full.fits()) << "the whole activity after a TU: chi-square " << full.statistic;
}

TEST_P(SimulatedHour, NoTwoCallsStartWithin60Ms) {
    std::vector<std::int64_t> at;
    for (const Start& s : h.allStarts)
        at.push_back(s.at);
    std::sort(at.begin(), at.end());
    ASSERT_GT(at.size(), 500u);
    std::int64_t closest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 1; i < at.size(); ++i)
        closest = std::min(closest, at[i] - at[i - 1]);
    EXPECT_GE(closest, msec(60));
}

TEST_P(SimulatedHour, NoTwoCallersWithin30Hz) {
    EXPECT_GE(h.closestPitchesHz, 30);
    EXPECT_LT(h.closestPitchesHz, 1 << 30) << "the pile never held two callers";
}

TEST_P(SimulatedHour, CallsStartInTheirWindowsAfterTheOperatorsSound) {
    int late = 0;
    for (const Plan& p : h.plans) {
        for (const Start& s : p.starts) {
            if (s.tailEnd) {
                EXPECT_TRUE(p.afterTu);
                EXPECT_GE(s.at, p.end);
            } else {
                EXPECT_GE(s.at, p.end + msec(100));
            }
        }
        if (p.partial) {
            // The best first, the others after it (nobody, when those it fits have given up).
            if (p.starts.empty()) continue;
            for (const Start& s : p.starts)
                EXPECT_GE(s.at, p.starts.front().at + (&s == &p.starts.front() ? 0 : msec(60)));
            EXPECT_LT(p.starts.front().at, p.end + msec(800));
            continue;
        }
        // Past the window only when the window was full: 700 ms holds at least five starts
        // 60 ms apart however they fall.
        int past = 0;
        for (const Start& s : p.starts)
            if (s.at >= p.end + msec(800)) ++past;
        if (past > 0 && p.starts.size() <= 5) ++late;
    }
    EXPECT_EQ(late, 0);
}

TEST_P(SimulatedHour, OneCallInTenIsSentTwiceAndOneWaitingCallerInFiveTailEnds) {
    // Binomial shares, within four standard deviations.
    auto near = [](int hits, int n, double p) {
        return std::abs(hits - n * p) <= 4 * std::sqrt(n * p * (1 - p));
    };
    EXPECT_TRUE(near(h.sentTwice, h.startsPlanned, 0.1)) << h.sentTwice << " of " << h.startsPlanned;
    ASSERT_GT(h.waitingAtTu, 200);
    EXPECT_TRUE(near(h.tailEnders, h.waitingAtTu, 0.2)) << h.tailEnders << " of " << h.waitingAtTu;
}

TEST_P(SimulatedHour, CallersGiveUpExactlyAfterTheirPatience) {
    EXPECT_EQ(h.callsOverPatience, 0);
    EXPECT_EQ(h.leftBeforePatience, 0);
    EXPECT_GT(h.leftAfterPatience, 0);
    EXPECT_EQ(h.gaveUp, h.leftAfterPatience);
    EXPECT_EQ(h.patiences, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_GT(h.worked, 100);
    for (const Reply r : {Reply::Exact, Reply::Near, Reply::Partial, Reply::Nobody})
        EXPECT_GT(h.replies.count(r) ? h.replies.at(r) : 0, 10) << int(r);
}

TEST_P(SimulatedHour, TheSameSeedPlansTheSameHour) {
    const Hour again = simulate(GetParam(), 20261220);
    EXPECT_EQ(again.allStarts, h.allStarts);
    EXPECT_EQ(again.gaveUp, h.gaveUp);
    const Hour other = simulate(GetParam(), 20261221);
    EXPECT_NE(other.allStarts, h.allStarts);
}

INSTANTIATE_TEST_SUITE_P(Activity, SimulatedHour, ::testing::Values(1.0, 3.0, 6.0),
                         [](const auto& info) { return "activity" + std::to_string(int(info.param)); });

} // namespace
