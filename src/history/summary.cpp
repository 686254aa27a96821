/*
 * Derives a session's figures from its whole log in one pass, leaving the scores at their defaults
 * when the scoring is not ready.
 */
#include "history/summary.h"

#include "score/rate.h"

namespace history {

Summary summarize(int mode, const score::Log& log, const score::Settings& settings,
                  const score::CountryFile& countries) {
    Summary s;
    s.qsos = static_cast<int>(log.size());
    const score::Score sc = score::scoreLog(mode, log, settings, countries);
    if (sc.ready()) {
        s.claimed = sc.claimed.score;
        s.verified = sc.verified.score;
    }
    int right = 0;
    long long rightWpm = 0;
    for (const score::Contact& c : log) {
        if (!score::allRight(mode, c)) continue;
        ++right;
        rightWpm += c.wpm;
    }
    // 3 right of 4 gives 0.75. Both means check for a zero divisor, and the rate needs a last
    // contact to measure back from.
    s.accuracy = log.empty() ? 0.0 : double(right) / double(log.size());
    s.rightWpm = right ? double(rightWpm) / right : 0.0;
    if (!log.empty()) s.bestRate = score::rate(log, log.back().loggedUtc).best10;
    return s;
}

} // namespace history
