// The conditions and their presets, and the rule over everything: with everything off the
// received sound is the trainer's own, sample for sample.

#include "band/conditions.h"
#include "band/qrm.h"
#include "band/qrn.h"
#include "band/random.h"
#include "band/receive_chain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the conditions as plain data first: the preset table, the clamping of values and the
// tuning span. It then passes conditions to the receive chain, the static and the interference
// source to see what they do to sound. Entry 0 of the preset table is the clean one throughout, so
// the preset tests and the clean-band test depend on its position. Each test builds its own
// objects and none relies on another having run.
TEST(Presets, NamedInTheOperatorsOrderCleanFirst) {
    const auto& list = band::presets();
    const std::vector<std::string> names = {
        "Чистый эфир", "Хорошее прохождение", "Слабые сигналы",          "Замирания (QSB)",
        "Аврора",      "Летняя гроза (QRN)",  "Тесно на диапазоне (QRM)"};
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(list.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(list[i].name, names[i]);
    EXPECT_TRUE(list[0].conditions.clean());
    EXPECT_EQ(list[0].conditions, band::Conditions{}) << "the start-up state";
}

TEST(Presets, EachOtherPresetChangesTheBandWithinTheAllowedRanges) {
    for (std::size_t i = 1; i < band::presets().size(); ++i) {
        const auto& p = band::presets()[i];
        EXPECT_FALSE(p.conditions.clean()) << p.name;
        // Clamping a value already in range changes nothing, so equality here means no field had
        // to be moved.
        EXPECT_EQ(p.conditions.clamped(), p.conditions) << p.name << " has a value out of range";
    }
    // Matches the full displayed name; a name not in the table gives the default conditions, which
    // equal the clean preset.
    auto byName = [](const std::string& n) {
        for (const auto& p : band::presets())
            if (p.name == n) return p.conditions;
        return band::Conditions{};
    };
    // Each named preset brings what it says.
    EXPECT_GE(byName("Замирания (QSB)").qsbShare, 0.9);
    EXPECT_EQ(byName("Замирания (QSB)").qsbRicianK, 0.0) << "deep fades";
    EXPECT_GE(byName("Аврора").flutterShare, 0.5);
    EXPECT_GE(byName("Летняя гроза (QRN)").qrnPerMinute, 10.0);
    EXPECT_LE(byName("Тесно на диапазоне (QRM)").qrmMeanIntervalS, 60.0);
    // Zero turns interference off and would pass the upper limit above on its own.
    EXPECT_GT(byName("Тесно на диапазоне (QRM)").qrmMeanIntervalS, 0.0);
    EXPECT_LT(byName("Слабые сигналы").snrMinDb, byName("Хорошее прохождение").snrMinDb);
}

TEST(Conditions, ClampedKeepsEveryValueInItsRange) {
    band::Conditions c;
    c.filterWidthHz = 50;
    c.snrMinDb = -30;
    c.snrMaxDb = 90;
    c.qsbSpreadMinHz = 0.0;
    c.qsbSpreadMaxHz = 5.0;
    c.flutterSpreadMinHz = 1.0;
    c.qrmMeanIntervalS = 5.0;
    const band::Conditions k = c.clamped();
    EXPECT_EQ(k.filterWidthHz, 150);
    EXPECT_EQ(k.snrMinDb, -10.0);
    EXPECT_EQ(k.snrMaxDb, 40.0);
    EXPECT_EQ(k.qsbSpreadMinHz, 0.05);
    EXPECT_EQ(k.qsbSpreadMaxHz, 2.0);
    EXPECT_EQ(k.flutterSpreadMinHz, 10.0);
    EXPECT_EQ(k.qrmMeanIntervalS, 30.0);
}

TEST(Conditions, StationsAreTunedNearThePitchOnlyWithTheFilterOn) {
    band::Conditions c;
    EXPECT_EQ(c.tuneSpanHz(), 0.0);
    c.filterOn = true;
    // At 300 Hz the span is a third of the width, 100 Hz; a third of 1000 Hz would be 333 Hz, but
    // the span stops at 150 Hz.
    c.filterWidthHz = 300;
    EXPECT_DOUBLE_EQ(c.tuneSpanHz(), 100.0);
    c.filterWidthHz = 1000;
    EXPECT_DOUBLE_EQ(c.tuneSpanHz(), 150.0);
}

TEST(CleanBand, LeavesTheReceivedSoundUntouchedSampleForSample) {
    const band::Conditions clean = band::presets()[0].conditions;
    band::ReceiveChain chain(clean, 600.0, 8000.0f);
    EXPECT_FALSE(chain.active());
    band::Qrn qrn(clean.qrnPerMinute, clean.qrnLevelDb, 1e4, 1);
    band::QrmSource qrm(clean, 1, [] { return std::string("K1AB"); });

    band::Random r(3);
    std::vector<float> in(8000 * 5);
    for (float& v : in)
        v = static_cast<float>(r.uniform(-32768.0, 32767.0));
    std::vector<float> out = in;
    band::QrmTransmission t;
    // 40,000 samples make exactly 625 blocks of 64, so the fixed block length never runs past the
    // end.
    for (std::size_t at = 0; at < out.size(); at += 64) {
        chain.process(out.data() + at, 64);
        qrn.addTo(out.data() + at, 64);
        EXPECT_FALSE(qrm.next(static_cast<std::int64_t>(at + 64), t));
    }
    // Compares bytes, so even a zero that changed sign would show.
    EXPECT_EQ(std::memcmp(in.data(), out.data(), in.size() * sizeof(float)), 0);
}

TEST(ReceiveChain, AnyReceiverSettingMakesItWork) {
    band::Conditions c;
    c.agcOn = true;
    EXPECT_TRUE(band::ReceiveChain(c, 600.0, 1.0f).active());
    // Back to the defaults, so that the filter is the only setting switched on.
    c = {};
    c.filterOn = true;
    band::ReceiveChain filtered(c, 600.0, 1.0f);
    ASSERT_NE(filtered.filter(), nullptr);
    EXPECT_NEAR(filtered.filter()->highEdgeHz() - filtered.filter()->lowEdgeHz(), 500.0, 1.0);
}

} // namespace
