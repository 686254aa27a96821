// The caller pool's rules one at a time: who answers the operator's call, who calls again and
// in what order, who gives up, who stays away, and how starts and pitches are spread.

#include "pool_support.h"

#include "pileup/caller_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>

using namespace pileup;
using pileup_test::StationDraw;

namespace {

constexpr std::int64_t msec(int ms) {
    return std::int64_t(ms) * 8;
}

// Stations with the given calls and pitches, in turn.
class Queue {
  public:
    Queue(std::initializer_list<std::pair<const char*, int>> stations) {
        for (auto [call, pitch] : stations) {
            Station s;
            s.call = QString::fromLatin1(call);
            s.pitchHz = pitch;
            queue_.push_back(s);
        }
    }
    Station operator()() {
        Station s = queue_.front();
        queue_.pop_front();
        return s;
    }
    bool empty() const { return queue_.empty(); }

  private:
    std::deque<Station> queue_;
};

struct Rig {
    explicit Rig(double activity, std::uint64_t seed = 7, int pitchMin = 500, int pitchMax = 900)
        : random(seed) {
        settings.activity = activity;
        settings.pitchMinHz = pitchMin;
        settings.pitchMaxHz = pitchMax;
        pool = std::make_unique<CallerPool>(settings, [this] { return random.uniform(); });
    }
    std::set<QString> calls() const {
        std::set<QString> out;
        for (const Caller& c : pool->waiting())
            out.insert(c.station.call);
        return out;
    }
    const Caller* byCall(const char* call) const {
        for (const Caller& c : pool->waiting())
            if (c.station.call == QLatin1String(call)) return &c;
        return nullptr;
    }
    PoolSettings settings;
    band::Random random;
    std::unique_ptr<CallerPool> pool;
};

// A pile of five known callers: a CQ at an activity so high that Poisson gives at least five.
Rig fivePile(Queue& q) {
    Rig r(60.0);
    // Only five stations in the queue: the pool draws more only if Poisson asks for them, so
    // hand out repeats of the last one, which the pool keeps out as calls already there.
    const Station last = [&] {
        Queue copy = q;
        Station s;
        while (!copy.empty())
            s = copy();
        return s;
    }();
    r.pool->cq(0, [&] { return q.empty() ? last : q(); });
    return r;
}

Queue five() {
    return Queue{{"UA3ABC", 500}, {"UA3ABD", 560}, {"DL1XYZ", 620}, {"UA9AB", 680}, {"K1A", 740}};
}

TEST(DrawApart, GivesOnlyValuesTheGapAwayFromEveryTakenOne) {
    struct C {
        std::int64_t lo, hi;
        std::vector<std::int64_t> taken;
        std::int64_t gap;
        std::vector<std::int64_t> free; // every value the draw may give, in order
    };
    const C cases[] = {
        {0, 5, {}, 3, {0, 1, 2, 3, 4}},
        {0, 10, {5}, 3, {0, 1, 2, 8, 9}},
        {0, 10, {0, 9}, 3, {3, 4, 5, 6}},
        {0, 10, {-2, 12}, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, // taken values outside the range count too
        {0, 10, {7, 1}, 3, {4}},                           // unsorted
        {0, 10, {7, 2}, 3, {}},
        {0, 10, {2, 5, 8}, 3, {}},
        {5, 5, {}, 1, {}},
    };
    for (const C& c : cases) {
        std::vector<std::int64_t> got;
        for (int k = 0; k < 1000; ++k) {
            const std::optional<std::int64_t> v = drawApart(c.lo, c.hi, c.taken, c.gap, (k + 0.5) / 1000);
            if (!v) break;
            if (got.empty() || got.back() != *v) got.push_back(*v);
        }
        EXPECT_EQ(got, c.free) << "[" << c.lo << ", " << c.hi << ") gap " << c.gap;
    }
}

TEST(CallerPool, ACqBringsAtLeastOneCallerEvenAtTheLowestActivity) {
    Rig r(1.0);
    StationDraw draw(3, 500, 900);
    for (int k = 0; k < 200; ++k) {
        r.pool->clear();
        EXPECT_FALSE(r.pool->cq(0, [&] { return draw(); }).empty());
        EXPECT_GE(r.pool->waiting().size(), 1u);
    }
}

TEST(CallerPool, TheExactCallIsWorkedAndTheOthersKeepQuietUntilTheTu) {
    Queue q = five();
    Rig r = fivePile(q);
    ASSERT_EQ(r.pool->waiting().size(), 5u);
    const Answer a = r.pool->call(msec(3000), QStringLiteral("UA3ABD"));
    EXPECT_EQ(a.reply, Reply::Exact);
    ASSERT_TRUE(a.working.has_value());
    EXPECT_EQ(a.working->station.call, QStringLiteral("UA3ABD"));
    EXPECT_TRUE(a.starts.empty());
    EXPECT_EQ(r.calls(), (std::set<QString>{"UA3ABC", "DL1XYZ", "UA9AB", "K1A"}));
    // While it is worked the pile is still: another call or a call for the pile changes nothing.
    EXPECT_EQ(r.pool->call(msec(4000), QStringLiteral("K1A")).reply, Reply::Busy);
    EXPECT_TRUE(r.pool->again(msec(4000)).empty());
    EXPECT_EQ(r.pool->waiting().size(), 4u);
    // Logged: it leaves; the four (who called once, patience two at least) call again.
    std::set<int> four;
    for (const Caller& c : r.pool->waiting())
        four.insert(c.id);
    StationDraw none(1, 500, 900);
    std::set<int> called;
    for (const Start& st : r.pool->tu(msec(9000), [&] { return none(); }))
        called.insert(st.id);
    EXPECT_FALSE(r.pool->working().has_value());
    EXPECT_EQ(r.calls().count("UA3ABD"), 0u);
    for (const int id : four)
        EXPECT_TRUE(called.count(id)) << id;
}

TEST(CallerPool, ANearMissOfOneCallBringsThatOneAsTheStationWorked) {
    Queue q = five();
    Rig r = fivePile(q);
    const Answer a = r.pool->call(msec(3000), QStringLiteral("DL1XYS"));
    EXPECT_EQ(a.reply, Reply::Near);
    ASSERT_TRUE(a.working.has_value());
    EXPECT_EQ(a.working->station.call, QStringLiteral("DL1XYZ"));
    EXPECT_TRUE(a.starts.empty());
    // Not logged (NIL): it goes back to the pile with the call it made and calls again.
    const int id = a.working->id;
    StationDraw none(1, 500, 900);
    const std::vector<Start> starts = r.pool->tu(
        msec(9000), [&] { return none(); }, false);
    ASSERT_NE(r.byCall("DL1XYZ"), nullptr);
    EXPECT_EQ(r.byCall("DL1XYZ")->calls, 2);
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [&](const Start& s) { return s.id == id; }));
}

TEST(CallerPool, APartialBringsTheCallersItMeetsAgainTheBestFirstAndOnlyThem) {
    Queue q = five();
    Rig r = fivePile(q);
    const std::int64_t end = msec(3000);
    // "UA?" meets UA3ABC, UA3ABD (four for the mark) and UA9AB (three): UA9AB first.
    Answer a = r.pool->call(end, QStringLiteral("UA?"));
    EXPECT_EQ(a.reply, Reply::Partial);
    ASSERT_EQ(a.starts.size(), 3u);
    auto callOf = [&](int id) {
        for (const Caller& c : r.pool->waiting())
            if (c.id == id) return c.station.call;
        return QString();
    };
    EXPECT_EQ(callOf(a.starts[0].id), QStringLiteral("UA9AB"));
    EXPECT_EQ((std::set<QString>{callOf(a.starts[1].id), callOf(a.starts[2].id)}),
              (std::set<QString>{"UA3ABC", "UA3ABD"}));
    EXPECT_GE(a.starts[0].at, end + msec(100));
    EXPECT_LT(a.starts[0].at, end + msec(800));
    for (std::size_t i = 1; i < a.starts.size(); ++i)
        EXPECT_GE(a.starts[i].at, a.starts[0].at + msec(60));
    // Only those it fits took a turn.
    for (const char* c : {"UA3ABC", "UA3ABD", "UA9AB"})
        EXPECT_EQ(r.byCall(c)->calls, 2) << c;
    for (const char* c : {"DL1XYZ", "K1A"})
        EXPECT_EQ(r.byCall(c)->calls, 1) << c;
    // Two close copies: both call again, the nearer first.
    a = r.pool->call(msec(6000), QStringLiteral("UA3AXC"));
    EXPECT_EQ(a.reply, Reply::Partial);
    ASSERT_EQ(a.starts.size(), 2u);
    EXPECT_EQ(callOf(a.starts[0].id), QStringLiteral("UA3ABC"));
    EXPECT_EQ(callOf(a.starts[1].id), QStringLiteral("UA3ABD"));
    // Nothing met: the whole pile calls again.
    a = r.pool->call(msec(9000), QStringLiteral("JA1ZZZ"));
    EXPECT_EQ(a.reply, Reply::Nobody);
    EXPECT_EQ(a.starts.size(), r.pool->waiting().size());
}

// The operator keeps sending one copy: a partial that fits the first caller, a bare "?" that
// fits them all, a call that fits nobody. Whether a caller's turns come from partials or from
// rounds, it calls exactly as often as its patience and then gives up: none stays for good.
TEST(CallerPool, CallersCallAsManyTimesAsTheirPatienceThenGiveUpWhateverCallsWereMeantForThem) {
    for (const char* kind : {"first?", "?", "nobody"}) {
        SCOPED_TRACE(kind);
        Rig r(6.0, 11);
        StationDraw draw(5, 500, 900);
        std::map<int, int> patience, calls;
        for (const Start& s : r.pool->cq(0, [&] { return draw(); }))
            ++calls[s.id];
        const int joined = int(r.pool->waiting().size());
        ASSERT_GE(joined, 3);
        for (const Caller& c : r.pool->waiting()) {
            patience[c.id] = c.patience;
            EXPECT_GE(c.patience, CallerPool::patienceMin);
            EXPECT_LE(c.patience, CallerPool::patienceMax);
        }
        const QString copy = kind == std::string("first?") ? r.pool->waiting().front().station.call + u'?'
                             : kind == std::string("?")    ? QStringLiteral("?")
                                                           : QStringLiteral("QQQQQQ");
        const Reply expected = kind == std::string("nobody") ? Reply::Nobody : Reply::Partial;
        EXPECT_EQ(r.pool->call(msec(2000), copy).reply, expected);
        for (const Caller& c : r.pool->waiting())
            calls[c.id] = c.calls;
        for (int send = 1; send <= 3 * CallerPool::patienceMax; ++send) {
            for (const Start& s : r.pool->call(msec(2000 + 3000 * send), copy).starts)
                ++calls[s.id];
            for (const Caller& c : r.pool->waiting())
                EXPECT_LE(c.calls, c.patience) << "caller " << c.id << " after send " << send;
        }
        for (const auto& [id, p] : patience)
            EXPECT_EQ(calls[id], p) << "caller " << id;
        EXPECT_TRUE(r.pool->waiting().empty());
        EXPECT_EQ(r.pool->gaveUp(), joined);
    }
}

// Only the station being worked is out of the rounds; left for a new CQ or closed with NIL, it
// calls on where it stopped and gives up like any other.
TEST(CallerPool, TheStationWorkedStaysOnlyWhileWorked) {
    Rig r(6.0, 11);
    StationDraw draw(5, 500, 900);
    r.pool->cq(0, [&] { return draw(); });
    const Caller first = r.pool->waiting().front();
    ASSERT_EQ(r.pool->call(msec(2000), first.station.call).reply, Reply::Exact);
    for (int round = 1; round <= 2 * CallerPool::patienceMax; ++round) {
        EXPECT_TRUE(r.pool->again(msec(2000 + 3000 * round)).empty());
        EXPECT_EQ(r.pool->call(msec(3000 + 3000 * round), QStringLiteral("?")).reply, Reply::Busy);
    }
    ASSERT_TRUE(r.pool->working());
    EXPECT_EQ(r.pool->working()->id, first.id);
    EXPECT_EQ(r.pool->working()->calls, 1);
    r.pool->release();
    int heard = 1;
    for (int round = 1; round <= 2 * CallerPool::patienceMax; ++round)
        for (const Start& s : r.pool->again(msec(60000 + 3000 * round)))
            heard += s.id == first.id;
    EXPECT_EQ(heard, first.patience);
    EXPECT_TRUE(r.pool->waiting().empty());
}

TEST(CallerPool, TailEndersStartRightAfterTheTuTheOthersInTheStaggerWindow) {
    Rig r(6.0, 13, 300, 3300);
    StationDraw draw(9, 300, 3300);
    int tail = 0, total = 0, late = 0;
    std::int64_t t = 0;
    for (int k = 0; k < 300; ++k) {
        r.pool->clear();
        r.pool->cq(t, [&] { return draw(); });
        const Answer a = r.pool->call(t + msec(3000), r.pool->waiting().front().station.call);
        ASSERT_EQ(a.reply, Reply::Exact);
        std::set<int> before;
        for (const Caller& c : r.pool->waiting())
            before.insert(c.id);
        const std::int64_t end = t + msec(9000);
        const std::vector<Start> starts = r.pool->tu(end, [&] { return draw(); });
        const int tails =
            int(std::count_if(starts.begin(), starts.end(), [](const Start& s) { return s.tailEnd; }));
        for (const Start& s : starts) {
            if (s.tailEnd) {
                ++tail;
                EXPECT_TRUE(before.count(s.id)) << "a new caller does not tail-end";
                EXPECT_GE(s.at, end);
                // In the first 100 ms; more than the window holds follow each other closely.
                EXPECT_LT(s.at, end + msec(100) + msec(60) * std::max(tails - 1, 0));
                if (s.at >= end + msec(100)) ++late;
            } else {
                EXPECT_GE(s.at, end + msec(100));
            }
            if (before.count(s.id)) ++total;
        }
        t += msec(20000);
    }
    ASSERT_GT(total, 500);
    EXPECT_NEAR(double(tail) / total, 0.2, 0.04);
    EXPECT_LT(late, tail / 4);
}

TEST(CallerPool, NoCallIsInThePileTwice) {
    Rig r(6.0);
    StationDraw draw(2, 500, 900, {"UA3A", "UA3B", "UA3C"});
    for (int k = 0; k < 20; ++k) {
        r.pool->cq(msec(5000 * k), [&] { return draw(); });
        std::vector<QString> calls;
        for (const Caller& c : r.pool->waiting())
            calls.push_back(c.station.call);
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(std::adjacent_find(calls.begin(), calls.end()), calls.end());
        EXPECT_LE(calls.size(), 3u);
    }
    EXPECT_GT(r.pool->crowdedOut(), 0);
}

TEST(CallerPool, CallersKeepTheirPitchWhenFreeAndStayAwayWhenTheRangeIsFull) {
    // 600 to 690 Hz holds three callers 30 Hz apart at most (600, 630, 660).
    Rig r(60.0, 3, 600, 690);
    Queue q{{"UA1A", 640}, {"UA2A", 600}, {"UA3A", 645}, {"UA4A", 610}, {"UA5A", 620}};
    Station last; // drawn once the five are out: already in the pile, so kept out
    last.call = QStringLiteral("UA1A");
    last.pitchHz = 640;
    r.pool->cq(0, [&] { return q.empty() ? last : q(); });
    std::vector<int> pitches;
    for (const Caller& c : r.pool->waiting())
        pitches.push_back(c.station.pitchHz);
    // UA1A and UA2A keep their own pitches; UA3A is moved to the one place left (670..689).
    ASSERT_GE(pitches.size(), 3u);
    EXPECT_EQ(r.byCall("UA1A")->station.pitchHz, 640);
    EXPECT_EQ(r.byCall("UA2A")->station.pitchHz, 600);
    ASSERT_NE(r.byCall("UA3A"), nullptr);
    EXPECT_GE(r.byCall("UA3A")->station.pitchHz, 670);
    EXPECT_LT(r.byCall("UA3A")->station.pitchHz, 690);
    EXPECT_EQ(r.byCall("UA4A"), nullptr);
    EXPECT_EQ(r.byCall("UA5A"), nullptr);
    EXPECT_EQ(r.pool->waiting().size(), 3u);
    EXPECT_GE(r.pool->crowdedOut(), 2);
}

} // namespace
