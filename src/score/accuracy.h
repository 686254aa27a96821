#pragma once
// How well the operator copies: the share of right copies of each kind of item, and of
// contacts copied wholly right at each speed of the stations (5-WPM buckets).

#include "score/contact.h"

#include <map>

namespace score {

struct Tally {
    int right = 0;
    int total = 0;
    double share() const { return total ? double(right) / total : 0.0; }
    bool operator==(const Tally&) const = default;
};

// Per kind of item (the call, numbers, regions, districts, coordinates, locators, names, numbers
// or prefixes): how many copies were right of how many.
std::map<Item, Tally> accuracyByItem(int mode, const Log& log);

// Per speed bucket (the key is the bucket's lowest WPM: 25 holds 25 to 29 WPM): contacts whose
// every copy was right of the contacts at that speed.
std::map<int, Tally> accuracyBySpeed(int mode, const Log& log);

// Repeats asked for over the log (F5, F10).
int repeatsUsed(const Log& log);

} // namespace score
