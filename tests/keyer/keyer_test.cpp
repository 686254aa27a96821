// The operator's keyer: the element sequences an iambic keyer gives for the levers' presses, in
// modes A and B, with the dot and dash memories; the straight key; the weight.

#include "keyer/keyer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using keyer::Edge;
using keyer::Lever;
using keyer::Mode;

// 20 WPM at 8000 samples a second: a dot of 480 samples.
constexpr double kUnit = 480;

struct Press {
    Lever lever;
    bool down;
    double atUnits;
};

std::vector<Edge> keyed(Mode mode, const std::vector<Press>& presses, int weight = 50) {
    keyer::Keyer k({mode, 20, weight, 8000});
    std::vector<Edge> edges;
    for (const Press& p : presses) {
        const auto at = static_cast<std::int64_t>(p.atUnits * kUnit);
        k.run(at, edges);
        k.lever(p.lever, p.down, at);
    }
    k.run(static_cast<std::int64_t>(40 * kUnit), edges);
    return edges;
}

// The marks as dots and dashes; a space longer than the element's own (the keyer stopped and
// started again) as " ".
std::string elements(const std::vector<Edge>& edges) {
    std::string s;
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
        EXPECT_TRUE(edges[i].down && !edges[i + 1].down);
        if (i > 0 && edges[i].at - edges[i - 1].at > kUnit) s += ' ';
        s += edges[i + 1].at - edges[i].at >= 2 * kUnit ? '-' : '.';
    }
    EXPECT_EQ(edges.size() % 2, 0u) << "the key is left down";
    return s;
}

struct Case {
    const char* what;
    std::vector<Press> presses;
    const char* modeA;
    const char* modeB;
};

constexpr Lever D = Lever::Dot;
constexpr Lever H = Lever::Dash;

TEST(IambicKeyer, GivesTheElementsAKeyerGivesInModesAAndB) {
    const Case cases[] = {
        {"dot lever held for two and a half dots' periods", {{D, true, 0}, {D, false, 5}}, "...", "..."},
        {"dash lever tapped", {{H, true, 0}, {H, false, 1}}, "-", "-"},
        {"dot lever tapped twice, the second after the first is done",
         {{D, true, 0}, {D, false, 0.5}, {D, true, 3}, {D, false, 3.5}},
         ". .",
         ". ."},
        {"squeeze, dot first, released during the second dot",
         {{D, true, 0}, {H, true, 0.5}, {D, false, 7}, {H, false, 7}},
         ".-.",
         ".-.-"},
        {"squeeze, dash first, released during the dash",
         {{H, true, 0}, {D, true, 1}, {D, false, 3.5}, {H, false, 3.5}},
         "-.",
         "-."},
        {"squeeze, dash first, released during the dot",
         {{H, true, 0}, {D, true, 1}, {D, false, 5}, {H, false, 5}},
         "-.",
         "-.-"},
        {"squeeze from the same instant, held for four elements",
         {{D, true, 0}, {H, true, 0}, {D, false, 11}, {H, false, 11}},
         ".-.-",
         ".-.-."},
        {"dash memory: the dash lever tapped during the dot's mark",
         {{D, true, 0}, {H, true, 0.3}, {H, false, 0.6}, {D, false, 0.8}},
         ".-",
         ".-"},
        {"dash memory: tapped during the dot's space",
         {{D, true, 0}, {D, false, 0.5}, {H, true, 1.2}, {H, false, 1.4}},
         ".-",
         ".-"},
        {"dot memory: the dot lever tapped during the dash",
         {{H, true, 0}, {H, false, 1}, {D, true, 2}, {D, false, 2.2}},
         "-.",
         "-."},
        {"dot memory: tapped during the dash's space",
         {{H, true, 0}, {H, false, 1}, {D, true, 3.5}, {D, false, 3.7}},
         "-.",
         "-."},
        {"the same lever pressed again during its own element is no memory",
         {{D, true, 0}, {D, false, 0.3}, {D, true, 0.5}, {D, false, 0.7}},
         ".",
         "."},
        {"C: dash held, dot squeezed in and out twice",
         {{H, true, 0}, {D, true, 1}, {D, false, 4.5}, {D, true, 6.5}, {D, false, 10.5}, {H, false, 11.5}},
         "-.-.",
         "-.-.-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elements(keyed(Mode::IambicA, c.presses)), c.modeA) << "mode A: " << c.what;
        EXPECT_EQ(elements(keyed(Mode::IambicB, c.presses)), c.modeB) << "mode B: " << c.what;
    }
}

TEST(IambicKeyer, TimesEachElementOnTheStreamWithItsOwnSpace) {
    // Squeeze in mode B: dot, dash, dot, dash, each period whole, no sample lost or added.
    const auto edges = keyed(Mode::IambicB, {{D, true, 0}, {H, true, 0.5}, {D, false, 7}, {H, false, 7}});
    const std::vector<Edge> expected = {{0, true},    {480, false},  {960, true},  {2400, false},
                                        {2880, true}, {3360, false}, {3840, true}, {5280, false}};
    EXPECT_EQ(edges, expected);
}

TEST(IambicKeyer, WeightMovesTheMarkNotThePeriod) {
    const auto heavy = keyed(Mode::IambicA, {{D, true, 0}, {D, false, 3}}, 75);
    const std::vector<Edge> expected = {{0, true}, {720, false}, {960, true}, {1680, false}};
    EXPECT_EQ(heavy, expected);
    const auto light = keyed(Mode::IambicA, {{H, true, 0}, {H, false, 1}}, 25);
    EXPECT_EQ(light, (std::vector<Edge>{{0, true}, {1200, false}}));
}

TEST(IambicKeyer, RunsInBuffersAsInOneGo) {
    // The audio callback runs the keyer 64 samples at a time; the edges are where they would be.
    keyer::Keyer whole({Mode::IambicB, 27, 50, 8000}), buffered({Mode::IambicB, 27, 50, 8000});
    std::vector<Edge> a, b;
    whole.lever(D, true, 100);
    whole.lever(H, true, 400);
    whole.lever(D, false, 3000);
    whole.lever(H, false, 3001);
    whole.run(20000, a);
    const std::vector<std::pair<std::int64_t, std::pair<Lever, bool>>> events = {
        {100, {D, true}}, {400, {H, true}}, {3000, {D, false}}, {3001, {H, false}}};
    std::size_t next = 0;
    for (std::int64_t at = 0; at < 20000; at += 64) {
        while (next < events.size() && events[next].first < at + 64) {
            buffered.run(events[next].first, b);
            buffered.lever(events[next].second.first, events[next].second.second, events[next].first);
            ++next;
        }
        buffered.run(at + 64, b);
    }
    EXPECT_EQ(a, b);
    EXPECT_GE(a.size(), 6u);
}

TEST(StraightKey, KeysWhereTheKeyIsPressedAndReleased) {
    const auto edges = keyed(Mode::Straight, {{D, true, 0.25}, {D, false, 1.5}, {H, true, 2}, {H, false, 5}});
    const std::vector<Edge> expected = {{120, true}, {720, false}, {960, true}, {2400, false}};
    EXPECT_EQ(edges, expected);
}

TEST(Keyer, StopEndsTheMarkAtOnceAndForgetsTheLevers) {
    keyer::Keyer k({Mode::IambicB, 20, 50, 8000});
    std::vector<Edge> edges;
    k.lever(D, true, 0);
    k.lever(H, true, 100);
    k.run(1500, edges); // in the dash, from 960
    k.stop(1500);
    k.run(20000, edges);
    EXPECT_EQ(edges, (std::vector<Edge>{{0, true}, {480, false}, {960, true}, {1500, false}}));
    EXPECT_FALSE(k.busy());
    // The levers were let go while stopped: a new press starts afresh.
    k.lever(D, false, 20000);
    k.lever(D, true, 20100);
    k.lever(D, false, 20200);
    edges.clear();
    k.run(30000, edges);
    EXPECT_EQ(edges, (std::vector<Edge>{{20100, true}, {20580, false}}));
}

} // namespace
