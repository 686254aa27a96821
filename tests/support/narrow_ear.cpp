#include "support/narrow_ear.h"

#include "support/morse_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace support {
namespace {

constexpr double kPi = 3.141592653589793;
// A filter stands out this many times over the filters around it.
constexpr float kStandsOut = 5.0f;
// An envelope below this (a tone's amplitude, of 32768) is silence, whatever is around it.
constexpr float kQuiet = 100.0f;
// Columns a pitch must stand out in to be a signal's: 15 ms of tone.
constexpr int kFewestHits = 15;
// A mark's peak stands this many times over the noise floor at its pitch.
constexpr float kMarkOverFloor = 4.5f;
// The filters around a pitch that tell the noise floor: 60-150 Hz away on either side.
constexpr int kAroundFrom = 6, kAroundTo = 15;

} // namespace

NarrowEar::NarrowEar(int sampleRate)
    : rate_(sampleRate), block_(std::max(1, sampleRate / 1000)), length_(12), bins_(kBins), envelope_(kBins),
      hits_(kBins, 0), runs_(kBins, 0) {
    for (int b = 0; b < kBins; ++b) {
        Bin& bin = bins_[static_cast<std::size_t>(b)];
        const double w = 2.0 * kPi * (kLowHz + b * kStepHz) / rate_;
        bin.stepRe = std::cos(w);
        bin.stepIm = -std::sin(w);
        bin.aRe.assign(static_cast<std::size_t>(length_), 0.0);
        bin.aIm = bin.aRe;
        bin.bRe = bin.aRe;
        bin.bIm = bin.aRe;
    }
}

void NarrowEar::add(const std::int16_t* samples, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double x = samples[i];
        for (Bin& bin : bins_) {
            bin.blockRe += x * bin.re;
            bin.blockIm += x * bin.im;
            const double re = bin.re * bin.stepRe - bin.im * bin.stepIm;
            bin.im = bin.re * bin.stepIm + bin.im * bin.stepRe;
            bin.re = re;
        }
        ++fed_;
        if (++inBlock_ == block_) {
            inBlock_ = 0;
            column();
        }
    }
}

void NarrowEar::column() {
    const std::size_t t = envelope_[0].size();
    const std::size_t slot = t % static_cast<std::size_t>(length_);
    // Each sum's amplitude for a tone of amplitude A on the bin's pitch: A / 2 times the samples summed.
    const double scale = 2.0 / (static_cast<double>(block_) * length_ * length_);
    for (std::size_t b = 0; b < bins_.size(); ++b) {
        Bin& bin = bins_[b];
        if (t % 1024 == 0) { // the oscillator kept on the unit circle
            const double m = std::hypot(bin.re, bin.im);
            bin.re /= m;
            bin.im /= m;
        }
        bin.sumARe += bin.blockRe - bin.aRe[slot];
        bin.sumAIm += bin.blockIm - bin.aIm[slot];
        bin.aRe[slot] = bin.blockRe;
        bin.aIm[slot] = bin.blockIm;
        bin.blockRe = bin.blockIm = 0.0;
        bin.sumBRe += bin.sumARe - bin.bRe[slot];
        bin.sumBIm += bin.sumAIm - bin.bIm[slot];
        bin.bRe[slot] = bin.sumARe;
        bin.bIm[slot] = bin.sumAIm;
        envelope_[b].push_back(static_cast<float>(scale * std::hypot(bin.sumBRe, bin.sumBIm)));
    }
    // The pitches that stand out now: over the filters around them, and within 26 dB of the
    // loudest (a loud note's side lobes in the filters beside it are no signal of their own).
    float loudest = 0.0f;
    for (const std::vector<float>& e : envelope_)
        loudest = std::max(loudest, e[t]);
    for (int b = 1; b + 1 < kBins; ++b) {
        const float e = envelope_[static_cast<std::size_t>(b)][t];
        int& run = runs_[static_cast<std::size_t>(b)];
        const bool peak = e >= kQuiet && e >= 0.05f * loudest &&
                          e >= envelope_[static_cast<std::size_t>(b - 1)][t] &&
                          e >= envelope_[static_cast<std::size_t>(b + 1)][t];
        if (peak && e > kStandsOut * around(b, t)) {
            ++hits_[static_cast<std::size_t>(b)];
            // A note, not a moment of the noise: it stands out 10 ms on end.
            if (++run >= 10)
                lastHit_ = static_cast<std::size_t>(std::max(0, static_cast<int>(t) - (length_ - 1))) *
                           static_cast<std::size_t>(block_);
        } else {
            run = 0;
        }
    }
}

float NarrowEar::around(int b, std::size_t t) const {
    // Each side on its own, the louder one counting: at the edge of the receiver's filter the
    // filters outside it hear less noise than the pitch does.
    float floor = 0.0f;
    for (int side : {-1, 1}) {
        std::array<float, kAroundTo - kAroundFrom + 1> v{};
        std::size_t n = 0;
        for (int d = kAroundFrom; d <= kAroundTo; ++d) {
            const int other = b + side * d;
            if (other >= 0 && other < kBins) v[n++] = envelope_[static_cast<std::size_t>(other)][t];
        }
        if (n == 0) continue;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n / 2),
                         v.begin() + static_cast<std::ptrdiff_t>(n));
        floor = std::max(floor, v[n / 2]);
    }
    return floor;
}

std::vector<double> NarrowEar::pitches() const {
    std::vector<double> out;
    for (const Mark& m : marks())
        if (std::none_of(out.begin(), out.end(), [&](double hz) { return std::abs(hz - m.hz) < 1.0; }))
            out.push_back(m.hz);
    return out;
}

std::vector<NarrowEar::Mark> NarrowEar::marks() const {
    const std::size_t columns = envelope_[0].size();
    // A column's centre, in samples: the two boxcars' middle, half a block into its block.
    const auto sampleOf = [&](std::size_t t) {
        const double centre = static_cast<double>(t) - (length_ - 1);
        return static_cast<std::size_t>(std::max(0.0, centre * block_));
    };
    const auto radius = static_cast<std::size_t>(600 * rate_ / 1000 / block_);
    const auto shortest = static_cast<std::size_t>(12 * rate_ / 1000 / block_);
    // A dip in a long element (the noise) is shorter than any gap of keying (a dot, 20 ms at the least).
    const auto mergeGap = static_cast<std::size_t>(9 * rate_ / 1000 / block_);
    // The envelope of the last columns still waits for what follows.
    const std::size_t settled = columns > static_cast<std::size_t>(2 * length_) ? columns - 2 * length_ : 0;

    struct Heard {
        Mark mark;
        int bin;
    };
    std::vector<Heard> all;
    for (int b = 1; b + 1 < kBins; ++b) {
        const int h = hits_[static_cast<std::size_t>(b)];
        if (h < kFewestHits) continue;
        bool peak = true;
        for (int d = -4; d <= 4 && peak; ++d)
            if (d != 0 && b + d >= 0 && b + d < kBins) {
                const int other = hits_[static_cast<std::size_t>(b + d)];
                peak = other < h || (other == h && d > 0);
            }
        if (!peak) continue;
        const std::vector<float>& e = envelope_[static_cast<std::size_t>(b)];
        const std::vector<float> level = slidingMax(e, radius);
        // The noise floor at the pitch: the filters around it, over some 0.3 s.
        std::vector<float> floor(settled, 0.0f);
        {
            std::vector<float> raw(settled);
            for (std::size_t t = 0; t < settled; ++t)
                raw[t] = around(b, t);
            const std::size_t half = static_cast<std::size_t>(150 * rate_ / 1000 / block_);
            double sum = 0.0;
            std::size_t lo = 0, hi = 0;
            for (std::size_t t = 0; t < settled; ++t) {
                for (; hi < settled && hi <= t + half; ++hi)
                    sum += raw[hi];
                for (; lo + half < t; ++lo)
                    sum -= raw[lo];
                floor[t] = static_cast<float>(sum / static_cast<double>(hi - lo));
            }
        }
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        bool on = false;
        std::size_t begin = 0;
        for (std::size_t t = 0; t < settled; ++t) {
            if (!on && e[t] > std::max({0.4f * level[t], 2.5f * floor[t], kQuiet})) {
                on = true;
                begin = t;
            } else if (on && e[t] < std::max({0.3f * level[t], 2.0f * floor[t], 0.8f * kQuiet})) {
                on = false;
                if (!runs.empty() && begin <= runs.back().second + mergeGap)
                    runs.back().second = t;
                else
                    runs.emplace_back(begin, t);
            }
        }
        // A mark's peak stands far over the noise floor (a swell of the noise itself seldom does).
        std::erase_if(runs, [&](const auto& r) {
            const auto top = std::max_element(e.begin() + static_cast<std::ptrdiff_t>(r.first),
                                              e.begin() + static_cast<std::ptrdiff_t>(r.second));
            return *top < kMarkOverFloor * floor[static_cast<std::size_t>(top - e.begin())];
        });
        // The pitch between the filters, from the envelope over the marks in the filters either side.
        double sums[3] = {0.0, 0.0, 0.0};
        for (const auto& [from, to] : runs)
            for (std::size_t t = from; t < to; ++t)
                for (int d = -1; d <= 1; ++d)
                    sums[d + 1] += envelope_[static_cast<std::size_t>(b + d)][t];
        double offset = 0.0;
        const double curve = sums[0] - 2.0 * sums[1] + sums[2];
        if (curve < 0.0) offset = std::clamp(0.5 * (sums[0] - sums[2]) / curve, -0.5, 0.5);
        const double hz = kLowHz + (b + offset) * kStepHz;
        // A signal keys: a burst or two at a pitch (a crash ringing in the filter's edge) is none.
        if (std::count_if(runs.begin(), runs.end(),
                          [&](const auto& r) { return r.second - r.first >= shortest; }) < 3)
            continue;
        for (const auto& [from, to] : runs) {
            if (to - from < shortest) continue;
            const float peakLevel = *std::max_element(e.begin() + static_cast<std::ptrdiff_t>(from),
                                                      e.begin() + static_cast<std::ptrdiff_t>(to));
            all.push_back({{sampleOf(from), sampleOf(to), hz, peakLevel}, b});
        }
    }
    // A strong note is heard in the filters beside it too: within its main lobe (some 80 Hz each
    // side) as a weaker copy of itself, further off in the side lobes. A mark with a louder one at
    // another pitch over most of its length, no louder than what that one leaks into its filter
    // (with room to spare), is that one's.
    const double window = static_cast<double>(length_ * block_) / rate_; // each boxcar, s
    const auto leak = [&](double hz) {
        const double x = kPi * hz * window;
        const double sinc = x == 0.0 ? 1.0 : std::sin(x) / x;
        return sinc * sinc;
    };
    std::vector<Mark> out;
    for (const Heard& h : all) {
        const bool shadow = std::any_of(all.begin(), all.end(), [&](const Heard& o) {
            if (o.bin == h.bin) return false;
            const double share = std::max(1.0 / 6.0, 1.5 * leak(o.mark.hz - h.mark.hz));
            if (h.mark.level > share * o.mark.level) return false;
            const std::size_t lo = std::max(o.mark.start, h.mark.start);
            const std::size_t hi = std::min(o.mark.end, h.mark.end);
            return hi > lo && 2 * (hi - lo) >= h.mark.end - h.mark.start;
        });
        if (!shadow) out.push_back(h.mark);
    }
    std::sort(out.begin(), out.end(), [](const Mark& a, const Mark& b) { return a.start < b.start; });
    return out;
}

} // namespace support

namespace support {

std::vector<std::int16_t> keyedAgain(const std::vector<NarrowEar::Mark>& marks, int sampleRate) {
    if (marks.empty()) return {};
    const std::size_t from = marks.front().start;
    std::size_t end = from;
    for (const NarrowEar::Mark& m : marks)
        end = std::max(end, m.end);
    // A quiet tail of a few ms, so the last mark ends before the sound does.
    std::vector<std::int16_t> out(end - from + static_cast<std::size_t>(sampleRate / 100), 0);
    const double w = 2.0 * kPi * 600.0 / sampleRate;
    for (const NarrowEar::Mark& m : marks)
        for (std::size_t i = m.start; i < m.end; ++i)
            out[i - from] =
                static_cast<std::int16_t>(std::lround(10000.0 * std::sin(w * static_cast<double>(i))));
    return out;
}

} // namespace support
