/*
 * Picks the characters with the highest error rates and draws rows whose calls contain them more
 * often. aimAt() makes the string that a WeakDraw is built from; pick() then weighs each candidate
 * row with weight() and keeps or rejects it.
 */
#include "drills/weak_chars.h"

#include <algorithm>

namespace drills {

namespace {
constexpr int kCountedAtMost = 3;
// Enough tries that a draw almost never falls back to a plain row, even when the aimed
// characters are rare in the callbook.
constexpr int kTries = 400;
} // namespace

QString aimAt(const std::vector<score::CharRow>& table, int count, int minSent, double minRate) {
    std::vector<score::CharRow> rows = table;
    std::stable_sort(rows.begin(), rows.end(), [](const score::CharRow& a, const score::CharRow& b) {
        return a.errorRate() > b.errorRate();
    });
    QString aimed;
    for (const score::CharRow& r : rows) {
        if (aimed.size() >= count) break;
        if (r.sent >= minSent && r.errorRate() >= minRate && !r.ch.isSpace()) aimed.append(r.ch);
    }
    return aimed;
}

WeakDraw::WeakDraw(QString aimed, double boost) : aimed_(std::move(aimed)), boost_(boost) {}

double WeakDraw::weight(QStringView call) const {
    int hits = 0;
    for (const QChar c : call)
        if (aimed_.contains(c)) ++hits;
    // The cap keeps the weight within the `most` that pick() divides by. Repeats count: with boost
    // 6, one hit gives 7, three or more give 19.
    return 1.0 + boost_ * std::min(hits, kCountedAtMost);
}

std::size_t WeakDraw::pick(std::size_t rows, const std::function<QString(std::size_t)>& callOf,
                           const std::function<double()>& uniform) const {
    const double most = 1.0 + boost_ * kCountedAtMost;
    std::size_t row = 0;
    for (int i = 0; i < kTries; ++i) {
        row = std::min(rows - 1, static_cast<std::size_t>(uniform() * static_cast<double>(rows)));
        // With boost 6 a call without aimed characters is kept once in 19 draws, one with a single
        // hit 7 times in 19. With nothing aimed at, the first draw stands.
        if (aimed_.isEmpty() || uniform() * most < weight(callOf(row))) return row;
    }
    return row;
}

} // namespace drills
