// The band's one mute: while the operator sends, everything the receiver hears of the band (its
// synthetic noise, static, interference, the carpet) is muted together, the stations' own sounds are not, and
// a receiver listening between the elements (QSK) hears the band throughout.

#include "receiver_fixture.h"

#include "band/conditions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace receiver_test;

double power(const std::vector<std::int16_t>& s, std::int64_t from, std::int64_t to) {
    double p = 0.0;
    for (std::int64_t i = from; i < to; ++i)
        p += static_cast<double>(s[static_cast<std::size_t>(i)]) * s[static_cast<std::size_t>(i)];
    return p / static_cast<double>(to - from);
}

double db(double ratio) {
    return 10.0 * std::log10(ratio);
}

// A crowded band: a 500 Hz filter, the synthetic noise, static every second, the carpet of weak
// signals and an interferer keyed down on the operator's pitch. The AGC stays off so that levels compare as
// rendered.
audio::Receiver crowded(bool qsk) {
    audio::Receiver r;
    r.conditions.filterOn = true;
    r.conditions.filterWidthHz = 500;
    r.conditions.synthNoise = true;
    r.conditions.qrnPerMinute = 60.0;
    r.conditions.qrnLevelDb = 10.0;
    r.conditions.carpetSignals = 12;
    r.conditions.qskListening = qsk;
    r.pitchHz = 600.0;
    r.seed = 7;
    return r;
}

// Three seconds: heard, muted from 1 s (the operator sends), heard again from 2 s. `station`:
// a station's own tone sounds throughout; `band`: an interferer's does.
std::vector<std::int16_t> render(const audio::Receiver& receiver, bool band, bool station) {
    const int period = 64;
    audio::VoiceMixer mixer(kRate, period);
    mixer.setReceiver(receiver);
    if (band) mixer.schedule(tone(620.0, 3000.0, 3 * kRate), 0, audio::Reception{nullptr, 1.0f, false, true});
    if (station) mixer.schedule(tone(580.0, 3000.0, 3 * kRate), 0, audio::Reception{nullptr, 1.0f});
    std::vector<std::int16_t> out = capture(mixer, kRate, period);
    mixer.setBandHeard(false);
    std::vector<std::int16_t> part = capture(mixer, kRate, period);
    out.insert(out.end(), part.begin(), part.end());
    mixer.setBandHeard(true);
    part = capture(mixer, kRate, period);
    out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Muted, the band is gone (after the 5 ms fade and the filter's ring, 50 ms in all) and back
// when heard again; under QSK it sounds on as loud.
TEST(BandMute, MutesTheNoiseStaticAndInterferenceTogetherUnlessQsk) {
    for (bool qsk : {false, true}) {
        const std::vector<std::int16_t> out = render(crowded(qsk), true, false);
        const double heard = power(out, kRate / 10, kRate);
        const double muted = power(out, kRate + kRate / 20, 2 * kRate);
        const double again = power(out, 2 * kRate + kRate / 20, 3 * kRate);
        RecordProperty(qsk ? "qsk_muted_vs_heard_db" : "muted_vs_heard_db",
                       std::to_string(db(muted / heard)));
        if (qsk) {
            EXPECT_NEAR(db(muted / heard), 0.0, 1.0) << "QSK: the band is heard while the operator sends";
        } else {
            EXPECT_LT(muted, heard * 1e-6) << "muted " << db(muted / heard) << " dB";
        }
        EXPECT_NEAR(db(again / heard), 0.0, 1.0) << "heard again";
    }
}

// A station's own sound is no part of the band: muting the band leaves it as loud as it is alone.
TEST(BandMute, LeavesTheStationsOwnSound) {
    const std::vector<std::int16_t> alone = render(crowded(false), false, true);
    const std::vector<std::int16_t> withBand = render(crowded(false), true, true);
    const double stationAlone = power(alone, kRate + kRate / 20, 2 * kRate);
    const double stationMuted = power(withBand, kRate + kRate / 20, 2 * kRate);
    EXPECT_GT(stationAlone, 1e5);
    EXPECT_NEAR(db(stationMuted / stationAlone), 0.0, 0.05);
}

} // namespace

namespace {

// "Уровень самоконтроля": the operator's own sound at its level, on a clean band and under a
// receiver alike; at 0 dB sample for sample as it always was, the station's sound untouched.
TEST(SidetoneLevel, TheOperatorsOwnSoundAtItsLevelTheStationsAsItIs) {
    const std::vector<std::int16_t> own = tone(600.0, 9000.0, kRate / 2);
    for (bool clean : {true, false}) {
        for (double db : {0.0, -6.0, -20.0}) {
            SCOPED_TRACE(std::string(clean ? "clean band, " : "under a receiver, ") + std::to_string(db) +
                         " dB");
            audio::VoiceMixer mixer(kRate, 64);
            band::Conditions c;
            c.sidetoneDb = db;
            if (!clean) c.filterOn = true;
            audio::Receiver r;
            r.conditions = c;
            mixer.setReceiver(r);
            mixer.setSidetoneLevel(c.sidetoneGain());
            mixer.schedule(own, 0);
            const std::vector<std::int16_t> out = capture(mixer, kRate / 2, 64);
            if (db == 0.0) {
                EXPECT_EQ(out, own) << "today's sound";
                continue;
            }
            const double ratio = std::sqrt(power(out, 0, kRate / 2) / power(own, 0, kRate / 2));
            EXPECT_NEAR(20.0 * std::log10(ratio), db, 0.1);
        }
    }
    // A station's sound keeps its level whatever the sidetone's.
    audio::VoiceMixer mixer(kRate, 64);
    mixer.setSidetoneLevel(0.1);
    mixer.schedule(own, 0, audio::Reception{});
    EXPECT_EQ(capture(mixer, kRate / 2, 64), own);
}

} // namespace
