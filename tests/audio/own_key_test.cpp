// The operator's own key in the audio callback: a lever's press sounds from the next buffer on
// (where the keyer has got to), at the operator's tone and level, shaped; with the key off
// nothing of it is rendered at all; while the operator sends the band is muted, and heard again
// once the key has rested for its hang.

#include "audio/own_key.h"
#include "audio/voice_mixer.h"
#include "receiver_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using keyer::Lever;
using keyer::Mode;
using receiver_test::kRate;

audio::OwnKeySettings keyOn(Mode mode, double toneHz = 600, std::int16_t amplitude = 12000) {
    audio::OwnKeySettings s;
    s.on = true;
    s.keyer = {mode, 20, 50, kRate};
    s.toneHz = toneHz;
    s.amplitude = amplitude;
    s.front = 24;
    s.hang = 800;
    return s;
}

struct Press {
    Lever lever;
    bool down;
    std::int64_t at;
};

// Renders `samples` in buffers of 64; each press is handed over once the buffer holding its
// position has been rendered (it came while that buffer was heard), as the window's are.
std::vector<std::int32_t> rendered(audio::OwnKey& key, const std::vector<Press>& presses, int samples,
                                   std::vector<bool>* sending = nullptr) {
    std::vector<std::int32_t> out(static_cast<std::size_t>(samples) + 64 + 32, 0);
    std::size_t next = 0;
    for (int first = 0; first < samples; first += 64) {
        key.run(first, 64);
        if (sending) sending->push_back(key.sending(first));
        key.addTone(first, 64, 32, out.data() + first);
        // The look-ahead is the next buffer's to render: only this one's samples are kept.
        std::fill(out.begin() + first + 64, out.end(), 0);
        while (next < presses.size() && presses[next].at < first + 64) {
            key.lever(presses[next].lever, presses[next].down, presses[next].at);
            ++next;
        }
    }
    out.resize(static_cast<std::size_t>(samples));
    return out;
}

int firstSounding(const std::vector<std::int32_t>& s, int from = 0) {
    for (int i = from; i < static_cast<int>(s.size()); ++i)
        if (s[static_cast<std::size_t>(i)] != 0) return i;
    return -1;
}

TEST(OwnKey, APressSoundsFromTheNextBufferAtTheOperatorsToneAndLevel) {
    audio::OwnKey key(kRate);
    key.configure(keyOn(Mode::Straight, 700, 12000));
    // Down at 1000 (inside the buffer from 960, already rendered then), up at 3000.
    const auto out = rendered(key, {{Lever::Dot, true, 1000}, {Lever::Dot, false, 3000}}, 6000);
    const int first = firstSounding(out);
    ASSERT_GE(first, 1024);
    EXPECT_LE(first, 1026); // the next buffer's first sample (a sine's first may round to nothing)
    // Its pitch: zero crossings over the steady part, 2 a cycle.
    int crossings = 0;
    for (int i = 1200; i < 2800; ++i)
        if ((out[static_cast<std::size_t>(i - 1)] < 0) != (out[static_cast<std::size_t>(i)] < 0)) ++crossings;
    EXPECT_NEAR(crossings / 2.0 / (1600.0 / kRate), 700.0, 10.0);
    int peak = 0;
    for (int i = 1200; i < 2800; ++i)
        peak = std::max(peak, std::abs(out[static_cast<std::size_t>(i)]));
    EXPECT_NEAR(peak, 12000, 150);
    // The rise is shaped: no sample of the front jumps to full strength.
    EXPECT_LT(std::abs(out[static_cast<std::size_t>(first + 2)]), 12000 / 4);
    // Up at 3000 (acted on from 3008): silent a front later.
    for (int i = 3008 + 24 + 1; i < 6000; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i)], 0) << i;
}

TEST(OwnKey, TheToneTakesTheLevelOfTheOperatorsOwnSounds) {
    audio::OwnKey whole(kRate), half(kRate);
    std::vector<std::int32_t> a(64 + 32), b(64 + 32);
    for (audio::OwnKey* k : {&whole, &half}) {
        k->configure(keyOn(Mode::Straight, 600, 12000));
        k->lever(Lever::Dot, true, 0);
    }
    for (int first = 0; first < 640; first += 64) {
        std::fill(a.begin(), a.end(), 0);
        std::fill(b.begin(), b.end(), 0);
        whole.run(first, 64);
        whole.addTone(first, 64, 32, a.data());
        half.run(first, 64);
        half.addTone(first, 64, 32, b.data(), 0.5f);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(b[i], a[i] / 2.0, 1.0) << first + static_cast<int>(i);
    }
    EXPECT_NE(a[10], 0);
}

TEST(OwnKey, TheKeyerTimesItsElementsOnTheStream) {
    audio::OwnKey key(kRate);
    key.configure(keyOn(Mode::IambicB));
    // The dash lever held a moment at 640: one dash of 3 dots (1440 samples at 20 WPM) from 704.
    rendered(key, {{Lever::Dash, true, 640}, {Lever::Dash, false, 900}}, 8000);
    std::vector<keyer::Edge> edges;
    key.takeEdges(edges);
    EXPECT_EQ(edges, (std::vector<keyer::Edge>{{704, true}, {704 + 1440, false}}));
    edges.clear();
    key.takeEdges(edges);
    EXPECT_TRUE(edges.empty()) << "taken twice";
}

TEST(OwnKey, OffTheLeversKeyNothingAndTheStreamIsUntouched) {
    for (const bool configured : {false, true}) {
        audio::OwnKey key(kRate);
        if (configured) {
            audio::OwnKeySettings off = keyOn(Mode::IambicA);
            off.on = false;
            key.configure(off);
        }
        std::vector<bool> sending;
        const auto out = rendered(key, {{Lever::Dot, true, 100}, {Lever::Dash, true, 200}}, 4000, &sending);
        EXPECT_EQ(firstSounding(out), -1);
        for (bool s : sending)
            EXPECT_FALSE(s);
        std::vector<keyer::Edge> edges;
        key.takeEdges(edges);
        EXPECT_TRUE(edges.empty());
    }
}

TEST(OwnKey, TurnedOffInTheMiddleOfAMarkTheToneFallsOverItsFront) {
    audio::OwnKey key(kRate);
    key.configure(keyOn(Mode::Straight));
    std::vector<std::int32_t> out(4000 + 64 + 32, 0);
    for (int first = 0; first < 4000; first += 64) {
        if (first == 64) key.lever(Lever::Dot, true, 64);
        if (first == 1024) {
            audio::OwnKeySettings off = keyOn(Mode::Straight);
            off.on = false;
            key.configure(off);
        }
        key.run(first, 64);
        key.addTone(first, 64, 32, out.data() + first);
        std::fill(out.begin() + first + 64, out.end(), 0);
    }
    EXPECT_NE(out[900], 0);
    const double slope = 12000 * 2 * M_PI * 600 / kRate;
    for (int i = 1; i < 4000; ++i)
        ASSERT_LE(std::abs(out[static_cast<std::size_t>(i)] - out[static_cast<std::size_t>(i - 1)]),
                  slope + 600)
            << i;
    for (int i = 1024 + 25; i < 4000; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i)], 0) << i;
}

TEST(OwnKey, MutesTheBandWhileSendingAndItsHangAfter) {
    audio::OwnKey key(kRate);
    key.configure(keyOn(Mode::Straight)); // hang 800
    std::vector<bool> sending;
    rendered(key, {{Lever::Dot, true, 1000}, {Lever::Dot, false, 2000}}, 5000, &sending);
    // Buffer k starts at 64 k: the press acts from 1024, the release from 2048.
    for (std::size_t k = 0; k < sending.size(); ++k) {
        const std::int64_t first = static_cast<std::int64_t>(k) * 64;
        const bool expected = first >= 1024 && first < 2048 + 800;
        EXPECT_EQ(sending[k], expected) << first;
    }
}

// Through the mixer: the sidetone is added to the stream as the callback renders it, and the
// band's noise (the receiver's synthetic noise) is muted while the key sends.
TEST(OwnKey, TheMixerSoundsTheSidetoneAndMutesTheBandWhileSending) {
    audio::VoiceMixer mixer(kRate, 64);
    audio::Receiver r;
    r.conditions.synthNoise = true;
    r.pitchHz = 600;
    r.seed = 3;
    mixer.setReceiver(r);
    audio::OwnKeySettings s = keyOn(Mode::Straight, 600, 12000);
    s.hang = 1600;
    mixer.configureOwnKey(s);
    std::vector<std::int16_t> out = receiver_test::capture(mixer, kRate, 64); // the band alone
    mixer.ownLever(Lever::Dot, true);
    std::vector<std::int16_t> part = receiver_test::capture(mixer, kRate / 2, 64);
    out.insert(out.end(), part.begin(), part.end());
    mixer.ownLever(Lever::Dot, false);
    part = receiver_test::capture(mixer, kRate, 64);
    out.insert(out.end(), part.begin(), part.end());
    auto power = [&out](int from, int to) {
        double p = 0;
        for (int i = from; i < to; ++i)
            p += double(out[static_cast<std::size_t>(i)]) * out[static_cast<std::size_t>(i)];
        return p / (to - from);
    };
    const double band = power(kRate / 2, kRate);
    ASSERT_GT(band, 0.0);
    // The tone while the key is down, far above the band.
    EXPECT_GT(power(kRate + 400, kRate + kRate / 2 - 100), 20 * band);
    // After the release, within the hang: the band still muted.
    const int up = kRate + kRate / 2;
    EXPECT_LT(power(up + 100, up + 1400), band / 100);
    // After the hang the band is heard again.
    EXPECT_GT(power(up + 3000, up + kRate), band / 4);
    std::vector<keyer::Edge> edges;
    mixer.takeOwnKeyEdges(edges);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_TRUE(edges[0].down);
    EXPECT_FALSE(edges[1].down);
}

// The sidetone level the operator sets for their own sounds sets the paddle's tone too.
TEST(OwnKey, TheMixersSidetoneLevelSetsThePaddlesTone) {
    auto peakWithLevel = [](double gain) {
        audio::VoiceMixer mixer(kRate, 64);
        mixer.configureOwnKey(keyOn(Mode::Straight, 600, 8000));
        mixer.setSidetoneLevel(gain);
        receiver_test::capture(mixer, kRate / 10, 64);
        mixer.ownLever(Lever::Dot, true);
        const std::vector<std::int16_t> out = receiver_test::capture(mixer, kRate / 4, 64);
        int peak = 0;
        for (std::size_t i = out.size() / 2; i < out.size(); ++i)
            peak = std::max(peak, std::abs(int(out[i])));
        return peak;
    };
    const int whole = peakWithLevel(1.0), half = peakWithLevel(0.5);
    EXPECT_NEAR(whole, 8000, 200);
    EXPECT_NEAR(half, whole / 2.0, 100);
}

// The window's thread gives the levers and the settings and takes the edges while the device's
// thread renders: every edge comes back once, in order, down and up by turns.
TEST(OwnKey, LeversFromTheWindowsThreadWhileTheCallbackRenders) {
    audio::VoiceMixer mixer(kRate, 64);
    mixer.configureOwnKey(keyOn(Mode::IambicB));
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<std::int16_t> out(64);
        const auto t0 = std::chrono::steady_clock::now();
        for (std::int64_t at = 0; !done; at += 64) {
            mixer.render(out.data(), 64, t0 + std::chrono::microseconds(at * 1'000'000 / kRate));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::vector<keyer::Edge> edges;
    for (int i = 0; i < 200; ++i) {
        if (i % 50 == 25)
            mixer.configureOwnKey(keyOn(i % 100 == 25 ? Mode::Straight : Mode::IambicA, 500 + i));
        mixer.ownLever(i % 2 ? Lever::Dot : Lever::Dash, true);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        mixer.ownLever(i % 2 ? Lever::Dot : Lever::Dash, false);
        mixer.takeOwnKeyEdges(edges);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mixer.configureOwnKey(keyOn(Mode::Straight)); // the last element ends meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    done = true;
    device.join();
    mixer.takeOwnKeyEdges(edges);
    ASSERT_GE(edges.size(), 2u);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        EXPECT_EQ(edges[i].down, i % 2 == 0) << i;
        if (i > 0) {
            EXPECT_GT(edges[i].at, edges[i - 1].at) << i;
        }
    }
}

} // namespace
