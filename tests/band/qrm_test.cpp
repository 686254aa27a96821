// Interference: stations arrive at the set mean interval, off the pitch and at the speeds of a
// real band, sending what one hears there, and then go away; the plan is the same however
// finely the stream polls it.

#include "band/qrm.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace {

// Runs the interference source over simulated time and inspects the transmissions it hands out; no
// audio is made. plan() polls a fresh source block by block and gathers the results, which the
// tests then count by station, compare with same() or check field by field. Times are sample
// counts at kRate. The seeds are fixed and each call builds its own source, so the tests do not
// affect one another.
constexpr double kRate = 8000.0;

std::vector<band::QrmTransmission> plan(double meanS, int block, double seconds, std::uint64_t seed = 5) {
    band::Conditions c;
    c.qrmMeanIntervalS = meanS;
    c.qsbShare = 0.5;
    // The call sign is fixed because the pattern in StationsSoundLikeABand spells it out; change
    // both together.
    band::QrmSource source(
        c, seed, [] { return std::string("UA9XYZ"); }, kRate);
    std::vector<band::QrmTransmission> out;
    const auto end = static_cast<std::int64_t>(seconds * kRate);
    band::QrmTransmission t;
    // Here at is the end of a block, and several transmissions may fall due within one, so the
    // source is asked until it has no more. A last partial block is not polled; 900 s is 7,200,000
    // samples, a multiple of 64, 128 and 8000, so those plans all end at the same sample.
    for (std::int64_t at = block; at <= end; at += block)
        while (source.next(at, t))
            out.push_back(t);
    return out;
}

// Compares the numbers exactly, since equal seeds must give equal draws. Length is left out
// because it follows from the text and speed.
bool same(const std::vector<band::QrmTransmission>& a, const std::vector<band::QrmTransmission>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].startSample != b[i].startSample || a[i].text != b[i].text ||
            a[i].interferer != b[i].interferer || a[i].pitchOffsetHz != b[i].pitchOffsetHz ||
            a[i].wpm != b[i].wpm || a[i].snrDb != b[i].snrDb || a[i].qsb.spreadHz != b[i].qsb.spreadHz)
            return false;
    return true;
}

struct RateCase {
    double meanS;
    int block;
    friend std::ostream& operator<<(std::ostream& o, const RateCase& c) {
        return o << "every " << c.meanS << " s, " << c.block << " frames";
    }
};

class QrmRate : public ::testing::TestWithParam<RateCase> {};

// A station may send several times, so distinct interferer numbers are counted, not transmissions.
// With a mean of 30 s the rate is 2 per minute: about 20 stations in ten minutes, with roughly 16
// to 24 accepted.
TEST_P(QrmRate, TenMinutesHoldTheSetRate) {
    const auto [meanS, block] = GetParam();
    const auto p = plan(meanS, block, 600.0);
    std::set<int> stations;
    for (const auto& t : p)
        stations.insert(t.interferer);
    const double perMinute = 60.0 / meanS;
    EXPECT_NEAR(stations.size() / 10.0, perMinute, 0.2 * perMinute);
}

INSTANTIATE_TEST_SUITE_P(Rates, QrmRate,
                         ::testing::Values(RateCase{30, 64}, RateCase{30, 128}, RateCase{45, 64},
                                           RateCase{45, 128}, RateCase{60, 64}, RateCase{60, 128}),
                         [](const auto& info) {
                             return "every_" + std::to_string(static_cast<int>(info.param.meanS)) + "s_" +
                                    std::to_string(info.param.block) + "_frames";
                         });

TEST(Qrm, SamePlanForEveryPollingPeriod) {
    const auto a = plan(30, 64, 900.0);
    // Two empty plans would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(same(a, plan(30, 128, 900.0)));
    EXPECT_TRUE(same(a, plan(30, 8000, 900.0)));
    EXPECT_FALSE(same(a, plan(30, 64, 900.0, 6))) << "another seed, another band";
}

TEST(Qrm, StationsSoundLikeABand) {
    const auto p = plan(30, 128, 3600.0);
    ASSERT_GT(p.size(), 100u);
    const std::regex allowed(
        "QRL\\?|QSY\\?|TU|(TU |R )?5NN [0-9]{3}|CQ TEST UA9XYZ UA9XYZ TEST|CQ CQ DE UA9XYZ UA9XYZ K");
    std::set<std::string> kinds;
    std::map<int, std::pair<std::int64_t, std::int64_t>> span; // first start, last end
    std::int64_t previousStart = 0;
    for (const auto& t : p) {
        EXPECT_TRUE(std::regex_match(t.text, allowed)) << t.text;
        // A bare "TU" stays two characters long, so the kind "TU " with its space comes only from
        // an exchange such as "TU 5NN 123".
        kinds.insert(t.text.substr(0, 3));
        EXPECT_GE(std::fabs(t.pitchOffsetHz), 50.0);
        EXPECT_LE(std::fabs(t.pitchOffsetHz), 400.0);
        EXPECT_GE(t.wpm, 20);
        EXPECT_LE(t.wpm, 45);
        EXPECT_GE(t.snrDb, 6.0);
        EXPECT_LE(t.snrDb, 25.0);
        EXPECT_EQ(t.lengthSamples, band::QrmSource::lengthOf(t.text, t.wpm, kRate));
        EXPECT_GE(t.startSample, previousStart) << "in order of start";
        previousStart = t.startSample;
        // Only a station's first transmission creates the entry; later ones move its end and leave
        // the first start alone.
        auto [it, fresh] = span.try_emplace(t.interferer, t.startSample, t.startSample + t.lengthSamples);
        if (!fresh) it->second.second = t.startSample + t.lengthSamples;
    }
    // Every kind heard: QRL?, QSY?, a CQ, an exchange.
    for (const char* k : {"QRL", "QSY", "CQ ", "5NN", "TU "})
        EXPECT_TRUE(kinds.count(k)) << k;
    // Each station stops within a minute or so of turning up.
    for (const auto& [station, s] : span)
        EXPECT_LT(s.second - s.first, static_cast<std::int64_t>(90 * kRate)) << "station " << station;
}

// A dot lasts 1.2 s divided by the WPM: 60 ms at 20 and 40 ms at 30. "E E" is 1 + 7 + 1 = 9 dots,
// or 4320 samples, with no gap counted after the last letter.
TEST(Qrm, MorseLengthAtParisTiming) {
    // PARIS is 43 dots without the word gap after it: 2.58 s at 20 WPM.
    EXPECT_EQ(band::QrmSource::lengthOf("PARIS", 20, kRate), std::llround(43 * 0.06 * kRate));
    // "QRL?": Q 13 + 3, R 7 + 3, L 9 + 3, ? 15.
    EXPECT_EQ(band::QrmSource::lengthOf("QRL?", 30, kRate), std::llround(53 * 0.04 * kRate));
    // A word gap is 7 dots.
    EXPECT_EQ(band::QrmSource::lengthOf("E E", 20, kRate), std::llround(9 * 0.06 * kRate));
}

// A mean interval of zero means no stations, not stations without pause.
TEST(Qrm, NoneWhenOff) {
    EXPECT_TRUE(plan(0, 64, 3600.0).empty());
}

} // namespace
