// The history window's figures: progress per mode, the characters missed over the last
// sessions against the sessions before, and the whole history as CSV.

#include "history/history_csv.h"
#include "history/progress.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace history;

namespace {

// Fixed and in UTC, so the times that the CSV test spells out as text don't depend on the
// machine's time zone.
const QDateTime day0(QDate(2026, 11, 1), QTime(18, 0), Qt::UTC);

// Starts the session `day` days after day0 and ends it `minutes` later. Accuracy is a share from 0
// to 1, and whatever isn't set here keeps its default.
Session session(long long id, int mode, int day, int minutes, long long verified, double accuracy,
                double wpm) {
    Session s;
    s.id = id;
    s.mode = mode;
    s.modeName = QStringLiteral("mode %1").arg(mode);
    s.startedUtc = day0.addDays(day);
    s.endedUtc = s.startedUtc.addSecs(60 * minutes);
    s.summary.verified = verified;
    s.summary.accuracy = accuracy;
    s.summary.rightWpm = wpm;
    // One condition on and one off, so the CSV test sees both a 1 and a 0 column.
    s.conditions = QStringLiteral("{\"agcOn\":true,\"filterOn\":false}");
    return s;
}

// A warm-up contact: the call is all that is copied.
Contact call(const char* sent, const char* copied) {
    Contact c;
    c.contact.callSent = QString::fromLatin1(sent);
    c.contact.callCopied = QString::fromLatin1(copied);
    c.contact.loggedUtc = day0;
    c.contact.wpm = 28;
    return c;
}

} // namespace

TEST(Progress, VerifiedScoreAnHourCountsShortSessionsAsTenMinutes) {
    EXPECT_DOUBLE_EQ(verifiedPerHour(session(1, 2, 0, 60, 300, 1, 30)), 300.0);
    EXPECT_DOUBLE_EQ(verifiedPerHour(session(1, 2, 0, 30, 300, 1, 30)), 600.0);
    // 100 points in 2 minutes would be 3000 an hour; counted over ten minutes they make 600.
    EXPECT_DOUBLE_EQ(verifiedPerHour(session(1, 2, 0, 2, 100, 1, 30)), 600.0);
    // A session of no length has to give 0, not a division by zero.
    EXPECT_DOUBLE_EQ(verifiedPerHour(session(1, 2, 0, 0, 0, 1, 30)), 0.0);
}

TEST(Progress, OnePointASessionPerModeOldestFirst) {
    // Modes 2 and 3 are interleaved, so the points must be grouped by mode and still keep their
    // order in time. Session 2 has a speed of 0, which the speed check below relies on.
    const std::vector<Session> s{session(1, 2, 0, 60, 100, 0.5, 25), session(2, 3, 1, 60, 200, 0.75, 0),
                                 session(3, 2, 2, 60, 300, 1.0, 31)};
    const auto accuracy = progress(s, Measure::Accuracy);
    ASSERT_EQ(accuracy.size(), 2u);
    ASSERT_EQ(accuracy.at(2).size(), 2u);
    // The stored share comes out as a percentage: 0.5 is drawn as 50.
    EXPECT_DOUBLE_EQ(accuracy.at(2)[0].value, 50.0);
    EXPECT_DOUBLE_EQ(accuracy.at(2)[1].value, 100.0);
    EXPECT_EQ(accuracy.at(2)[1].when, day0.addDays(2));
    EXPECT_DOUBLE_EQ(accuracy.at(3)[0].value, 75.0);
    const auto wpm = progress(s, Measure::RightWpm);
    EXPECT_EQ(wpm.count(3), 0u) << "nothing copied right in that session: no speed to show";
    EXPECT_DOUBLE_EQ(wpm.at(2)[1].value, 31.0);
    EXPECT_DOUBLE_EQ(progress(s, Measure::VerifiedPerHour).at(3)[0].value, 200.0);
}

// "3" taken for "5" twice in the last two sessions, copied right in the two before; "9" left out.
TEST(Progress, MissedCharactersOfTheLastSessionsBesideTheOnesBefore) {
    // The sessions carry no figures of their own: only their order and ids matter, the ids being
    // the keys into `contacts`.
    const std::vector<Session> s{session(1, 1, 0, 10, 0, 0, 0), session(2, 1, 1, 10, 0, 0, 0),
                                 session(3, 1, 2, 10, 0, 0, 0), session(4, 1, 3, 10, 0, 0, 0)};
    const std::map<long long, std::vector<Contact>> contacts{
        {1, {call("UA3A", "UA3A")}},
        {2, {call("UA3B", "UA3B")}},
        {3, {call("UA3C", "UA5C"), call("UA9D", "UAD")}},
        {4, {call("UA3E", "UA5E"), call("UA3F", "UA3F")}},
    };
    // The count applies to each side of the comparison: 2 asks for the last two sessions and the
    // two before them, 1 for sessions 4 and 3. The ids come back oldest first.
    EXPECT_EQ(sessionsForCharacters(s, 2), (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(sessionsForCharacters(s, 1), (std::vector<long long>{3, 4}));
    const std::vector<MissedChar> m = missedCharacters(s, contacts, 2);
    ASSERT_GE(m.size(), 2u);
    // The worst error rate leads: "9" was sent once and missed, a rate of 1, while "3" was missed
    // in two of three, about 0.67.
    EXPECT_EQ(m[0].ch, QChar('9'));
    EXPECT_DOUBLE_EQ(m[0].errorRate, 1.0);
    EXPECT_EQ(m[0].earlierSent, 0);
    // The copy is aligned with what was sent, not compared place by place: in "UAD" for "UA9D" the
    // D still counts as right and only the 9 as left out.
    EXPECT_EQ(m[0].mistakes, QStringLiteral("9 → — ×1"));
    EXPECT_EQ(m[1].ch, QChar('3'));
    // Sent in UA3C, UA3E and UA3F, and right only in the last; the two sent earlier are in UA3A
    // and UA3B.
    EXPECT_EQ(m[1].sent, 3);
    EXPECT_EQ(m[1].right, 1);
    EXPECT_EQ(m[1].earlierSent, 2);
    EXPECT_DOUBLE_EQ(m[1].earlierErrorRate, 0.0);
    EXPECT_EQ(m[1].mistakes, QStringLiteral("3 → 5 ×2"));
}

TEST(HistoryCsv, OneRowAContactWithItsSession) {
    Session s = session(7, 1, 0, 10, 0, 0, 0);
    s.level = QStringLiteral("Новичок");
    const QByteArray csv = historyCsv({s}, {{7, {call("UA3A", "UA3A"), call("DL1X", "DL1K")}}});
    // Skipping empty parts drops the one after a closing line break, leaving the header and two
    // contacts.
    const QStringList lines = QString::fromUtf8(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Session,Session start UTC,Mode,Level")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("7,2026-11-01 18:00:00,mode 1,Новичок,")));
    // The band conditions a column each, not their stored text.
    EXPECT_FALSE(lines[1].contains(QChar('{'))) << lines[1].toStdString();
    // A plain split on commas is enough only while no field in these rows holds a comma itself.
    const QStringList header = lines[0].split(QChar(',')), row = lines[1].split(QChar(','));
    ASSERT_EQ(header.size(), row.size());
    EXPECT_EQ(row[header.indexOf(QStringLiteral("agcOn"))], QStringLiteral("1"));
    EXPECT_EQ(row[header.indexOf(QStringLiteral("filterOn"))], QStringLiteral("0"));
    // The last column tells whether the contact was copied right: 1 here, 0 for DL1X taken as
    // DL1K.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",1")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",DL1X,DL1K,")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",0")));
}

// A line longer than its room is drawn as the means of equal parts of its span; a shorter one
// as it is.
TEST(Progress, ALongLineIsThinnedToTheMeansOfEqualPartsOfItsSpan) {
    std::vector<ProgressPoint> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back({day0.addSecs(3600LL * i), double(i % 2 ? 10 : 20)});
    // As many points as there is room for are not thinned.
    EXPECT_EQ(thinned(points, 1000).size(), 1000u);
    const std::vector<ProgressPoint> ten = thinned(points, 10);
    ASSERT_EQ(ten.size(), 10u);
    for (const ProgressPoint& p : ten)
        EXPECT_DOUBLE_EQ(p.value, 15.0);
    // The first part holds hours 0 to 99, whose mean is 49.5 hours. Each part has as many 20s as
    // 10s, hence the 15 above.
    EXPECT_EQ(ten.front().when, day0.addSecs(3600LL * 49 + 1800)) << "the mean time of the first hundred";
    for (std::size_t i = 1; i < ten.size(); ++i)
        EXPECT_LT(ten[i - 1].when, ten[i].when);
    // Points bunched at the ends leave the empty parts out.
    const std::vector<ProgressPoint> ends = {{day0, 1}, {day0.addSecs(1), 3}, {day0.addDays(100), 5}};
    // The 100 days split at day 50: 1 and 3 fall in the first half and average 2, and 5 stands
    // alone.
    const std::vector<ProgressPoint> two = thinned(ends, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].value, 2.0);
    EXPECT_DOUBLE_EQ(two[1].value, 5.0);
}

// The value axis steps by 1, 2 or 5 times a power of ten, never by 26 or 53, and reaches the top.
TEST(Progress, TheValueAxisStepsByRoundNumbers) {
    // The smallest round step that needs no more than six intervals wins, and it is never below 1.
    // For 131, steps of 20 would take seven intervals, so the step is 50 and the top 150; for 105,
    // six steps of 20 reach 120. A top of 0 still gets an axis from 0 to 1.
    const struct {
        double top;
        double max, step;
    } cases[] = {{0, 1, 1},
                 {0.4, 1, 1},
                 {3, 3, 1},
                 {5.5, 6, 1},
                 {7, 8, 2},
                 {95.2, 100, 20},
                 {100, 100, 20},
                 {105, 120, 20},
                 {131, 150, 50},
                 {263, 300, 50},
                 {299, 300, 50},
                 {1234, 1500, 500},
                 {60000, 60000, 10000}};
    for (const auto& c : cases) {
        const ValueAxis a = valueAxis(c.top);
        EXPECT_DOUBLE_EQ(a.max, c.max) << c.top;
        EXPECT_DOUBLE_EQ(a.step, c.step) << c.top;
        EXPECT_EQ(a.ticks, int(std::lround(c.max / c.step)) + 1) << c.top;
        EXPECT_LE(a.ticks, 7) << c.top;
        EXPECT_GE(a.max, c.top) << c.top;
    }
}

// Whatever the span, the date axis marks whole days, each date once, a day either side.
TEST(Progress, TheDateAxisNamesEachDateOnce) {
    // Late December, so that the longer spans run into the next year.
    const QDate d(2026, 12, 20);
    for (int span : {0, 1, 2, 3, 5, 6, 9, 13, 30, 45, 100, 365, 1000, 20000}) {
        const DateAxis a = dateAxis(d, d.addDays(span));
        EXPECT_LE(a.from, d.addDays(-1)) << span;
        EXPECT_GE(a.to(), d.addDays(span + 1)) << span;
        EXPECT_LE(a.ticks, 8) << span;
        EXPECT_GE(a.stepDays, 1) << span;
        QStringList labels;
        // Labels are made at noon because local midnight can be missing on a day when the clocks
        // change.
        for (int i = 0; i < a.ticks; ++i)
            labels << QDateTime(a.from.addDays(qint64(i) * a.stepDays), QTime(12, 0)).toString(a.format);
        // removeDuplicates returns how many labels it removed, so 0 means all were distinct. On a
        // failure the message lists the labels left after the removal.
        EXPECT_EQ(labels.removeDuplicates(), 0) << span << ": " << labels.join(' ').toStdString();
        // With the day of room after it, a span of 11 reaches 1 January, and from there the labels
        // carry the year.
        EXPECT_EQ(a.format, span >= 11 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM")) << span;
    }
}

TEST(Progress, LengthsAreMinutesAndSeconds) {
    // A negative length shows as zero. Hours appear from 3600 seconds on, the minutes then take
    // two digits, and hours run past 24 without turning into days: 90000 seconds is 25:00:00.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "0:00"},    {0, "0:00"},       {59, "0:59"},      {60, "1:00"},       {65, "1:05"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"}, {90000, "25:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(lengthText(seconds), text) << seconds;
}
