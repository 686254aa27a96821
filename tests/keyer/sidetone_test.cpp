// The sidetone: the tone starts on the key's edge itself, rises and falls over the front, and a
// key stopped in the middle of a mark dies away without a click.

#include "keyer/sidetone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using keyer::Edge;

std::vector<std::int16_t> rendered(const std::vector<Edge>& edges, int frames, int block) {
    keyer::Sidetone tone(600, 10000, 40);
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 0);
    for (int from = 0; from < frames; from += block) {
        std::vector<Edge> span;
        for (const Edge& e : edges)
            if (e.at >= from && e.at < from + block) span.push_back(e);
        tone.render(from, span.data(), span.size(), out.data() + from, block);
    }
    return out;
}

TEST(Sidetone, SoundsFromTheEdgesOwnSampleInAnyBuffers) {
    const std::vector<Edge> edges = {{100, true}, {500, false}};
    const auto whole = rendered(edges, 1024, 1024);
    EXPECT_EQ(rendered(edges, 1024, 64), whole);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(whole[i], 0) << i;
    int first = -1;
    for (int i = 100; i < 200 && first < 0; ++i)
        if (whole[i] != 0) first = i;
    EXPECT_GE(first, 100);
    EXPECT_LE(first, 102); // the first sample or two of a sine may round to nothing
    // Full strength after the front, silence a front after the key is up.
    int peak = 0;
    for (int i = 200; i < 500; ++i)
        peak = std::max(peak, std::abs(int(whole[i])));
    EXPECT_GE(peak, 9900);
    for (int i = 540; i < 1024; ++i)
        ASSERT_EQ(whole[i], 0) << i;
}

TEST(Sidetone, AStopInTheMiddleOfAMarkFallsOverTheFront) {
    // Stopped at 300: no sample steps more than a tone's own slope at full strength allows.
    const auto out = rendered({{0, true}, {300, false}}, 512, 64);
    const double slope = 10000 * 2 * M_PI * 600 / 8000; // the steepest a full-strength sine moves
    for (int i = 1; i < 512; ++i)
        ASSERT_LE(std::abs(out[i] - out[i - 1]), slope + 300) << i;
    for (int i = 340; i < 512; ++i)
        ASSERT_EQ(out[i], 0) << i;
}

} // namespace
