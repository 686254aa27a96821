/*
 * Counts contacts in time windows for the rates and in bins for the graph. The free functions go
 * over the whole log at each call, while RunningRate keeps the times in ascending order and finds
 * the window edges by binary search. Both leave out the start of a rate window and take in its
 * end, so a change to one must be made to the other.
 */
#include "score/rate.h"

#include <algorithm>

namespace score {
namespace {
constexpr qint64 minuteMs = 60 * 1000;

std::vector<qint64> times(const Log& log) {
    std::vector<qint64> t;
    t.reserve(log.size());
    for (const Contact& c : log)
        t.push_back(c.loggedUtc.toMSecsSinceEpoch());
    // The sliding window in rate() relies on ascending times, which the log itself need not have.
    std::sort(t.begin(), t.end());
    return t;
}

int within(const std::vector<qint64>& t, qint64 now, qint64 length) {
    return static_cast<int>(
        std::count_if(t.begin(), t.end(), [&](qint64 x) { return x > now - length && x <= now; }));
}
} // namespace

Rate rate(const Log& log, const QDateTime& now) {
    const std::vector<qint64> t = times(log);
    const qint64 n = now.toMSecsSinceEpoch();
    Rate r;
    r.last10 = within(t, n, 10 * minuteMs) * 6;
    r.last60 = within(t, n, 60 * minuteMs);
    // The best window ends on a contact: count the contacts in (t[j] − 10 min, t[j]].
    std::size_t from = 0;
    int best = 0;
    for (std::size_t j = 0; j < t.size(); ++j) {
        // Never runs past j, as t[j] is later than t[j] − 10 min. With contacts at 0, 4 and 10
        // minutes, the one at 0 drops out at 10 and two remain.
        while (t[from] <= t[j] - 10 * minuteMs)
            ++from;
        best = std::max(best, static_cast<int>(j - from + 1));
    }
    r.best10 = best * 6;
    return r;
}

std::vector<int> perFiveMinutes(const Log& log, const QDateTime& start, const QDateTime& now) {
    const qint64 s = start.toMSecsSinceEpoch();
    qint64 last = now.toMSecsSinceEpoch();
    for (const Contact& c : log)
        last = std::max(last, c.loggedUtc.toMSecsSinceEpoch());
    if (last < s) return {};
    // 12 minutes from start to last give 12 / 5 = 2, plus 1: three buckets, the last one partly
    // filled.
    std::vector<int> buckets(static_cast<std::size_t>((last - s) / (5 * minuteMs)) + 1, 0);
    for (const Contact& c : log) {
        const qint64 t = c.loggedUtc.toMSecsSinceEpoch();
        // Without the test a contact one minute before start would land in bucket 0, since the
        // division rounds towards zero.
        if (t >= s) ++buckets[static_cast<std::size_t>((t - s) / (5 * minuteMs))];
    }
    return buckets;
}

std::vector<int> cumulative(const std::vector<int>& buckets) {
    std::vector<int> sum(buckets.size());
    int total = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i)
        sum[i] = total += buckets[i];
    return sum;
}

double meanEnterDelayMs(const Log& log) {
    double total = 0;
    int n = 0;
    // A negative delay means it is not known; such contacts enter neither the sum nor the count.
    for (const Contact& c : log)
        if (c.enterDelayMs >= 0) {
            total += c.enterDelayMs;
            ++n;
        }
    return n ? total / n : -1.0;
}

int RunningRate::endingAt(std::size_t j) const {
    const auto from = std::upper_bound(times_.begin(), times_.end(), times_[j] - 10 * minuteMs);
    return static_cast<int>(times_.begin() + static_cast<std::ptrdiff_t>(j) + 1 - from);
}

void RunningRate::add(const QDateTime& loggedUtc) {
    const qint64 t = loggedUtc.toMSecsSinceEpoch();
    if (times_.empty() || t >= times_.back()) {
        times_.push_back(t);
        // A contact at the end changes no earlier window, so only the one ending on it is counted.
        best_ = std::max(best_, endingAt(times_.size() - 1));
        return;
    }
    // Out of order (the clock was set back): the best 10 minutes are counted again.
    times_.insert(std::upper_bound(times_.begin(), times_.end(), t), t);
    best_ = 0;
    for (std::size_t j = 0; j < times_.size(); ++j)
        best_ = std::max(best_, endingAt(j));
}

Rate RunningRate::rate(const QDateTime& now) const {
    const qint64 n = now.toMSecsSinceEpoch();
    const auto upTo = std::upper_bound(times_.begin(), times_.end(), n);
    const auto since = [&](qint64 length) {
        // Searching only up to upTo leaves out contacts later than now.
        return static_cast<int>(upTo - std::upper_bound(times_.begin(), upTo, n - length));
    };
    Rate r;
    r.last10 = since(10 * minuteMs) * 6;
    r.last60 = since(60 * minuteMs);
    r.best10 = best_ * 6;
    return r;
}

std::vector<int> RunningRate::perBin(const QDateTime& start, const QDateTime& now, int binMinutes) const {
    const qint64 s = start.toMSecsSinceEpoch();
    // A bin width below one minute is taken as one, which also keeps the division below from
    // dividing by zero.
    const qint64 bin = std::max(1, binMinutes) * minuteMs;
    qint64 last = now.toMSecsSinceEpoch();
    if (!times_.empty()) last = std::max(last, times_.back());
    if (last < s) return {};
    std::vector<int> bins(static_cast<std::size_t>((last - s) / bin) + 1, 0);
    auto from = std::lower_bound(times_.begin(), times_.end(), s);
    for (std::size_t i = 0; i < bins.size(); ++i) {
        // Each search starts where the previous bin ended, so contacts before start are passed
        // over once, by the first lower_bound.
        const auto to = std::lower_bound(from, times_.end(), s + static_cast<qint64>(i + 1) * bin);
        bins[i] = static_cast<int>(to - from);
        from = to;
    }
    return bins;
}

QDateTime RunningRate::last() const {
    return times_.empty() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(times_.back(), Qt::UTC);
}

} // namespace score
