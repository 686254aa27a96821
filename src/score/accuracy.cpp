/*
 * Folds a log into tallies: one pass over the contacts fills an ordered map or a plain sum, with
 * copiedItems and allRight deciding which copies count.
 */
#include "score/accuracy.h"

namespace score {

std::map<Item, Tally> accuracyByItem(int mode, const Log& log) {
    std::map<Item, Tally> byItem;
    for (const Contact& c : log)
        for (const CopiedItem& i : copiedItems(mode, c)) {
            Tally& t = byItem[i.kind];
            ++t.total;
            t.right += i.right() ? 1 : 0;
        }
    return byItem;
}

std::map<int, Tally> accuracyBySpeed(int mode, const Log& log) {
    std::map<int, Tally> bySpeed;
    for (const Contact& c : log) {
        // Integer division floors the speed to its bucket: 28 / 5 * 5 is 25.
        Tally& t = bySpeed[c.wpm / 5 * 5];
        ++t.total;
        t.right += allRight(mode, c) ? 1 : 0;
    }
    return bySpeed;
}

int repeatsUsed(const Log& log) {
    int n = 0;
    for (const Contact& c : log)
        n += c.repeats;
    return n;
}

} // namespace score
