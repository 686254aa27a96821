// The places of the trainer's own windows among the remembered settings: kept and read back
// one key each, a store without them gives none, and a place that no screen could hold, or
// that is not four numbers, is left out rather than taken.

#include "history/remembered.h"

#include <gtest/gtest.h>

using namespace history;

namespace {

TEST(RememberedWindows, ComeBackAsKeptOneKeyEach) {
    Remembered kept;
    kept.modeItem = QStringLiteral("CQmToolStripMenuItem");
    kept.windows[QStringLiteral("statsForm")] = QRect(1200, 40, 800, 600);
    kept.windows[QStringLiteral("conditionsForm")] = QRect(-1500, 10, 1023, 700); // a screen on the left
    const std::map<QString, QString> settings = settingsOf(kept);
    EXPECT_EQ(settings.at(rememberedPrefix + QStringLiteral("window.statsForm")),
              QStringLiteral("1200,40,800,600"));
    const std::optional<Remembered> back = rememberedOf(settings);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->windows, kept.windows);
    EXPECT_EQ(*back, kept);
}

TEST(RememberedWindows, AStoreWithoutThemGivesNone) {
    Remembered kept;
    kept.modeItem = QStringLiteral("CQmToolStripMenuItem");
    const std::optional<Remembered> back = rememberedOf(settingsOf(kept));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->windows.empty());
}

TEST(RememberedWindows, APlaceNoScreenCouldHoldIsLeftOut) {
    Remembered kept;
    kept.modeItem = QStringLiteral("CQmToolStripMenuItem");
    std::map<QString, QString> settings = settingsOf(kept);
    const struct {
        const char* name;
        const char* value;
    } bad[] = {
        {"a", "1,2,3"},         {"b", "1,2,3,4,5"},        {"c", "x,2,3,4"},          {"d", "10,10,0,400"},
        {"e", "10,10,400,-5"},  {"f", "10,10,999999,400"}, {"g", "99999999,0,10,10"}, {"h", ""},
        {"i", "1.5,2,300,300"},
    };
    for (const auto& b : bad)
        settings[rememberedPrefix + QStringLiteral("window.") + QString::fromLatin1(b.name)] =
            QString::fromLatin1(b.value);
    settings[rememberedPrefix + QStringLiteral("window.good")] = QStringLiteral(" 5, 6, 700, 500");
    const std::optional<Remembered> back = rememberedOf(settings);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->windows.size(), 1u);
    EXPECT_EQ(back->windows.at(QStringLiteral("good")), QRect(5, 6, 700, 500));
}

} // namespace
