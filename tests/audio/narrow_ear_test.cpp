// The tests' narrow ear copies a station through a preset's band noise, static and interference as
// the mixer renders them: the operator's CQ as the sidetone (the band muted under it), then a
// station's call and report over the band. A copy by the whole sound's level (any sample above a
// threshold is tone) hears the noise as one endless mark.

#include "receiver_fixture.h"

#include "audio/sound.h"
#include "band/band_power.h"
#include "band/conditions.h"
#include "support/morse_decoder.h"
#include "support/narrow_ear.h"
#include "support/recording_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <ostream>
#include <string>

namespace {

using namespace receiver_test;

constexpr double kOperatorHz = 600.0;

std::vector<std::int16_t> keyed(const QString& text, double wpm, double hz, std::int16_t amplitude) {
    support::RecordingPlayer player(0.0);
    support::ScopedPlayer installed(player);
    SoundBld::Sound sound;
    sound.SoundGen(text, static_cast<std::int32_t>(text.size()), 1200.0 / wpm, static_cast<std::int32_t>(hz),
                   amplitude, 5);
    return player.plays().back().samples;
}

struct EarCase {
    const char* preset;
    double stationHz;
    double snrDb;
    friend std::ostream& operator<<(std::ostream& o, const EarCase& c) {
        return o << c.preset << ", a station at " << c.stationHz << " Hz, " << c.snrDb << " dB";
    }
};

class NarrowEarThroughNoise : public ::testing::TestWithParam<EarCase> {};

// The marks of one pitch in [from, to) read back to text.
QString textAt(const std::vector<support::NarrowEar::Mark>& marks, double hz, std::int64_t from,
               std::int64_t to) {
    std::vector<support::NarrowEar::Mark> own;
    for (const support::NarrowEar::Mark& m : marks)
        if (std::abs(m.hz - hz) < 30.0 && static_cast<std::int64_t>(m.start) >= from &&
            static_cast<std::int64_t>(m.end) <= to)
            own.push_back(m);
    return support::decodeMorse(support::keyedAgain(own)).trimmed();
}

TEST_P(NarrowEarThroughNoise, ReadsTheOperatorAndTheStation) {
    const EarCase c = GetParam();
    band::Conditions conditions;
    for (const band::Preset& p : band::presets())
        if (p.name == c.preset) conditions = p.conditions;
    ASSERT_FALSE(conditions.clean());
    conditions.synthNoise = true; // "Эфир: Выкл.": the receiver's own band noise
    const int period = 64;
    audio::VoiceMixer mixer(kRate, period);
    audio::Receiver receiver{conditions, kOperatorHz, 11};
    mixer.setReceiver(receiver);

    const std::vector<std::int16_t> cq = keyed(QStringLiteral("CQ TEST"), 28.0, kOperatorHz, 9000);
    const auto cqEnd = static_cast<std::int64_t>(cq.size());
    mixer.schedule(cq, kRate / 2);
    const std::vector<std::int16_t> call = keyed(QStringLiteral("UA3ABC 5NN"), 26.0, c.stationHz, 10000);
    const double amplitude = band::toneAmplitude(c.snrDb, audio::kSynthNoisePower500);
    const std::int64_t callAt = kRate / 2 + cqEnd + kRate / 5;
    mixer.schedule(call, callAt, audio::Reception{nullptr, static_cast<float>(amplitude / 10000.0)});

    // Heard before the CQ, muted under it, heard again from its end on.
    std::vector<std::int16_t> out = capture(mixer, kRate / 2, period);
    mixer.setBandHeard(false);
    std::vector<std::int16_t> part = capture(mixer, cqEnd, period);
    out.insert(out.end(), part.begin(), part.end());
    mixer.setBandHeard(true);
    part = capture(mixer, kRate / 5 + static_cast<std::int64_t>(call.size()) + kRate, period);
    out.insert(out.end(), part.begin(), part.end());

    support::NarrowEar ear;
    ear.add(out.data(), out.size());
    const std::vector<support::NarrowEar::Mark> marks = ear.marks();
    const std::int64_t callEnd = callAt + static_cast<std::int64_t>(call.size()) + kRate / 10;
    EXPECT_EQ(textAt(marks, kOperatorHz, 0, kRate / 2 + cqEnd + kRate / 20).toStdString(), "CQ TEST");
    EXPECT_EQ(textAt(marks, c.stationHz, callAt, callEnd).toStdString(), "UA3ABC 5NN");
    // (The carpet's weak signals are heard at their own pitches.)
    if (conditions.carpetSignals == 0) {
        for (double hz : ear.pitches()) {
            EXPECT_TRUE(std::abs(hz - kOperatorHz) < 8.0 || std::abs(hz - c.stationHz) < 8.0)
                << "a pitch of nobody's heard: " << hz << " Hz";
        }
    }
    // The station's marks begin on its elements' edges, to a few ms.
    for (const support::NarrowEar::Mark& m : marks)
        if (std::abs(m.hz - c.stationHz) < 30.0) {
            // (Late by the receiver's delay and half the 5 ms edge: some 10 ms.)
            EXPECT_NEAR(static_cast<double>(m.start), static_cast<double>(callAt) + 80.0, 40.0)
                << "its first mark";
            break;
        }
    // A call just begun (its first 150 ms, a mark or two) stands out at once.
    support::NarrowEar early;
    early.add(out.data(), static_cast<std::size_t>(callAt + kRate * 15 / 100));
    EXPECT_GT(early.lastStoodOut(), static_cast<std::size_t>(callAt));
    // And the whole sound's level alone hears the band as tone nearly all the time it is heard.
    std::size_t loud = 0;
    for (std::size_t i = static_cast<std::size_t>(callAt + static_cast<std::int64_t>(call.size()));
         i < out.size(); ++i)
        loud += std::abs(out[i]) >= 64 ? 1 : 0;
    EXPECT_GT(loud, (out.size() - static_cast<std::size_t>(callAt) - call.size()) / 2)
        << "no noise to read through";
}

INSTANTIATE_TEST_SUITE_P(Presets, NarrowEarThroughNoise,
                         ::testing::Values(EarCase{"Хорошее прохождение", 720.0, 10.0},
                                           EarCase{"Хорошее прохождение", 480.0, 30.0},
                                           EarCase{"Слабые сигналы", 680.0, 10.0},
                                           EarCase{"Летняя гроза (QRN)", 530.0, 8.0},
                                           EarCase{"Тесно на диапазоне (QRM)", 680.0, 25.0}));

} // namespace
