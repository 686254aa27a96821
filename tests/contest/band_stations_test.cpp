// Stations under band conditions: a clean band draws nothing beyond what the trainer always drew;
// otherwise each station is tuned in near the operator's pitch behind the filter, comes in at its
// drawn SNR over the noise heard, and has its own path through the band, all reproduced by a seed.

#include "band/conditions.h"
#include "band/fading.h"
#include "contest/signal_level.h"
#include "support/form_rig.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

using testing_support::FormRig;

namespace {

// Looks a preset up by its exact name and throws when none matches, so a renamed preset fails the
// test instead of letting it run under default conditions.
band::Conditions preset(const char* name) {
    for (const band::Preset& p : band::presets())
        if (p.name == name) return p.conditions;
    throw std::invalid_argument(name);
}

// What a draw gives a station, as far as its sound depends on it.
struct Drawn {
    QString call, num1, num2;
    std::int32_t front, wpm, freq;
    std::int16_t vol;
    float gain;
    std::optional<double> snr;
    band::PathSetting qsb, flutter;
    std::uint64_t pathSeed;
    // Only whether there is a path is kept here, since two sessions hold different path objects
    // even when they were drawn alike.
    bool faded;
    // Floating-point members are compared exactly: one seed must give the same values, not merely
    // close ones.
    bool operator==(const Drawn& o) const {
        return call == o.call && num1 == o.num1 && num2 == o.num2 && front == o.front && wpm == o.wpm &&
               freq == o.freq && vol == o.vol && gain == o.gain && snr == o.snr &&
               qsb.spreadHz == o.qsb.spreadHz && qsb.ricianK == o.qsb.ricianK &&
               flutter.spreadHz == o.flutter.spreadHz && pathSeed == o.pathSeed && faded == o.faded;
    }
};

// Draws the next station and copies it out. The lock is taken only after rndCall() returns and is
// held until the copy is complete. The values are listed in the order of Drawn's members, which
// must be kept when either list changes.
Drawn drawn(mainForm& f) {
    f.rndCall();
    const auto lock = f.lockForTests();
    return {f.worked.call,           f.worked.item1,      f.worked.item2,          f.worked.edgeMs,
            f.worked.dotMs,          f.worked.pitchHz,    f.worked.volume,         f.worked.gain,
            f.worked.onBand.snrDb,   f.worked.onBand.qsb, f.worked.onBand.flutter, f.worked.onBand.pathSeed,
            f.worked.path != nullptr};
}

// A session of draws in its own folder (a form finds its callbooks in the working directory,
// which each rig makes its own while it lives).
struct Session {
    std::vector<Drawn> stations;
    // The generator as it stands after the last draw; comparing two of them shows whether both
    // sessions took equally many numbers from it.
    std::mt19937 random;
    // Shared ownership keeps the path usable after the form and its rig are gone.
    std::shared_ptr<band::Fading> lastPath;
};

// Without a value in c, setConditions() is never called at all, which is the reference that an
// explicitly clean band is compared with.
Session session(std::uint32_t seed, const std::optional<band::Conditions>& c, int stations = 60) {
    FormRig rig;
    // The callbook has to be in the folder before the menu command below loads it; with no records
    // no station would be drawn.
    rig.workdir.write("Data/raem", "RA3AA;55N37E\nUA9BB;56N38E\nUA0CC;57N39E\nRK3DD\n");
    mainForm& f = rig.build(seed);
    f.rAEMToolStripMenuItem_Click();
    if (c) f.setConditions(*c);
    Session out;
    for (int i = 0; i < stations; ++i)
        out.stations.push_back(drawn(f));
    out.random = f.random;
    out.lastPath = f.worked.path;
    return out;
}

} // namespace

TEST(BandStations, ACleanBandDrawsNothingBeyondTheDescribedDraws) {
    // The recorder is installed before any form is built, so a noise query from any of the three
    // sessions would be seen. It is declared first and therefore outlives its installation.
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    const Session plain = session(77, std::nullopt);
    // Settings that do nothing while their switch is off leave the band clean too.
    band::Conditions narrow;
    narrow.filterWidthHz = 200;
    narrow.snrMinDb = 30;
    ASSERT_TRUE(narrow.clean());
    for (const band::Conditions& c : {preset("Чистый эфир"), narrow}) {
        const Session clean = session(77, c);
        EXPECT_EQ(clean.stations, plain.stations);
        // Equal stations alone would miss a number drawn after the last one or drawn and thrown
        // away; the generator's whole state shows both.
        EXPECT_TRUE(clean.random == plain.random) << "nothing more was drawn";
    }
    EXPECT_TRUE(player.noiseAskedAt().empty());
    // An empty callbook leaves the call null, and lists of such stations would compare equal
    // without proving anything.
    ASSERT_FALSE(plain.stations.front().call.isNull());
    for (const Drawn& d : plain.stations) {
        EXPECT_FALSE(d.snr);
        EXPECT_FALSE(d.faded);
        EXPECT_EQ(d.gain, 1.0f);
    }
}

TEST(BandStations, UnderConditionsTheBandIsDrawnAfterEverythingTheTrainerAlwaysDrew) {
    // One station only: the band's draws come from the same generator, so from the second station
    // on the two sessions part.
    const Session today = session(5, std::nullopt, 1);
    const Drawn& first = today.stations.front();
    band::Conditions c;
    c.qsbShare = 1.0; // changes neither pitch nor loudness, only adds the path
    const Session band = session(5, c, 1);
    const Drawn& faded = band.stations.front();
    ASSERT_FALSE(first.call.isNull());
    EXPECT_EQ(faded.call, first.call);
    EXPECT_EQ(faded.num1, first.num1);
    EXPECT_EQ(faded.front, first.front);
    EXPECT_EQ(faded.wpm, first.wpm);
    EXPECT_EQ(faded.freq, first.freq);
    EXPECT_EQ(faded.vol, first.vol);
    EXPECT_TRUE(faded.faded);
    // The generator has moved further than in the plain session, so the path did take numbers of
    // its own, after those behind the values compared above.
    EXPECT_FALSE(band.random == today.random);
}

struct TuneCase {
    int widthHz;
    int toneIndex; // of the tone selector
    // The pitch that toneIndex selects: 400 Hz plus 50 Hz a step in these cases, so index 7 is 750
    // Hz.
    int txHz;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in readable
// form when a case fails.
void PrintTo(const TuneCase& c, std::ostream* os) {
    *os << c.widthHz << " Hz wide at " << c.txHz << " Hz";
}

class PitchBehindTheFilter : public testing::TestWithParam<TuneCase> {};

TEST_P(PitchBehindTheFilter, StaysWithinTheTuningSpanAndFillsIt) {
    const TuneCase& tc = GetParam();
    FormRig rig;
    mainForm& f = rig.build(11);
    f.cbTone_SelectedIndexChanged(tc.toneIndex);
    band::Conditions c;
    c.filterOn = true;
    c.filterWidthHz = tc.widthHz;
    f.setConditions(c);
    // A third of the width to either side, at most 150 Hz: a 300 Hz filter gives 100 Hz, while 600
    // Hz would give 200 and is held to 150.
    const double span = std::min(tc.widthHz / 3.0, 150.0);
    int lowest = 1 << 20, highest = 0;
    for (int i = 0; i < 400; ++i) {
        const Drawn d = drawn(f);
        // The pitch is a whole number of hertz, so rounding may carry it up to half a hertz past
        // the span.
        EXPECT_LE(std::abs(d.freq - tc.txHz), span + 0.5) << d.freq;
        lowest = std::min(lowest, d.freq);
        highest = std::max(highest, d.freq);
    }
    // The draws must reach the outer fifth on both sides. For 150 Hz at 600 Hz the span is 50, so
    // the lowest must be under 560 and the highest over 640; pitches huddled around the centre
    // would fail.
    EXPECT_LT(lowest, tc.txHz - span * 0.8);
    EXPECT_GT(highest, tc.txHz + span * 0.8);
}

INSTANTIATE_TEST_SUITE_P(Widths, PitchBehindTheFilter,
                         testing::Values(TuneCase{150, 4, 600}, TuneCase{300, 0, 400}, TuneCase{450, 4, 600},
                                         TuneCase{600, 11, 950}, TuneCase{1000, 7, 750}));

TEST(BandStations, WithTheFilterOffThePitchIsTheDescribedOne) {
    FormRig rig;
    mainForm& f = rig.build(3);
    band::Conditions c;
    // The SNR switch alone makes the band not clean, yet the pitch must still come from the
    // trainer's own range, 500 to 899 Hz.
    c.snrOn = true;
    f.setConditions(c);
    for (int i = 0; i < 300; ++i) {
        const Drawn d = drawn(f);
        EXPECT_GE(d.freq, 500);
        EXPECT_LT(d.freq, 900);
    }
}

struct StrengthCase {
    std::optional<double> reported; // what the player says of its noise
    double snrDb;
};

void PrintTo(const StrengthCase& c, std::ostream* os) {
    *os << c.snrDb << " dB over "
        << (c.reported ? std::to_string(*c.reported) : std::string("unknown noise"));
}

class StationStrength : public testing::TestWithParam<StrengthCase> {};

TEST_P(StationStrength, FollowsTheDrawnSnrOverTheNoiseHeardAroundItsPitch) {
    const StrengthCase& sc = GetParam();
    support::RecordingPlayer player(0.0);
    player.setBandNoisePower500(sc.reported);
    support::ScopedPlayer installed(player);
    FormRig rig;
    mainForm& f = rig.build(21);
    band::Conditions c;
    c.filterOn = true;
    c.snrOn = true;
    // Equal ends leave the draw a single possible value, so the expected SNR is known exactly.
    c.snrMinDb = c.snrMaxDb = sc.snrDb;
    f.setConditions(c);
    // No report and a report of zero are treated alike: both fall back to the assumed noise power,
    // as a ratio to zero noise has no meaning.
    const double power = sc.reported && *sc.reported > 0 ? *sc.reported : contest::kUnknownNoisePower500;
    for (int i = 0; i < 5; ++i) {
        const Drawn d = drawn(f);
        ASSERT_TRUE(d.snr);
        EXPECT_DOUBLE_EQ(*d.snr, sc.snrDb);
        ASSERT_FALSE(player.noiseAskedAt().empty());
        EXPECT_EQ(player.noiseAskedAt().back(), d.freq) << "the noise around the station's own pitch";
        const double amplitude = d.vol * static_cast<double>(d.gain);
        // A sine of amplitude A has power A²/2. For noise of 1e4 and 25 dB the signal power is
        // about 3.16e6 and A about 2515. The tolerance leaves room for the volume being a whole
        // number: at -10 dB, 44.7 becomes 45, an error of 0.05 dB.
        EXPECT_NEAR(10.0 * std::log10(amplitude * amplitude / 2.0 / power), sc.snrDb, 0.1);
        // The volume is a 16-bit sample value, so what exceeds it is carried by the gain. Noise of
        // 4.7e6 at 30 dB needs an amplitude near 96950: volume 32767 and gain about 2.96.
        if (amplitude > 32767.0) {
            EXPECT_EQ(d.vol, 32767);
            EXPECT_GT(d.gain, 1.0f);
        } else {
            EXPECT_EQ(d.gain, 1.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Noises, StationStrength,
                         testing::Values(StrengthCase{std::nullopt, 6.0}, StrengthCase{std::nullopt, 40.0},
                                         StrengthCase{0.0, 10.0}, StrengthCase{1.0e4, -10.0},
                                         StrengthCase{1.0e4, 25.0}, StrengthCase{4.7e6, 6.0},
                                         StrengthCase{4.7e6, 30.0}, StrengthCase{3.5e5, 40.0}));

TEST(BandStations, ASeedReproducesEveryStationsBandAndPath) {
    const band::Conditions aurora = preset("Аврора");
    const Session a = session(99, aurora, 40), b = session(99, aurora, 40);
    EXPECT_EQ(b.stations, a.stations);
    // Another seed must give other stations, otherwise a draw that ignored the seed would pass the
    // check above.
    EXPECT_NE(session(100, aurora, 40).stations, a.stations);
    EXPECT_TRUE(std::any_of(a.stations.begin(), a.stations.end(), [](const Drawn& d) { return d.faded; }));
    // The paths of the last stations drawn fade alike, sample for sample.
    ASSERT_EQ(a.lastPath != nullptr, b.lastPath != nullptr);
    // The last station may have come in steady in both sessions, and then there are no samples to
    // compare.
    if (a.lastPath) {
        // A constant input makes the output show the fading itself; process() works in place, so
        // the buffers hold the results afterwards.
        std::vector<float> x(8000, 1000.0f), y(8000, 1000.0f);
        a.lastPath->process(x.data(), static_cast<int>(x.size()));
        b.lastPath->process(y.data(), static_cast<int>(y.size()));
        EXPECT_EQ(x, y);
    }
}

TEST(BandStations, EveryFadedStationHasAPathOfItsOwn) {
    FormRig rig;
    mainForm& f = rig.build(8);
    band::Conditions c;
    c.qsbShare = 1.0;
    f.setConditions(c);
    // Holding the previous path keeps its memory in use, so a new path cannot land at the same
    // address and be mistaken for the old one.
    std::shared_ptr<band::Fading> last;
    for (int i = 0; i < 10; ++i) {
        f.rndCall();
        // Released at the end of each pass, before the next rndCall().
        const auto lock = f.lockForTests();
        ASSERT_NE(f.worked.path, nullptr);
        EXPECT_NE(f.worked.path, last);
        EXPECT_GE(f.worked.onBand.qsb.spreadHz, c.qsbSpreadMinHz);
        EXPECT_LE(f.worked.onBand.qsb.spreadHz, c.qsbSpreadMaxHz);
        last = f.worked.path;
    }
    // Back on a clean band, the next station comes in steady.
    f.setConditions(band::Conditions{});
    f.rndCall();
    EXPECT_EQ(f.worked.path, nullptr);
}

TEST(BandConditions, TheReceiverFollowsTheConditionsAndTheOperatorsPitch) {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    FormRig rig;
    mainForm& f = rig.build(4);
    // Index 7 is 750 Hz. The receiver is not told now, but the form must remember the pitch for
    // when conditions are set.
    f.cbTone_SelectedIndexChanged(7);
    EXPECT_TRUE(player.receivers().empty()) << "a clean band leaves the receiver alone";
    band::Conditions weak = preset("Слабые сигналы");
    f.setConditions(weak);
    ASSERT_EQ(player.receivers().size(), 1u);
    // With "Выкл." under "Эфир" the receiver brings its own synthetic noise.
    band::Conditions heard = weak.clamped();
    heard.synthNoise = true;
    EXPECT_EQ(player.receivers().back().conditions, heard);
    EXPECT_EQ(player.receivers().back().pitchHz, 750.0);
    f.cbTone_SelectedIndexChanged(2);
    ASSERT_EQ(player.receivers().size(), 2u);
    EXPECT_EQ(player.receivers().back().pitchHz, 500.0);
    EXPECT_EQ(player.receivers().back().conditions, heard);
    f.СпортсменToolStripMenuItem_Click(); // a level puts the pitch back at 600 Hz
    ASSERT_EQ(player.receivers().size(), 3u);
    EXPECT_EQ(player.receivers().back().pitchHz, 600.0);
    // Returning to a clean band sends one last, clean receiver to replace the noisy one; after
    // that the tone selector sends nothing again.
    f.setConditions(band::Conditions{});
    ASSERT_EQ(player.receivers().size(), 4u);
    EXPECT_TRUE(player.receivers().back().conditions.clean());
    f.cbTone_SelectedIndexChanged(5);
    EXPECT_EQ(player.receivers().size(), 4u);
    // The operator's own level goes to the player with the conditions, on a clean band too.
    ASSERT_FALSE(player.sidetoneLevels().empty());
    EXPECT_EQ(player.sidetoneLevels().back(), 1.0) << "0 dB: the sidetone as it always was";
    band::Conditions quieter;
    // Decibels of amplitude: 10^(-6/20) is about 0.501. The sidetone level does not stop the band
    // from counting as clean.
    quieter.sidetoneDb = -6.0;
    f.setConditions(quieter);
    EXPECT_NEAR(player.sidetoneLevels().back(), 0.501, 0.001);
    EXPECT_TRUE(player.receivers().back().conditions.clean());

    // The same session gives the receiver the same seeds.
    support::RecordingPlayer again(0.0);
    {
        support::ScopedPlayer second(again);
        FormRig replay;
        mainForm& g = replay.build(4);
        // The replay repeats the first form's steps up to its second receiver, in the same order,
        // so that the seeds can be compared one by one.
        g.cbTone_SelectedIndexChanged(7);
        g.setConditions(weak);
        g.cbTone_SelectedIndexChanged(2);
    }
    ASSERT_EQ(again.receivers().size(), 2u);
    EXPECT_EQ(again.receivers()[0].seed, player.receivers()[0].seed);
    EXPECT_EQ(again.receivers()[1].seed, player.receivers()[1].seed);
    // Seeds differ within a session too, so a constant seed cannot satisfy the two checks above.
    EXPECT_NE(player.receivers()[0].seed, player.receivers()[1].seed);
}

// A share of the stations is keyed imperfectly, each with faults of its own, drawn from the
// station's own seed: the trainer's draws (the stations' calls, their pitch) stay as they were.
TEST(BandStations, AShareOfTheStationsIsKeyedImperfectly) {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    band::Conditions c = preset("Тесно на диапазоне (QRM)");
    c.qrmMeanIntervalS = 0.0;
    std::vector<QString> calls[2];
    std::vector<double> pitches[2];
    int imperfect = 0;
    // Both runs share the seed and differ only in the share of imperfect stations, so any
    // difference in calls or pitches would come from the keying.
    for (int run = 0; run < 2; ++run) {
        FormRig rig;
        mainForm& f = rig.build(12);
        c.imperfectShare = run == 0 ? 0.0 : 0.5;
        f.setConditions(c);
        for (int i = 0; i < 60; ++i) {
            f.rndCall();
            const auto lock = f.lockForTests();
            calls[run].push_back(f.worked.call);
            pitches[run].push_back(f.worked.onBand.pitchHz);
            if (run == 0) {
                EXPECT_EQ(f.worked.keyed, nullptr);
            } else if (f.worked.keyed) {
                ++imperfect;
                EXPECT_FALSE(f.worked.keyed->keying.perfect());
            }
        }
    }
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ(pitches[0], pitches[1]);
    // Half of 60 is 30 on average with a standard deviation of about 3.9, so 16 to 44 is a wide
    // margin.
    EXPECT_GT(imperfect, 15);
    EXPECT_LT(imperfect, 45);
}
