/*
 * Keeps callers either waiting or being worked, and moves them between the two as the operator's
 * sounds end. Each call to be sounded goes through plan(), which counts it against the caller's
 * patience and takes a moment from freeStart(); that moment is remembered in starts_, so later
 * plans keep clear of it. join() and freeStart() both lean on drawApart(), for pitches in Hz and
 * for moments in samples. A caller gives up only when its turn comes, just before it would be
 * planned.
 */
#include "pileup/caller_pool.h"

#include "pileup/call_match.h"

#include <algorithm>
#include <cmath>

namespace pileup {

// Lists the free stretches in order, counts their integers and maps u onto that count, so no
// redraw is needed. With [500, 900), one value taken at 600 and a gap of 30, the stretches are
// [500, 571) and [630, 900), 341 values; u = 0.5 gives k = 170, which passes the first 71 and
// lands on 630 + 99 = 729.
std::optional<std::int64_t> drawApart(std::int64_t lo, std::int64_t hi, std::vector<std::int64_t> taken,
                                      std::int64_t gap, double u) {
    if (hi <= lo) return std::nullopt;
    std::sort(taken.begin(), taken.end());
    // The free integers of [lo, hi): the stretches between the values ruled out around each
    // taken one, [t - gap + 1, t + gap - 1].
    struct Stretch {
        std::int64_t from, to; // [from, to)
    };
    std::vector<Stretch> free;
    std::int64_t at = lo;
    for (const std::int64_t t : taken) {
        const std::int64_t outFrom = t - gap + 1, outTo = t + gap; // [outFrom, outTo) ruled out
        if (outTo <= at) continue;
        if (outFrom > at) free.push_back({at, std::min(outFrom, hi)});
        at = std::max(at, outTo);
        if (at >= hi) break;
    }
    if (at < hi) free.push_back({at, hi});
    std::int64_t count = 0;
    for (const Stretch& s : free)
        count += std::max<std::int64_t>(s.to - s.from, 0);
    if (count == 0) return std::nullopt;
    // Rounding could bring u * count up to count itself; the cap keeps k on the last free value.
    std::int64_t k = std::min(static_cast<std::int64_t>(u * double(count)), count - 1);
    for (const Stretch& s : free) {
        const std::int64_t n = std::max<std::int64_t>(s.to - s.from, 0);
        if (k < n) return s.from + k;
        k -= n;
    }
    return std::nullopt; // not reached: k < count
}

CallerPool::CallerPool(const PoolSettings& settings, std::function<double()> uniform)
    : settings_(settings), uniform_(std::move(uniform)) {}

std::int64_t CallerPool::ms(int milliseconds) const {
    return std::int64_t(milliseconds) * settings_.sampleRate / 1000;
}

// Knuth's product of uniforms: quick for the small means of a pile-up.
int CallerPool::poisson(double mean) {
    if (mean <= 0.0) return 0;
    // With a mean of 3 the limit is about 0.0498: uniforms 0.5, 0.4 and 0.2 bring the product to
    // 0.5, 0.2 and 0.04, so two products stay above it and k is 2.
    const double limit = std::exp(-mean);
    int k = 0;
    double product = uniform_();
    while (product > limit) {
        ++k;
        product *= uniform_();
    }
    return k;
}

void CallerPool::join(int count, const Draw& draw) {
    for (int n = 0; n < count; ++n) {
        auto inPile = [this](const QString& call) {
            if (working_ && working_->station.call == call) return true;
            return std::any_of(waiting_.begin(), waiting_.end(),
                               [&](const Caller& c) { return c.station.call == call; });
        };
        Station s = draw();
        for (int t = 1; t < drawTries && inPile(s.call); ++t)
            s = draw();
        const int patience = patienceMin + int(uniform_() * (patienceMax - patienceMin + 1));
        if (inPile(s.call)) {
            ++crowdedOut_;
            continue;
        }
        std::vector<std::int64_t> pitches;
        for (const Caller& c : waiting_)
            pitches.push_back(c.station.pitchHz);
        if (working_) pitches.push_back(working_->station.pitchHz);
        // A drawn pitch that is already clear of the others is kept as it is; only a clash draws a
        // new one from the settings' range.
        const bool apart = std::all_of(pitches.begin(), pitches.end(),
                                       [&](std::int64_t p) { return std::abs(p - s.pitchHz) >= pitchGapHz; });
        if (!apart) {
            const std::optional<std::int64_t> p =
                drawApart(settings_.pitchMinHz, settings_.pitchMaxHz, pitches, pitchGapHz, uniform_());
            if (!p) {
                ++crowdedOut_;
                continue;
            }
            s.pitchHz = int(*p);
        }
        Caller c;
        c.id = nextId_++;
        c.station = std::move(s);
        c.patience = std::min(patience, patienceMax);
        waiting_.push_back(std::move(c));
    }
}

std::int64_t CallerPool::freeStart(std::int64_t from, std::int64_t to) {
    const std::int64_t gap = ms(startGapMs);
    std::optional<std::int64_t> at = drawApart(from, to, starts_, gap, uniform_());
    if (!at) {
        // The window is full: the first moment past it that keeps the gap.
        std::vector<std::int64_t> sorted = starts_;
        // Rising order matters, because a step past one start may land near the next. With a gap
        // of 480, a window ending at 800 and starts at 400 and 900, t goes from 800 to 880 and
        // then to 1380.
        std::sort(sorted.begin(), sorted.end());
        std::int64_t t = to;
        for (const std::int64_t s : sorted)
            if (s > t - gap && s < t + gap) t = s + gap;
        at = t;
    }
    starts_.push_back(*at);
    return *at;
}

Start CallerPool::plan(Caller& c, std::int64_t from, std::int64_t to, bool tailEnd) {
    ++c.calls;
    const int repeats = uniform_() < repeatShare ? 2 : 1;
    return Start{c.id, freeStart(from, to), repeats, tailEnd};
}

void CallerPool::forgetStartsBefore(std::int64_t end) {
    const std::int64_t gap = ms(startGapMs);
    // A start at least one gap before end cannot clash with a moment at end or later, where the
    // plans begin.
    std::erase_if(starts_, [&](std::int64_t s) { return s <= end - gap; });
}

std::vector<Start> CallerPool::round(std::int64_t end, bool withTailEnders) {
    forgetStartsBefore(end);
    std::vector<Start> out;
    // Patience is checked before the call, so a caller with patience 2 calls twice and leaves at
    // its third turn.
    std::erase_if(waiting_, [this](const Caller& c) {
        const bool leaves = outOfPatience(c);
        if (leaves) ++gaveUp_;
        return leaves;
    });
    // Tail-enders are placed first: they take the moments right after the " TU", and when
    // there are more of them than those moments hold, they follow each other closely.
    std::vector<bool> tail(waiting_.size(), false);
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        tail[i] = withTailEnders && waiting_[i].calls > 0 && uniform_() < tailEndShare;
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        if (tail[i]) out.push_back(plan(waiting_[i], end, end + ms(tailEndMaxMs), true));
    for (std::size_t i = 0; i < waiting_.size(); ++i)
        if (!tail[i]) out.push_back(plan(waiting_[i], end + ms(staggerMinMs), end + ms(staggerMaxMs), false));
    std::sort(out.begin(), out.end(), [](const Start& a, const Start& b) { return a.at < b.at; });
    return out;
}

std::vector<Start> CallerPool::cq(std::int64_t end, const Draw& draw) {
    join(std::max(1, poisson(settings_.activity)), draw);
    return round(end, false);
}

Answer CallerPool::call(std::int64_t end, const QString& copy) {
    Answer a;
    if (working_) {
        a.reply = Reply::Busy;
        return a;
    }
    std::vector<QString> calls;
    calls.reserve(waiting_.size());
    for (const Caller& c : waiting_)
        calls.push_back(c.station.call);
    const std::vector<Match> ranked = rankMatches(copy, calls);
    if (ranked.empty()) {
        a.reply = Reply::Nobody;
        a.starts = round(end, false);
        return a;
    }
    auto take = [&](int index) {
        Caller c = waiting_[std::size_t(index)];
        waiting_.erase(waiting_.begin() + index);
        working_ = c;
        a.working = c;
    };
    if (ranked.front().kind == MatchKind::Exact) {
        a.reply = Reply::Exact;
        take(ranked.front().index);
        return a;
    }
    if (const std::optional<int> one = onlyClose(ranked)) {
        a.reply = Reply::Near;
        take(*one);
        return a;
    }
    // Those it was meant for call again, the best first and the others after it. It is their
    // turn as a round is: one who has called as often as its patience lets it leaves instead.
    a.reply = Reply::Partial;
    forgetStartsBefore(end);
    std::vector<int> fits;
    // Ids are kept instead of indices, because the erasing below shifts the places.
    for (const Match& m : ranked)
        fits.push_back(waiting_[std::size_t(m.index)].id);
    std::erase_if(waiting_, [&](const Caller& c) {
        const bool leaves = outOfPatience(c) && std::find(fits.begin(), fits.end(), c.id) != fits.end();
        if (leaves) ++gaveUp_;
        return leaves;
    });
    std::int64_t first = 0;
    for (const int id : fits) {
        const auto c =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const Caller& w) { return w.id == id; });
        if (c == waiting_.end()) continue;
        // If the best fit has just left, the next one that stays takes its place and sets the
        // moment the others follow. At 8000 samples a second they are drawn from 480 up to 6080
        // samples after it.
        const bool best = a.starts.empty();
        Start s = best ? plan(*c, end + ms(staggerMinMs), end + ms(staggerMaxMs), false)
                       : plan(*c, first + ms(startGapMs),
                              first + ms(startGapMs + staggerMaxMs - staggerMinMs), false);
        if (best) first = s.at;
        a.starts.push_back(s);
    }
    return a;
}

std::vector<Start> CallerPool::tu(std::int64_t end, const Draw& draw, bool logged) {
    // Put back before the round, with its count of calls kept, so that it takes its turn like the
    // others.
    if (working_ && !logged) waiting_.push_back(*working_);
    working_.reset();
    // The callers already waiting go first (tail-enders among them), then the new ones.
    std::vector<Start> out = round(end, true);
    // Taken after the round, which may have removed callers; join() only appends, so the new ones
    // stand from here on and none of the old is planned twice.
    const std::size_t before = waiting_.size();
    join(poisson(settings_.activity / 2.0), draw);
    for (std::size_t i = before; i < waiting_.size(); ++i)
        out.push_back(plan(waiting_[i], end + ms(staggerMinMs), end + ms(staggerMaxMs), false));
    std::sort(out.begin(), out.end(), [](const Start& a, const Start& b) { return a.at < b.at; });
    return out;
}

std::vector<Start> CallerPool::again(std::int64_t end) {
    if (working_) return {};
    return round(end, false);
}

void CallerPool::release() {
    if (working_) waiting_.push_back(*working_);
    working_.reset();
}

void CallerPool::clear() {
    waiting_.clear();
    working_.reset();
    starts_.clear();
    // nextId_ runs on, so a caller of the new pile does not share an id with one of the old.
    gaveUp_ = crowdedOut_ = 0;
}

} // namespace pileup
