// Contacts under band conditions: every sound of the station is received over the station's one
// path (its call, "DE", its exchange, the repeats), the operator's own sounds are the sidetone,
// and the logged contact keeps the station's SNR. On a clean band a session sounds as it always
// did, sample for sample.

#include "band/conditions.h"
#include "band/fading.h"
#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

// Works a CQ-M contact with every kind of station sound: the call, the call again (F5 with an
// empty field), "DE" and the call after a wrong call, the exchange, the number again (F10), then
// closes it and hears the next station call.
void workEverySound(ContactRig& r) {
    r.callStation();
    std::size_t n = r.plays().size();
    r.f()._F5(); // "?" and the call again
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();
    const QString call = r.workedCall();
    n = r.plays().size();
    r.setText(Focus::Call, call.left(call.size() - 1));
    r.f()._Enter(1); // a wrong call: "DE" and the call
    ASSERT_TRUE(r.waitPlays(n + static_cast<std::size_t>(call.size()) - 1 + 1));
    r.settle();
    r.workCall(1, 1);
    r.settle();
    ASSERT_EQ(r.focus(), Focus::Box3);
    n = r.plays().size();
    r.f()._F10(); // "NR?" and the number in digits
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();
    n = r.plays().size();
    r.setText(Focus::Box3, r.number());
    r.f()._Enter(3); // " TU", the row, and the next station calls
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();
}

struct Heard {
    std::vector<Play> plays;
    std::vector<contest::LogRow> rows;
};

Heard session(const std::optional<band::Conditions>& c) {
    ContactRig r(2, standardRecord(2), 0.03, 31);
    if (c) r.f().setConditions(*c);
    workEverySound(r);
    const auto lock = r.f().lockForTests();
    return {r.plays(), r.f().listView.rows};
}

} // namespace

TEST(BandContact, EveryStationSoundComesOverTheStationsOnePathAndTheOperatorsNever) {
    ContactRig r(2);
    band::Conditions c;
    c.snrOn = true;
    c.snrMinDb = c.snrMaxDb = 35.0; // louder than 16 bits hold: a gain above 1
    c.qsbShare = 1.0;
    r.f().setConditions(c);
    r.callStation();
    std::shared_ptr<band::Fading> path;
    float gain = 0;
    std::optional<double> snr;
    {
        const auto lock = r.f().lockForTests();
        path = r.f().worked.path;
        gain = r.f().worked.gain;
        snr = r.f().worked.onBand.snrDb;
    }
    ASSERT_NE(path, nullptr);
    EXPECT_GT(gain, 1.0f);
    ASSERT_EQ(snr, 35.0);
    r.player.clear();
    // The call again, "DE", the exchange, the number again, and the next station's call.
    std::size_t n = 0;
    r.f()._F5();
    ASSERT_TRUE(r.waitPlays(n += 2));
    r.settle();
    const QString call = r.workedCall();
    r.setText(Focus::Call, call.left(call.size() - 1));
    r.f()._Enter(1);
    ASSERT_TRUE(r.waitPlays(n += static_cast<std::size_t>(call.size())));
    r.settle();
    r.workCall(1, 1);
    r.settle();
    n = r.plays().size();
    r.f()._F10();
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();
    const std::vector<Play> ofStation = r.plays();
    n = ofStation.size();
    r.setText(Focus::Box3, r.number());
    r.f()._Enter(3);
    ASSERT_TRUE(r.waitPlays(n + 2));
    r.settle();

    int stationSounds = 0;
    for (const Play& p : ofStation) {
        if (sideOf(p) == Side::Operator) {
            EXPECT_FALSE(p.received) << "the operator's own sound is the sidetone";
            continue;
        }
        ++stationSounds;
        EXPECT_TRUE(p.received);
        EXPECT_EQ(p.reception.path, path) << "one path across all the station's sounds";
        EXPECT_EQ(p.reception.gain, gain);
    }
    EXPECT_EQ(stationSounds, 4) << "the call again, DE and the call, the exchange, the number";

    // The contact is logged with the SNR it was drawn at; the next station has a path of its own.
    {
        const auto lock = r.f().lockForTests();
        ASSERT_EQ(r.f().logRecord.contacts.size(), 1u);
        EXPECT_EQ(r.f().logRecord.contacts.back().snrDb, snr);
        ASSERT_NE(r.f().worked.path, nullptr);
        EXPECT_NE(r.f().worked.path, path);
    }
    const std::vector<Play> all = r.plays();
    const Play& next = all.back();
    ASSERT_EQ(sideOf(next), Side::Station);
    EXPECT_TRUE(next.received);
    EXPECT_NE(next.reception.path, path);
}

TEST(BandContact, OnACleanBandASessionSoundsAsItAlwaysDid) {
    const Heard today = session(std::nullopt);
    const Heard clean = session(band::Conditions{});
    ASSERT_EQ(clean.plays.size(), today.plays.size());
    ASSERT_GT(today.plays.size(), 10u);
    for (std::size_t i = 0; i < today.plays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clean.plays[i].samples, today.plays[i].samples);
        EXPECT_EQ(clean.plays[i].received, today.plays[i].received);
        // A station is still received, through a receiver that then leaves its sound alone.
        EXPECT_EQ(clean.plays[i].received, sideOf(clean.plays[i]) == Side::Station);
        EXPECT_EQ(clean.plays[i].reception.path, nullptr);
        EXPECT_EQ(clean.plays[i].reception.gain, 1.0f);
    }
    ASSERT_EQ(clean.rows.size(), 1u);
    ASSERT_EQ(today.rows.size(), 1u);
    QStringList a = clean.rows[0].cells, b = today.rows[0].cells;
    a.removeAt(1); // the time of day
    b.removeAt(1);
    EXPECT_EQ(a, b);
}

TEST(BandContact, AContactOnACleanBandHasNoSnr) {
    ContactRig r(2);
    workEverySound(r);
    const auto lock = r.f().lockForTests();
    ASSERT_EQ(r.f().logRecord.contacts.size(), 1u);
    EXPECT_FALSE(r.f().logRecord.contacts.back().snrDb);
}

// One mute for everything the receiver hears of the band: CQ, the call sent with Enter, F5's call
// or "?", F10 and the closing TU each mute it before the operator's first sound (the band noise,
// the static, the interferers and the carpet are muted together by the mixer, see BandMute), and
// every station's answer is heard over it again; the recording under "Эфир" stops and plays with
// it. Listening between the elements (QSK), the recording never stops and the receiver keeps the
// band heard throughout.
TEST(BandContact, EveryOperatorSoundMutesTheBandAndEveryAnswerBringsItBack) {
    for (bool qsk : {false, true}) {
        SCOPED_TRACE(qsk ? "QSK" : "muted while sending");
        ContactRig r(2, standardRecord(2), 0.03, 31);
        band::Conditions c = band::presets().back().conditions; // the crowded band: static, QRM, carpet
        c.qrmMeanIntervalS = 0.0; // its interferers' own plays left out of the count of sounds
        c.qskListening = qsk;
        r.f().setConditions(c);
        r.f().cbNoise_SelectedIndexChanged(1); // "ВЧ"
        r.rig.noise.clear();
        workEverySound(r);
        ASSERT_FALSE(r.player.receivers().empty());
        EXPECT_EQ(r.player.receivers().back().conditions.qskListening, qsk);

        const std::vector<std::pair<bool, audio::StreamTime>> heard = r.player.bandHeard();
        const auto bandAt = [&](audio::StreamTime at) {
            bool on = true; // heard at start
            for (const auto& [h, when] : heard)
                if (when <= at) on = h;
            return on;
        };
        int operatorSounds = 0, stationSounds = 0;
        // (Tuned in near the operator's pitch, a station is told from the operator by being received.)
        for (const Play& p : r.plays()) {
            if (!p.received) {
                ++operatorSounds;
                EXPECT_FALSE(bandAt(p.streamStart)) << "the band muted under the operator's sound";
            } else {
                ++stationSounds;
                EXPECT_TRUE(bandAt(p.streamStart)) << "the band heard under the station's";
            }
        }
        EXPECT_GE(operatorSounds, 5) << "CQ, F5, the calls, F10, TU";
        EXPECT_GE(stationSounds, 5);
        const QStringList calls = r.rig.noise.calls();
        if (qsk) {
            EXPECT_FALSE(calls.contains("stop")) << calls.join(", ").toStdString();
        } else {
            EXPECT_GE(calls.count("stop"), 5) << calls.join(", ").toStdString();
            EXPECT_GE(calls.count("play"), 5) << calls.join(", ").toStdString();
        }
    }
}
