/*
 * Counts contacts by their logged time, as hourly rates, as five-minute buckets with their running
 * total, and averages the Enter delay. Times are compared as milliseconds since the epoch. The log
 * may be in any order: rate sorts a copy of the times, and the other functions don't depend on
 * order.
 */
#include "score/rate.h"

#include <algorithm>

namespace score {
namespace {
constexpr qint64 minuteMs = 60 * 1000;

// Sorted ascending, which the best-window scan in rate relies on.
std::vector<qint64> times(const Log& log) {
    std::vector<qint64> t;
    t.reserve(log.size());
    for (const Contact& c : log)
        t.push_back(c.loggedUtc.toMSecsSinceEpoch());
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
        // Drops contacts 10 minutes or more older than t[j]. With contacts at 0, 4 and 10 minutes,
        // the last one drops the first, so best stays 2 and best10 is 12. The loop can't pass j,
        // because t[j] is later than its own limit.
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
    // Nothing has happened since start, and a negative span must not reach the size below.
    if (last < s) return {};
    // The extra bucket holds last itself: 12 minutes after start gives 12 / 5 = 2, so 3 buckets.
    std::vector<int> buckets(static_cast<std::size_t>((last - s) / (5 * minuteMs)) + 1, 0);
    for (const Contact& c : log) {
        const qint64 t = c.loggedUtc.toMSecsSinceEpoch();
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
    for (const Contact& c : log)
        if (c.enterDelayMs >= 0) {
            total += c.enterDelayMs;
            ++n;
        }
    // Without the test a log with no known delay would divide by zero.
    return n ? total / n : -1.0;
}

} // namespace score
