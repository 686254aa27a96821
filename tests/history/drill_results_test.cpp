// The drills' results in the store: written and read back as they were, the thresholds a drill
// did not find as none, and cleared with the rest of the history.

#include "history/schema.h"
#include "history/store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace history;

namespace {

DrillRecord record(const char* when, int mode, const char* kind, std::optional<double> threshold) {
    DrillRecord r;
    r.finishedUtc = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate).toUTC();
    r.mode = mode;
    r.modeName = QStringLiteral("CQ-M");
    r.kind = QString::fromLatin1(kind);
    r.threshold = threshold;
    if (threshold) r.spread = 1.25;
    r.reversals = threshold ? 6 : 0;
    r.contacts = 30;
    return r;
}

TEST(DrillResults, ComeBackAsWrittenOldestFirstAndGoWithTheHistory) {
    QTemporaryDir tmp;
    Store s(tmp.filePath(Store::fileName()));
    ASSERT_TRUE(s.open(true)) << s.error().toStdString();
    EXPECT_TRUE(s.drillResults().empty());
    const DrillRecord later = record("2026-12-02T10:00:00Z", 2, "speed", 26.5);
    const DrillRecord earlier = record("2026-12-01T10:00:00Z", 3, "snr", -2.0);
    const DrillRecord weak = record("2026-12-03T10:00:00Z", 2, "weak", std::nullopt);
    ASSERT_TRUE(s.addDrillResult(later));
    ASSERT_TRUE(s.addDrillResult(earlier));
    ASSERT_TRUE(s.addDrillResult(weak));
    const std::vector<DrillRecord> back = s.drillResults();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], earlier);
    EXPECT_EQ(back[1], later);
    EXPECT_EQ(back[2], weak);
    EXPECT_FALSE(back[2].threshold);
    ASSERT_TRUE(s.clearHistory());
    EXPECT_TRUE(s.drillResults().empty());
}

} // namespace
