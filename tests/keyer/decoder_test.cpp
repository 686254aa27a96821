// The decoder of the operator's keying: calls keyed by hand at contest speeds, with the timing a
// hand gives (every mark and space up to 15 % off), read back whole; its speed follows the
// operator's; a pattern that is no character is "*"; the gaps that end a character and a word.

#include "keyer/decoder.h"
#include "keyer/keyer.h"
#include "morse/morse.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using keyer::Edge;
using keyer::Lever;
using keyer::Mode;

constexpr int kRate = 8000;

std::string randomCall(std::mt19937& random) {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string digits = "0123456789";
    auto pick = [&random](const std::string& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::string call;
    const int prefix = std::uniform_int_distribution<int>(1, 2)(random);
    for (int i = 0; i < prefix; ++i)
        call += pick(letters);
    call += pick(digits);
    const int suffix = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < suffix; ++i)
        call += pick(letters);
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) call += "/P";
    return call;
}

const char* pattern(char c) {
    return morse::codeMix[morse::tableIndex(static_cast<unsigned char>(c))];
}

// A hand on a straight key: each mark and space its ideal length times 0.85 to 1.15.
class Hand {
  public:
    Hand(double wpm, unsigned seed) : unit_(keyer::unitSamples(wpm, kRate)), random_(seed) {}

    // The key's edges for the calls, each call followed by a word's space.
    std::vector<Edge> straight(const std::vector<std::string>& calls) {
        keyer::Keyer key({Mode::Straight, 25, 50, kRate});
        std::vector<Edge> edges;
        double t = 1000;
        for (const std::string& call : calls) {
            for (std::size_t i = 0; i < call.size(); ++i) {
                if (i > 0) t += off(3);
                const char* p = pattern(call[i]);
                for (const char* e = p; *e; ++e) {
                    if (e != p) t += off(1);
                    key.lever(Lever::Dot, true, std::llround(t));
                    t += off(*e == '-' ? 3 : 1);
                    key.lever(Lever::Dot, false, std::llround(t));
                }
            }
            t += off(7);
        }
        key.run(std::llround(t) + 1, edges);
        end_ = std::llround(t);
        return edges;
    }

    // The levers of a paddle pressed for each element at its time, up to 15 % of a dot early or
    // late, and let go within it; the keyer times the elements.
    std::vector<Edge> paddle(const std::vector<std::string>& calls, double keyerWpm, Mode mode) {
        keyer::Keyer key({mode, keyerWpm, 50, kRate});
        std::vector<Edge> edges;
        double t = 1000; // where the keyer is free again
        for (const std::string& call : calls) {
            for (std::size_t i = 0; i < call.size(); ++i) {
                if (i > 0) t += off(2); // the element's own space is the keyer's: 3 in all
                for (const char* e = pattern(call[i]); *e; ++e) {
                    const Lever lever = *e == '-' ? Lever::Dash : Lever::Dot;
                    const double early = std::uniform_real_distribution<double>(-0.15, 0.15)(random_) * unit_;
                    const double press = t + early;
                    key.run(std::llround(press), edges);
                    key.lever(lever, true, std::llround(press));
                    const double start = std::max(t, press);
                    key.run(std::llround(start + 0.5 * unit_), edges);
                    key.lever(lever, false, std::llround(start + 0.5 * unit_));
                    t = start + (*e == '-' ? 4 : 2) * unit_;
                }
            }
            t += off(6);
        }
        key.run(std::llround(t) + 1, edges);
        end_ = std::llround(t);
        return edges;
    }

    std::int64_t end() const { return end_; }

  private:
    double off(double units) {
        return units * unit_ * std::uniform_real_distribution<double>(0.85, 1.15)(random_);
    }

    double unit_;
    std::mt19937 random_;
    std::int64_t end_ = 0;
};

std::string decoded(keyer::Decoder& d, const std::vector<Edge>& edges, std::int64_t end) {
    for (const Edge& e : edges) {
        d.idle(e.at); // the program looks in between the edges too
        d.key(e);
    }
    d.idle(end);
    return d.take();
}

std::string joined(const std::vector<std::string>& calls) {
    std::string s;
    for (const std::string& c : calls)
        s += c + ' ';
    return s;
}

std::vector<std::string> calls(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i)
        v.push_back(randomCall(random));
    return v;
}

class HandTiming : public testing::TestWithParam<double> {};

TEST_P(HandTiming, TwoHundredCallsOnAStraightKeyReadWhole) {
    const double wpm = GetParam();
    const auto sent = calls(static_cast<unsigned>(wpm), 200);
    Hand hand(wpm, 7);
    const auto edges = hand.straight(sent);
    keyer::Decoder d(wpm, kRate);
    EXPECT_EQ(decoded(d, edges, hand.end()), joined(sent));
    EXPECT_EQ(d.count().unreadable, 0);
    EXPECT_NEAR(d.wpm(), wpm, 0.15 * wpm);
}

TEST_P(HandTiming, TwoHundredCallsOnAPaddleReadWholeInBothModes) {
    const double wpm = GetParam();
    for (Mode mode : {Mode::IambicA, Mode::IambicB}) {
        const auto sent = calls(static_cast<unsigned>(wpm) + 100, 200);
        Hand hand(wpm, 11);
        const auto edges = hand.paddle(sent, wpm, mode);
        keyer::Decoder d(wpm, kRate);
        EXPECT_EQ(decoded(d, edges, hand.end()), joined(sent)) << (mode == Mode::IambicA ? "A" : "B");
        // The keyer's own marks are exact.
        EXPECT_EQ(d.count().elementsOff, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, HandTiming, testing::Values(18.0, 25.0, 35.0, 45.0));

TEST(Decoder, FollowsAnOperatorFasterOrSlowerThanItStartedFrom) {
    // Started from 25 WPM; after one call it has the operator's speed, and reads the rest whole.
    for (double wpm : {18.0, 35.0}) {
        const auto sent = calls(3, 60);
        Hand hand(wpm, 5);
        const auto edges = hand.straight(sent);
        keyer::Decoder d(25, kRate);
        const std::string text = decoded(d, edges, hand.end());
        const std::string rest = joined(std::vector<std::string>(sent.begin() + 1, sent.end()));
        ASSERT_GE(text.size(), rest.size()) << wpm;
        EXPECT_EQ(text.substr(text.size() - rest.size()), rest) << wpm;
        EXPECT_NEAR(d.wpm(), wpm, 0.15 * wpm);
    }
}

struct Spaced {
    std::vector<double> units; // mark, space, mark, ... in dots
    const char* text;
};

TEST(Decoder, ReadsCharactersAndWordsByTheirSpaces) {
    const Spaced cases[] = {
        {{1, 1, 3}, "A"},                                           // an element's space
        {{1, 1.9, 3}, "A"},                                         // still within the character
        {{1, 2.1, 3}, "ET"},                                        // a character's space
        {{1, 4.5, 3}, "ET"},                                        // not yet a word's
        {{1, 5.1, 3}, "E T"},                                       // a word's
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "*"}, // nine dots: no character
        {{1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 3}, "*"},       // .-.-.-.- : none either
        {{3, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1},
         "D*I"}, // a character, none, a character
    };
    const double unit = keyer::unitSamples(25, kRate);
    for (const Spaced& c : cases) {
        keyer::Decoder d(25, kRate);
        double t = 100;
        std::vector<Edge> edges;
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            edges.push_back({std::llround(t), i % 2 == 0});
            t += c.units[i] * unit;
        }
        edges.push_back({std::llround(t), false});
        std::string text = decoded(d, edges, std::llround(t + 10 * unit));
        EXPECT_EQ(text, std::string(c.text) + ' ') << c.text;
    }
}

TEST(Decoder, CountsTheUnreadableAndTheStrayMarks) {
    const double unit = keyer::unitSamples(20, kRate);
    keyer::Decoder d(20, kRate);
    // "E" with a dot 40 % long, "T" exact, nine dots, each element counted.
    std::vector<double> marks = {1.4, 3};
    double t = 0;
    std::vector<Edge> edges;
    for (double m : marks) {
        edges.push_back({std::llround(t), true});
        t += m * unit;
        edges.push_back({std::llround(t), false});
        t += 3 * unit;
    }
    for (int i = 0; i < 9; ++i) {
        edges.push_back({std::llround(t), true});
        t += unit;
        edges.push_back({std::llround(t), false});
        t += unit;
    }
    const std::string text = decoded(d, edges, std::llround(t + 10 * unit));
    EXPECT_EQ(text, "ET* ");
    EXPECT_EQ(d.count().characters, 3);
    EXPECT_EQ(d.count().unreadable, 1);
    EXPECT_EQ(d.count().elements, 11);
    EXPECT_EQ(d.count().elementsOff, 1);
}

} // namespace
