// The band conditions as the history keeps them (with each contact, and among the remembered
// settings): every setting of the conditions dialog comes back as it was set.

#include "history/conditions_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConditionsText, EverySettingComesBack) {
    band::Conditions c = band::presets().back().conditions;
    c.agcHangMs = 300.0;
    c.noiseBlanker = true;
    c.qskListening = true;
    c.carpetSignals = 24;
    c.imperfectShare = 0.4;
    c.sidetoneDb = -12.0;
    c.synthNoise = true;
    const band::Conditions back = history::conditionsOf(history::conditionsText(c));
    EXPECT_EQ(back.agcHangMs, 300.0);
    EXPECT_TRUE(back.noiseBlanker);
    EXPECT_TRUE(back.qskListening);
    EXPECT_EQ(back.carpetSignals, 24);
    EXPECT_EQ(back.imperfectShare, 0.4);
    EXPECT_EQ(back.sidetoneDb, -12.0);
    EXPECT_EQ(back, c.clamped());
    EXPECT_EQ(history::conditionsNames().size(), history::conditionsValues(c).size());
    // A text from before these settings gives their defaults: today's sound.
    const band::Conditions old = history::conditionsOf(QStringLiteral("{\"filterOn\":true}"));
    EXPECT_EQ(old.sidetoneDb, 0.0);
    EXPECT_FALSE(old.qskListening);
    EXPECT_EQ(old.carpetSignals, 0);
}

} // namespace
