// The record kept beside each log row: what the station sent and what the operator copied, the
// station's speed, the UTC time and the repeats asked, cleared with the log at a mode change.

#include "contact_rig.h"
#include "logbook/log_cells.h"
#include "score/accuracy.h"
#include "score/char_table.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

struct RecordCase {
    int mode;
    const char* sent1;
    bool sent1IsNumber;
    const char* sent2;
    const char* copy1;
    const char* copy2;
    const char* copy1Kept; // the copy of item 1 as the record keeps it
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << "mode " << c.mode << " sent " << c.sent1 << "/" << c.sent2 << " copied " << c.copy1 << "/"
        << c.copy2;
}

const RecordCase recordCases[] = {
    {2, "007", true, "", "7", "", "007"},
    {2, "007", true, "", "TT7", "", "TT7"},
    {2, "007", true, "", "", "", ""},
    {3, "MO", false, "", "M", "", "M"},
    {3, "042", true, "", "42", "", "042"},
    {4, "7", false, "", "7", "", "7"},
    {5, "012", true, "55N37E", "12", "", "012"},
    {6, "100", true, "KO85", "1", "KO85", "001"},
    {7, "", true, "KN97AB", "", "KN97", ""},
    {8, "AL", true, "7", "AL", "007", "AL"},
    {1, "", true, "", "", "", ""},
};

class ContactRecord : public ::testing::TestWithParam<RecordCase> {};

// The record gives back the very row the log list shows.
TEST_P(ContactRecord, HoldsWhatTheRowShows) {
    const RecordCase& c = GetParam();
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    {
        const auto lock = f.lockForTests();
        f.contestChoice.mode = c.mode;
        f.worked.call = QStringLiteral("UA3ABC");
        f.ownSending.txCall = QStringLiteral("UA3ABC");
        f.worked.dotMs = 40; // 30 WPM
        f.worked.item1 = QString::fromLatin1(c.sent1);
        f.worked.item1IsSerial = c.sent1IsNumber;
        f.worked.item2 = QString::fromLatin1(c.sent2);
        f.worked.item1Copied = QString::fromLatin1(c.copy1);
        f.worked.item2Copied = QString::fromLatin1(c.copy2);
    }
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    f._endQSO();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 1u);
    const score::Contact& k = f.logRecord.contacts[0];
    EXPECT_EQ(logbook::logCells(c.mode, k, QTimeZone::systemTimeZone()), f.listView.rows[0].cells);
    EXPECT_EQ(k.number, 1);
    EXPECT_EQ(k.callSent, "UA3ABC");
    EXPECT_TRUE(k.callRight());
    EXPECT_EQ(k.item1Copied, QString::fromLatin1(c.copy1Kept));
    EXPECT_EQ(k.item2Copied, QString::fromLatin1(c.copy2));
    EXPECT_EQ(k.wpm, 30);
    EXPECT_EQ(k.loggedUtc.timeSpec(), Qt::UTC);
    EXPECT_GE(k.loggedUtc, before);
    EXPECT_LE(k.loggedUtc, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(k.enterDelayMs, -1) << "no station was heard and no Enter closed it";
}

INSTANTIATE_TEST_SUITE_P(Table, ContactRecord, ::testing::ValuesIn(recordCases));

// What the operator sends after the report is what the settings box made of the setting.
TEST(ContactRecordExchange, IsTheOwnSettingWhenSent) {
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    {
        const auto lock = f.lockForTests();
        f.contestChoice.mode = 4;
        f.worked.call = QStringLiteral("UA3ABC");
        f.ownSending.txNum_2_Fix = QStringLiteral("MA07");
        f.checkBoxRDA.checked = true;
    }
    f._endQSO();
    {
        const auto lock = f.lockForTests();
        f.checkBoxRDA.checked = false;
    }
    f._endQSO();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 2u);
    EXPECT_EQ(f.logRecord.contacts[0].exchangeSent, "MA07");
    EXPECT_EQ(f.logRecord.contacts[1].exchangeSent, "");
    EXPECT_EQ(f.logRecord.contacts[1].number, 2);
}

// F5 and F10 asked of a station count for its contact only; the next one starts from none.
TEST(ContactRecordRepeats, CountF5AndF10OfThatStation) {
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    r.setText(Focus::Call, "");
    f._F5(); // the call again
    r.settle();
    r.setText(Focus::Call, call.left(3));
    f.textBoxCall_Focus();
    f._F10(); // "CALL?"
    r.settle();
    r.setText(Focus::Call, call);
    r.workCall(1, 1);
    r.setText(Focus::Box3, r.number());
    const std::size_t from = r.plays().size();
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    {
        const auto lock = f.lockForTests();
        ASSERT_EQ(f.logRecord.contacts.size(), 1u);
        EXPECT_EQ(f.logRecord.contacts[0].repeats, 2);
        EXPECT_EQ(f.logRecord.contacts[0].callSent, call);
    }
    // The same station again, worked without a repeat.
    r.setText(Focus::Call, call);
    r.workCall(1, 1);
    const std::size_t from2 = r.plays().size();
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(from2 + 2));
    r.settle();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 2u);
    EXPECT_EQ(f.logRecord.contacts[1].repeats, 0);
}

// The time to Enter runs from the end of the last tone the station sent before the closing
// Enter (its exchange, or the repeat F10 asked for), its trailing silence not counted.
struct EnterCase {
    const char* name;
    bool askRepeat; // F10 "NR?" after the exchange: the repeated number is the last heard
    int waitMs;     // from the end of the station's last sound to the Enter
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

const EnterCase enterCases[] = {
    {"after the exchange", false, 300},
    {"after a repeat", true, 150},
};

class ContactEnterDelay : public ::testing::TestWithParam<EnterCase> {};

TEST_P(ContactEnterDelay, IsTheTimeFromTheStationsLastToneToTheEnter) {
    const EnterCase& c = GetParam();
    ContactRig r(2);
    mainForm& f = r.f();
    r.callStation();
    r.workCall(1, 1);
    r.settle();
    if (c.askRepeat) {
        r.setText(Focus::Box3, QStringLiteral("1"));
        f.textBox3_Focus();
        const std::size_t before = r.plays().size();
        f._F10(); // "NR?", and the station sends its number again
        ASSERT_TRUE(r.waitPlays(before + 2));
        r.settle();
    }
    const std::vector<Play> plays = r.plays();
    ASSERT_FALSE(plays.empty());
    const Play& last = plays.back();
    ASSERT_EQ(sideOf(last), Side::Station);
    if (c.askRepeat) {
        EXPECT_EQ(r.texts(Side::Station).back(), r.number()) << "the repeat is the last heard";
    }
    // Where the station's last tone ended on the stream, and where the stream is at the Enter.
    const audio::StreamTime toneEnd =
        last.streamEnd - audio::StreamTime(std::int64_t(trailingSilence(last)) * 1'000'000 / last.sampleRate);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
    r.setText(Focus::Box3, r.number());
    const audio::StreamTime enter = *r.player.streamNow();
    f._Enter(3);
    r.settle();
    const double expected = std::chrono::duration<double, std::milli>(enter - toneEnd).count();
    ASSERT_GT(expected, c.waitMs) << "the trailing silence of the station's sound lies before the wait";
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 1u);
    EXPECT_NEAR(f.logRecord.contacts[0].enterDelayMs, expected, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Table, ContactEnterDelay, ::testing::ValuesIn(enterCases));

// A contact whose station was drawn but never heard has no time to Enter.
TEST(ContactEnterDelayUnknown, WithoutAStationSoundSinceTheDraw) {
    ContactRig r(2);
    mainForm& f = r.f();
    r.callStation();
    r.workCall(1, 1);
    r.settle();
    {
        // A new station stands in, as a mode change or a fresh draw leaves it: nothing of it heard.
        const auto lock = f.lockForTests();
        f.worked.call = QStringLiteral("DL1ABC");
        f.ownSending.txCall = QStringLiteral("DL1ABC");
        f.logRecord.qsoErr = true;
    }
    r.setText(Focus::Box3, QStringLiteral("001"));
    f._Enter(3);
    r.settle();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 1u);
    EXPECT_EQ(f.logRecord.contacts[0].enterDelayMs, -1);
}

// A mode change clears the record with the log.
TEST(ContactRecordModes, ClearedWithTheLog) {
    testing_support::FormRig rig;
    mainForm& f = rig.build();
    {
        const auto lock = f.lockForTests();
        f.worked.call = QStringLiteral("UA3ABC");
    }
    f._endQSO();
    f.modes(2);
    const auto lock = f.lockForTests();
    EXPECT_TRUE(f.listView.rows.empty());
    EXPECT_TRUE(f.logRecord.contacts.empty());
}

// The record keeps the first call the operator sent to the station: a call put right after the
// station's "DE" counts as a miss in the accuracy and in the per-character table, while the
// log holds the station's call. The next station starts from none.
TEST(ContactRecordCall, KeepsTheFirstCallSentToTheStation) {
    ContactRig r(2);
    mainForm& f = r.f();
    const QString call = r.callStation();
    ASSERT_GE(call.size(), 3);
    QString wrong = call;
    wrong.back() = wrong.back() == QChar('X') ? QChar('Y') : QChar('X');
    // A wrong call, then the station's "DE" and its call.
    std::size_t from = r.plays().size();
    r.setText(Focus::Call, wrong);
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + static_cast<std::size_t>(wrong.size()) + 1));
    r.settle();
    // A second wrong try counts no more than the first.
    from = r.plays().size();
    r.setText(Focus::Call, call + QChar('E'));
    f._Enter(1);
    ASSERT_TRUE(r.waitPlays(from + static_cast<std::size_t>(call.size()) + 2));
    r.settle();
    r.workCall(1, 1);
    r.setText(Focus::Box3, r.number());
    from = r.plays().size();
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    {
        const auto lock = f.lockForTests();
        ASSERT_EQ(f.logRecord.contacts.size(), 1u);
        EXPECT_EQ(f.logRecord.contacts[0].callSent, call);
        EXPECT_EQ(f.logRecord.contacts[0].callCopied, wrong);
        EXPECT_EQ(f.listView.rows[0].cells[2], call); // the log holds the station's call
    }
    // The same station drawn again and called right at once.
    r.callStation();
    r.workCall(1, 1);
    r.setText(Focus::Box3, r.number());
    from = r.plays().size();
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(from + 2));
    r.settle();
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), 2u);
    EXPECT_EQ(f.logRecord.contacts[1].callCopied, call);
    EXPECT_EQ(score::accuracyByItem(2, f.logRecord.contacts).at(score::Item::Call), (score::Tally{1, 2}));
    for (const score::CharRow& row : score::characterTable(2, f.logRecord.contacts)) {
        if (row.ch != call.back()) continue;
        EXPECT_GE(row.sent, 2);
        EXPECT_EQ(row.mistakenFor.at(wrong.back()), 1);
    }
}

} // namespace
