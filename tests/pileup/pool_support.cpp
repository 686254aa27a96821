/*
 * Draws random stations from one seeded generator, and measures how far a histogram strays from a
 * Poisson law. Each station takes its values from the generator in a fixed order, so the same seed
 * and arguments repeat the same sequence. poissonFit() turns counts into bins and then into a
 * statistic with its degrees of freedom, from which critical() looks up the limit that fits()
 * compares against.
 */
#include "pool_support.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pileup_test {

StationDraw::StationDraw(std::uint64_t seed, int pitchMinHz, int pitchMaxHz, QStringList callbook)
    : random_(seed), pitchMin_(pitchMinHz), pitchMax_(pitchMaxHz), callbook_(std::move(callbook)) {}

pileup::Station StationDraw::operator()() {
    pileup::Station s;
    ++draws_;
    if (callbook_.isEmpty()) {
        // A prefix, a call area and two or three letters, as calls heard in a contest look.
        static const char* const prefixes[] = {"UA", "RA", "RW", "R", "UR", "DL", "OK", "SP", "G",  "F",
                                               "I",  "K",  "W",  "N", "JA", "VK", "YO", "LZ", "EA", "OH"};
        // The index stays inside the array only while uniform() is below 1.
        s.call = QString::fromLatin1(prefixes[int(random_.uniform() * std::size(prefixes))]);
        s.call += QChar(u'0' + int(random_.uniform() * 10));
        for (int n = random_.uniform() < 0.5 ? 2 : 3; n > 0; --n)
            s.call += QChar(u'A' + int(random_.uniform() * 26));
    } else {
        s.call = callbook_.at(int(random_.uniform() * double(callbook_.size())));
    }
    s.dotMs = 35 + int(random_.uniform() * 13);
    // The upper limit is exclusive: 300 and 3300 give 300 to 3299.
    s.pitchHz = pitchMin_ + int(random_.uniform() * (pitchMax_ - pitchMin_));
    s.volume = 20000;
    s.edgeMs = 5;
    return s;
}

ChiSquare poissonFit(const std::vector<int>& counts, double mean, bool atLeastOne) {
    int total = 0;
    for (int c : counts)
        total += c;
    if (total == 0) throw std::invalid_argument("no counts");
    auto seen = [&](int k) { return k < int(counts.size()) ? counts[std::size_t(k)] : 0; };
    const int last = std::max(int(counts.size()), 60);
    std::vector<double> prob(std::size_t(last) + 1);
    prob[0] = std::exp(-mean);
    for (int k = 1; k <= last; ++k)
        prob[std::size_t(k)] = prob[std::size_t(k) - 1] * mean / k;
    const int first = atLeastOne ? 1 : 0;
    // Bin 0 is skipped from here on, but counts[0] is still in total, so it must be zero for
    // observed and expected to add up.
    if (atLeastOne) prob[1] += prob[0];
    // Bins first, first + 1, ... while what lies beyond still expects five; the last bin holds
    // "that many or more".
    std::vector<double> expected, observed;
    double before = 0; // the probability of the bins so far
    for (int k = first;; ++k) {
        const double rest = 1.0 - before;
        const double p = prob[std::size_t(k)];
        // With mean 1 and 100 counts, 8.0 are expected from k = 3 up but only 1.9 beyond it, so
        // the bins are 0, 1, 2 and "3 or more".
        if ((rest - p) * total < 5.0 || k == last) {
            int tail = 0;
            for (int j = k; j < int(counts.size()); ++j)
                tail += seen(j);
            expected.push_back(rest * total);
            observed.push_back(tail);
            break;
        }
        expected.push_back(p * total);
        observed.push_back(seen(k));
        before += p;
    }
    // The first bins may expect too few as well: fold them into the next.
    while (expected.size() > 1 && expected.front() < 5.0) {
        expected[1] += expected[0];
        observed[1] += observed[0];
        expected.erase(expected.begin());
        observed.erase(observed.begin());
    }
    ChiSquare r;
    for (std::size_t i = 0; i < expected.size(); ++i)
        r.statistic += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    // The mean is given, not estimated from the counts, so only the fixed total costs a degree. A
    // single bin leaves 0, for which critical() throws.
    r.degreesOfFreedom = int(expected.size()) - 1;
    return r;
}

double ChiSquare::critical() const {
    static const double table[] = {10.828, 13.816, 16.266, 18.467, 20.515, 22.458, 24.322, 26.124,
                                   27.877, 29.588, 31.264, 32.909, 34.528, 36.123, 37.697};
    if (degreesOfFreedom < 1 || degreesOfFreedom > int(std::size(table)))
        throw std::out_of_range("degrees of freedom");
    return table[degreesOfFreedom - 1];
}

} // namespace pileup_test
