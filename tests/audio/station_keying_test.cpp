// Imperfect stations, each fault measured on a station's call as the trainer's Morse generator
// renders it and the station's transmitter and hand key it again: the weight and the dashes'
// length, the chirp and the drift of the note, the clicks of hard edges, the hum of a rough note
// and the uneven dashes of a bug.

#include "audio/sound.h"
#include "band/band_power.h"
#include "band/keying.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

constexpr double kRate = 8000.0;
constexpr double kPitch = 600.0;

// "UA3ABC 5NN TEST" at 25 WPM, keyed at amplitude 10000 with the trainer's 5 ms edges.
std::vector<std::int16_t> call() {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    SoundBld::Sound sound;
    const QString text = QStringLiteral("UA3ABC 5NN TEST");
    sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 1200.0 / 25.0,
                   static_cast<std::int32_t>(kPitch), 10000, 5);
    return player.plays().back().samples;
}

// The note's frequency over [from, to), from its zero crossings placed between samples.
double frequency(const std::vector<std::int16_t>& s, std::int64_t from, std::int64_t to) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::int64_t i = from + 1; i < to; ++i) {
        const double a = s[static_cast<std::size_t>(i - 1)], b = s[static_cast<std::size_t>(i)];
        if ((a < 0.0) == (b < 0.0) || a == b) continue;
        const double at = static_cast<double>(i - 1) + a / (a - b);
        if (first < 0.0) first = at;
        last = at;
        ++crossings;
    }
    return crossings > 1 ? (crossings - 1) / 2.0 / ((last - first) / kRate) : 0.0;
}

struct Lengths {
    std::vector<double> dots, dashes; // in samples
};

Lengths lengthsOf(const std::vector<std::int16_t>& s) {
    const std::vector<band::Element> e = band::elementsOf(s, kRate);
    std::int64_t shortest = e.front().end - e.front().start;
    for (const band::Element& x : e)
        shortest = std::min(shortest, x.end - x.start);
    Lengths l;
    for (const band::Element& x : e)
        (x.end - x.start > 2 * shortest ? l.dashes : l.dots).push_back(static_cast<double>(x.end - x.start));
    return l;
}

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double cv(const std::vector<double>& v) {
    const double m = mean(v);
    double q = 0.0;
    for (double x : v)
        q += (x - m) * (x - m);
    return std::sqrt(q / static_cast<double>(v.size())) / m;
}

TEST(StationKeying, WeightAndDashLengthAreTheDrawnOnes) {
    const std::vector<std::int16_t> clean = call();
    const Lengths before = lengthsOf(clean);
    for (const auto& [dashDots, weight] : {std::pair{2.6, 0.8}, {3.4, 1.0}, {3.0, 1.2}}) {
        band::Keying k;
        k.dashDots = dashDots;
        k.weight = weight;
        k.driftHz = weight == 1.0 ? 1.0 : 0.0; // not perfect: keyed again
        const Lengths after = lengthsOf(band::keyAgain(k, clean, 0, kRate));
        ASSERT_EQ(after.dashes.size(), before.dashes.size());
        const double ratio = mean(after.dashes) / mean(after.dots);
        EXPECT_NEAR(ratio, dashDots, 0.1) << dashDots << " / " << weight;
        EXPECT_NEAR(mean(after.dots) / mean(before.dots), weight, 0.03) << dashDots << " / " << weight;
        RecordProperty("dash_dots_" + std::to_string(dashDots), std::to_string(ratio));
    }
}

TEST(StationKeying, ChirpAndDriftMoveTheNote) {
    const std::vector<std::int16_t> clean = call();
    band::Keying k;
    k.chirpHz = 30.0;
    k.driftHz = 12.0;
    const std::vector<std::int16_t> s = band::keyAgain(k, clean, 0, kRate);
    const std::vector<band::Element> e = band::elementsOf(s, kRate);
    const auto ms = [](double v) { return static_cast<std::int64_t>(v * kRate / 1000.0); };
    // The chirp: the first 8 ms of the longest element against its settled end.
    const band::Element longest = *std::max_element(
        e.begin(), e.end(), [](auto a, auto b) { return a.end - a.start < b.end - b.start; });
    const double early = frequency(s, longest.start, longest.start + ms(8));
    const double settled = frequency(s, longest.end - ms(40), longest.end);
    EXPECT_GT(early - settled, 12.0) << early << " against " << settled;
    // The drift alone: the settled note of the last element against the first's.
    band::Keying d;
    d.driftHz = 12.0;
    const std::vector<std::int16_t> drifting = band::keyAgain(d, clean, 0, kRate);
    const double firstNote = frequency(drifting, e.front().start + ms(20), e.front().end);
    const double lastNote = frequency(drifting, e.back().start + ms(20), e.back().end);
    // It runs from the first element's start to the last one's end: between the two measured
    // stretches' middles, this share of it.
    const double share =
        ((e.back().start + e.back().end) / 2.0 - (e.front().start + ms(20) + e.front().end) / 2.0) /
        static_cast<double>(e.back().end - e.front().start);
    EXPECT_NEAR(lastNote - firstNote, 12.0 * share, 1.5);
    EXPECT_GT(lastNote - firstNote, 8.0);
    EXPECT_NEAR(frequency(clean, e.front().start + ms(5), e.front().end - ms(5)), kPitch, 2.0);
    RecordProperty("chirp_hz_first_8ms", std::to_string(early - settled));
    RecordProperty("drift_hz", std::to_string(lastNote - firstNote));
}

TEST(StationKeying, HardEdgesClickAroundTheNote) {
    const std::vector<std::int16_t> clean = call();
    band::Keying soft, hard;
    soft.driftHz = 0.001; // keyed again with the usual 5 ms edges
    hard.clicks = true;
    auto spread = [](const std::vector<std::int16_t>& s) {
        const std::vector<float> f(s.begin(), s.end());
        const band::Spectrum sp = band::welch(f.data(), f.size(), kRate);
        return sp.bandPower(kPitch + 300.0, 3900.0) / sp.bandPower(kPitch - 100.0, kPitch + 100.0);
    };
    const double db = 10.0 * std::log10(spread(band::keyAgain(hard, clean, 0, kRate)) /
                                        spread(band::keyAgain(soft, clean, 0, kRate)));
    EXPECT_GT(db, 20.0) << "the clicks' energy 300 Hz and more off the note";
    RecordProperty("clicks_db", std::to_string(db));
}

TEST(StationKeying, ARoughNoteCarriesItsHum) {
    const std::vector<std::int16_t> clean = call();
    band::Keying k;
    k.humDepth = 0.4;
    k.humHz = 100.0;
    const std::vector<std::int16_t> s = band::keyAgain(k, clean, 0, kRate);
    const std::vector<band::Element> e = band::elementsOf(s, kRate);
    const band::Element longest = *std::max_element(
        e.begin(), e.end(), [](auto a, auto b) { return a.end - a.start < b.end - b.start; });
    // Each cycle's peak, through the element's flat part.
    double lo = 1e9, hi = 0.0;
    for (std::int64_t at = longest.start + 80; at + 14 < longest.end - 80; at += 13) {
        double p = 0.0;
        for (std::int64_t i = at; i < at + 14; ++i)
            p = std::max(p, std::fabs(static_cast<double>(s[static_cast<std::size_t>(i)])));
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    EXPECT_NEAR(1.0 - lo / hi, 0.4, 0.08);
    RecordProperty("hum_depth", std::to_string(1.0 - lo / hi));
}

TEST(StationKeying, ABugsDashesAreUnevenItsDotsEven) {
    const std::vector<std::int16_t> clean = call();
    band::Keying k;
    k.bugSpread = 0.15;
    const Lengths l = lengthsOf(band::keyAgain(k, clean, 3, kRate));
    EXPECT_GT(cv(l.dashes), 0.06);
    EXPECT_LT(cv(l.dots), 0.01);
    EXPECT_LT(cv(lengthsOf(clean).dashes), 0.01);
    RecordProperty("bug_dash_cv", std::to_string(cv(l.dashes)));
}

// A drawn station has one to three faults, each in its range; a perfect one is left as rendered.
TEST(StationKeying, DrawnFaultsKeepToTheirRanges) {
    band::Random r(17);
    for (int i = 0; i < 200; ++i) {
        const band::Keying k = band::drawKeying(r);
        EXPECT_FALSE(k.perfect());
        EXPECT_LE(std::fabs(k.driftHz), 15.0);
        EXPECT_LE(std::fabs(k.chirpHz), 40.0);
        EXPECT_TRUE(k.dashDots >= 2.6 && k.dashDots <= 3.4);
        EXPECT_TRUE(k.weight >= 0.8 && k.weight <= 1.2);
        EXPECT_LE(k.humDepth, 0.5);
    }
    const std::vector<std::int16_t> clean = call();
    EXPECT_EQ(band::keyAgain(band::Keying{}, clean, 0, kRate), clean);
}

} // namespace
