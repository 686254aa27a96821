#pragma once
// Which callers of a pile-up the operator's call is meant for. The operator sends what was
// copied: a whole call, a call with "?" where characters were missed ("UA3?", "?3AB", "?AB";
// each "?" stands for any run of characters, none included), or a copy with a few characters
// wrong, missing or extra. Calls are compared as they are written, character for character,
// the way the dialogue compares the callsign field with the station's call.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace pileup {

enum class MatchKind {
    Exact,   // the copy is the call
    Close,   // a copy without "?" within closeBound of the call
    Pattern, // the copy holds "?" and the call fits it
};

struct Match {
    int index = -1; // the call's place in the list given to rankMatches
    MatchKind kind = MatchKind::Exact;
    // Smaller is better: 0 for the exact call, the edit distance for a close copy, and for a
    // pattern the number of the call's characters that its "?" stand for.
    int score = 0;

    bool operator==(const Match&) const = default;
};

// The most characters a copy may have wrong, missing or extra and still be taken as meant for
// a call of this length: ⌊(length − 1) / 2⌋ (a three-letter call allows one, a six-letter two).
int closeBound(int callLength);

// The edit distance of two texts: the fewest characters inserted, deleted or changed to turn
// one into the other. With a limit, any distance above it is given as limit + 1 (quicker).
int editDistance(QStringView a, QStringView b);
int editDistance(QStringView a, QStringView b, int limit);

// True when the call fits the pattern, every "?" of the pattern taking any run of characters.
bool fitsPattern(QStringView pattern, QStringView call);

// How the copy is meant for the call, or nothing when it is not. An empty copy meets nobody.
std::optional<Match> matchCall(QStringView copy, QStringView call);

// Every call the copy is meant for, best first: the exact call, then close copies by distance,
// then pattern fits by how little the "?" stand for; calls that score alike keep their order.
std::vector<Match> rankMatches(QStringView copy, const std::vector<QString>& calls);

// The index of the one call met closely (exactly or as a close copy) when exactly one is;
// nothing when none or several are.
std::optional<int> onlyClose(const std::vector<Match>& ranked);

} // namespace pileup
