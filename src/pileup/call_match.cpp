#include "pileup/call_match.h"

#include <algorithm>
#include <array>

namespace pileup {

namespace {

constexpr QChar anyRun = u'?';

// The rows of the distance table; calls are short, so they live on the stack unless a text is
// unusually long.
constexpr qsizetype shortText = 63;

int distance(QStringView a, QStringView b, int limit) {
    if (a.size() < b.size()) std::swap(a, b); // b is the shorter: the rows run along it
    const int la = int(a.size()), lb = int(b.size());
    if (la - lb > limit) return limit + 1;
    std::array<int, shortText + 1> rowA{}, rowB{};
    std::vector<int> longA, longB;
    int* prev = rowA.data();
    int* cur = rowB.data();
    if (lb > shortText) {
        longA.resize(std::size_t(lb) + 1);
        longB.resize(std::size_t(lb) + 1);
        prev = longA.data();
        cur = longB.data();
    }
    for (int j = 0; j <= lb; ++j)
        prev[j] = j;
    for (int i = 1; i <= la; ++i) {
        cur[0] = i;
        int best = cur[0];
        const QChar ca = a[i - 1];
        for (int j = 1; j <= lb; ++j) {
            const int change = prev[j - 1] + (ca == b[j - 1] ? 0 : 1);
            cur[j] = std::min({change, prev[j] + 1, cur[j - 1] + 1});
            best = std::min(best, cur[j]);
        }
        // No cell of a later row is smaller than the smallest of this one.
        if (best > limit) return limit + 1;
        std::swap(prev, cur);
    }
    return std::min(prev[lb], limit + 1);
}

} // namespace

int closeBound(int callLength) {
    return callLength < 1 ? 0 : (callLength - 1) / 2;
}

int editDistance(QStringView a, QStringView b) {
    return distance(a, b, int(std::max(a.size(), b.size())));
}

int editDistance(QStringView a, QStringView b, int limit) {
    return distance(a, b, std::max(limit, 0));
}

// Greedy with one step back: each "?" first takes nothing, and the last "?" seen takes one
// more character whenever what follows it fails to fit.
bool fitsPattern(QStringView pattern, QStringView call) {
    qsizetype p = 0, c = 0, starP = -1, starC = 0;
    while (c < call.size()) {
        if (p < pattern.size() && pattern[p] == anyRun) {
            starP = p++;
            starC = c;
        } else if (p < pattern.size() && pattern[p] == call[c]) {
            ++p;
            ++c;
        } else if (starP >= 0) {
            p = starP + 1;
            c = ++starC;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == anyRun)
        ++p;
    return p == pattern.size();
}

std::optional<Match> matchCall(QStringView copy, QStringView call) {
    if (copy.isEmpty() || call.isEmpty()) return std::nullopt;
    if (copy == call) return Match{-1, MatchKind::Exact, 0};
    if (copy.contains(anyRun)) {
        if (!fitsPattern(copy, call)) return std::nullopt;
        const int fixed = int(copy.size() - copy.count(anyRun));
        return Match{-1, MatchKind::Pattern, int(call.size()) - fixed};
    }
    const int bound = closeBound(int(call.size()));
    const int d = editDistance(copy, call, bound);
    if (d > bound) return std::nullopt;
    return Match{-1, MatchKind::Close, d};
}

std::vector<Match> rankMatches(QStringView copy, const std::vector<QString>& calls) {
    std::vector<Match> found;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (std::optional<Match> m = matchCall(copy, calls[i])) {
            m->index = int(i);
            found.push_back(*m);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Match& x, const Match& y) {
        if (x.kind != y.kind) return int(x.kind) < int(y.kind);
        return x.score < y.score;
    });
    return found;
}

std::optional<int> onlyClose(const std::vector<Match>& ranked) {
    std::optional<int> one;
    for (const Match& m : ranked) {
        if (m.kind == MatchKind::Pattern) continue;
        if (one) return std::nullopt;
        one = m.index;
    }
    return one;
}

} // namespace pileup
