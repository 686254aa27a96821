// Thousands of random keys from the window thread while the workers sound: every contest
// mode, Enter in each field, F1, F5, F10, typing and mode changes. Run under ThreadSanitizer
// it shows the engine free of races; in every build it must end without a hang or a crash,
// with the trainer's state still whole.

#include "contact_rig.h"
#include "qso/sending.h"

#include <gtest/gtest.h>

#include <random>

using contest::Focus;
using namespace qso_test;

namespace {

constexpr int events = 3000;

// Mode menu commands, one per contest mode.
void (mainForm::*const modeCommands[])() = {
    &mainForm::россияToolStripMenuItem_Click,         &mainForm::CQmToolStripMenuItem_Click,
    &mainForm::rDXCToolStripMenuItem_Click,           &mainForm::россияToolStripMenuItem1_Click,
    &mainForm::rAEMToolStripMenuItem_Click,           &mainForm::rFCupToolStripMenuItem_Click,
    &mainForm::eURASIAHFCHAMPToolStripMenuItem_Click, &mainForm::cWTМиниТестToolStripMenuItem_Click,
};

const char* const callbooks[][2] = {
    {"Data/russia", "UA3ABC\nRA9XYZ\nR7AA\n"},        {"Data/All", "DL1XYZ\nK1ABC\nJA1AA\n"},
    {"Data/rdxc", "UA9CDE;MO\nF5ABC\nRA1AB;SP\n"},    {"Data/rdacru", "RA3DEF;MO12\nUA1ABC;SP04\n"},
    {"Data/raem", "UA0AAA;55N37E\nRA9ABC;54N73E\n"},  {"Data/rfcup", "RK3ABC;KO85\nUA6AA;KN97\n"},
    {"Data/euasc", "UA6XYZ;KN97AB\nRA0ABC;NO03AA\n"}, {"Data/cwt", "K1ABC;JOHN;1234\nW2XY;AL;NY\n"},
};

// What the window does with a key the field's handler leaves unhandled: it enters it.
void enterCharacter(mainForm& f, Focus focus, QChar c) {
    const auto lock = f.lockForTests();
    contest::EntryField& field = focus == Focus::Box2   ? f.textBox2
                                 : focus == Focus::Box3 ? f.textBox3
                                                        : f.textBoxCall;
    const int limit = focus == Focus::Call ? 12 : 8;
    if (field.readOnly || focus == Focus::None) return;
    if (c.unicode() == 8) {
        field.text.chop(1);
    } else if (field.text.size() < limit) {
        field.text += c.toUpper();
    }
    field.caret = static_cast<int>(field.text.size());
}

void press(mainForm& f, QChar key) {
    Focus focus;
    {
        const auto lock = f.lockForTests();
        focus = f.focus;
    }
    bool handled = false;
    switch (focus) {
    case Focus::Call:
        f.textBoxCall_KeyPress(key, handled);
        break;
    case Focus::Box2:
        f.textBox2_KeyPress(key, handled);
        break;
    case Focus::Box3:
        f.textBox3_KeyPress(key, handled);
        break;
    case Focus::None:
        return;
    }
    if (!handled) enterCharacter(f, focus, key);
}

// The station being worked, or in a pile-up with nobody worked yet, a caller of the pile.
QString stationCall(mainForm& f) {
    const auto lock = f.lockForTests();
    // A copy with data of its own: the test's text then shares nothing with the pile's or the
    // form's, which workers drop and replace meanwhile.
    if (f.worked.call.isNull() && f.pile.on && !f.pile.pool.waiting().empty())
        return qso::ownCopy(f.pile.pool.waiting().front().station.call);
    return qso::ownCopy(f.worked.call);
}

// A whole contact typed in: the call copied right, Enter, the station's exchange awaited, the
// copies typed, Enter.
void workContact(testing_support::FormRig& rig, mainForm& f) {
    f.textBoxCall_MouseClick();
    for (int i = 0; i < 12; ++i)
        press(f, QChar(8));
    const QString call = stationCall(f);
    if (call.isEmpty()) {
        f.f1_Click();
        return;
    }
    for (QChar c : call)
        press(f, c);
    press(f, QChar(13));
    rig.windowThread.pumpUntil(
        [&] {
            const auto lock = f.lockForTests();
            return f.logRecord.qsoErr;
        },
        3s);
    for (QChar c : QStringLiteral("12 3 "))
        press(f, c);
    press(f, QChar(13));
}

// The trainer's state must hold together after any sequence of keys.
void expectWhole(const mainForm& f) {
    EXPECT_EQ(f.stringFile, static_cast<std::int32_t>(f.callBook.size()));
    EXPECT_LT(f.ranges.rxWPM_Max, f.ranges.rxWPM_Min);
    EXPECT_LT(f.ranges.rxFreq_Min, f.ranges.rxFreq_Max);
    EXPECT_LT(f.ranges.rxVol_Min, f.ranges.rxVol_Max);
    ASSERT_GE(f.contestChoice.mode, 1);
    ASSERT_LE(f.contestChoice.mode, 8);
    EXPECT_TRUE(f.ownStation.myLoc.isNull() || f.ownStation.myLoc.size() == 6);
    EXPECT_TRUE(f.ownStation.myRDA.isNull() || f.ownStation.myRDA.size() >= 4);
    EXPECT_TRUE(!f.logRecord.qsoErr || !f.worked.call.isNull()) << "a confirmed contact has a station";

    // The log since the last mode change: numbered from 001, one row per logged contact, the
    // mode's cells, alternating colours.
    const int cells = f.contestChoice.mode == 1 ? 5
                      : (f.contestChoice.mode == 5 || f.contestChoice.mode == 6 || f.contestChoice.mode == 8)
                          ? 7
                          : 6;
    const auto& rows = f.listView.rows;
    EXPECT_EQ(f.ownSending.txNum_1, static_cast<std::int32_t>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cells.size(), cells) << "row " << i;
        EXPECT_EQ(rows[i].cells[0].toInt(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_NE(rows[i].back, rows[i - 1].back);
        }
    }
    if (!rows.empty()) {
        EXPECT_EQ(f.listView.scrolledTo, static_cast<int>(rows.size()) - 1);
    }
    for (const contest::EntryField* field : {&f.textBoxCall, &f.textBox2, &f.textBox3})
        EXPECT_LE(field->text.size(), 12);

    // The pile: empty with pile-ups off; no call twice, no two callers within 30 Hz; the caller
    // being worked is the station being worked.
    if (!f.pile.on) {
        EXPECT_TRUE(f.pile.pool.waiting().empty());
        EXPECT_FALSE(f.pile.pool.working());
    }
    std::vector<QString> calls;
    std::vector<int> pitches;
    for (const pileup::Caller& c : f.pile.pool.waiting()) {
        calls.push_back(c.station.call);
        pitches.push_back(c.station.pitchHz);
    }
    if (f.pile.pool.working()) {
        calls.push_back(f.pile.pool.working()->station.call);
        pitches.push_back(f.pile.pool.working()->station.pitchHz);
        if (!f.worked.call.isNull()) {
            EXPECT_EQ(f.pile.pool.working()->station.call, f.worked.call);
        }
    }
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(std::adjacent_find(calls.begin(), calls.end()), calls.end()) << "a call twice in the pile";
    std::sort(pitches.begin(), pitches.end());
    for (std::size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GE(pitches[i] - pitches[i - 1], pileup::CallerPool::pitchGapHz);
}

// pileUps: the pile-up on from the start, turned off and on again now and then, "?" typed too.
void storm(bool pileUps) {
    support::RecordingPlayer player(0.01);
    support::ScopedPlayer installed(player);
    testing_support::FormRig rig;
    for (const auto& [file, lines] : callbooks)
        rig.workdir.write(QString::fromLatin1(file), lines);
    mainForm& f = rig.build(2024);
    {
        // A quick operator, so that the keys that send on the window thread (F5) stay short.
        const auto lock = f.lockForTests();
        f.ownSending.txWPM = 2;
    }
    f.cbNoise_SelectedIndexChanged(1);
    if (pileUps) f.setPileUp(true, 3);

    std::mt19937 chance(99);
    const auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance); };
    const QString letters =
        pileUps ? QStringLiteral("AUR3ABCDEXYZ019/K??") : QStringLiteral("AUR3ABCDEXYZ019/K");
    int logged = 0;
    for (int i = 0; i < events; ++i) {
        const int r = roll(1000);
        if (r < 450) {
            press(f, letters[roll(static_cast<int>(letters.size()))]);
        } else if (r < 520) {
            press(f, QChar(8)); // backspace
        } else if (r < 550) {
            // Type what the station sent, as a good operator would.
            const QString call = stationCall(f);
            for (QChar c : call)
                press(f, c);
        } else if (r < 553) {
            workContact(rig, f);
        } else if (r < 633) {
            press(f, QChar(13)); // Enter, in whichever field has the focus
        } else if (r < 673) {
            press(f, QChar(32)); // space: the next field
        } else if (r < 693) {
            f.textBoxCall_MouseClick();
        } else if (r < 733) {
            f.f1_Click();
        } else if (r < 736) {
            f.F5_Click();
        } else if (r < 739) {
            f.F10_Click();
        } else if (r < 754) {
            (f.*modeCommands[roll(8)])();
        } else if (r < 759) {
            f.cbNoise_SelectedIndexChanged(roll(3));
        } else if (pileUps && r < 762) {
            f.setPileUp(roll(4) > 0, 1 + roll(6));
        } else {
            rig.windowThread.pumpFor(1ms); // the window idles and serves the workers
        }
        rig.windowThread.pump();
        const auto lock = f.lockForTests();
        logged = std::max(logged, static_cast<int>(f.listView.rows.size()));
    }

    // Let the last workers finish, then look at what is left.
    ASSERT_TRUE(rig.windowThread.pumpUntil(
        [&] {
            std::lock_guard lock(f.machinery.workerMtx);
            return std::all_of(f.machinery.workerList.begin(), f.machinery.workerList.end(),
                               [](const contest::WorkerRef& w) { return w->done.load(); });
        },
        30s))
        << "a worker is stuck";
    {
        const auto lock = f.lockForTests();
        expectWhole(f);
    }
    EXPECT_GT(player.plays().size(), 500u) << "the keys made the trainer sound";
    EXPECT_GT(logged, 0) << "some contacts reached the log";

    const auto start = std::chrono::steady_clock::now();
    f.shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(Stress, RandomKeysWhileWorkersSound) {
    storm(false);
}

TEST(Stress, RandomKeysInAPileUp) {
    storm(true);
}

// Contacts in a pile-up with history on, the field wiped and retyped while each is under way.
// The right call is sent; then, around the moment the station's exchange confirms it, the
// operator wipes the field, types a few characters and sends them (Enter while the contact is
// not yet confirmed starts a second call on its own worker; F5 keys them at once), wipes the
// field again now and then while they go out, and presses Enter right after or a little later.
// Whatever was sent after it, every contact kept was confirmed by its right call, and that call
// is its copy, in the history as in the log.
TEST(Stress, WipedAndRetypedCallsInAPileUpKeepEveryCopyAsSent) {
    support::RecordingPlayer player(0.01);
    support::ScopedPlayer installed(player);
    KeptHistory history; // outlives the form
    testing_support::FormRig rig;
    rig.workdir.write(QStringLiteral("Data/russia"), "UA3ABC\nRA9XYZ\nR7AA\nUA1FM\nRK3DZ\nUA9CDE\nRW6AF\n");
    contest::Ports ports = rig.ports(2024);
    ports.history = &history;
    rig.form = std::make_unique<mainForm>(ports);
    mainForm& f = *rig.form;
    f.россияToolStripMenuItem_Click();
    f.setPileUp(true, 3);
    // The operator's keying keeps the trainer's own 40 ms dot: the rest between two characters
    // is real time, so a retyped call of a few characters is still going out when the station's
    // exchange arrives.
    const auto sent = [&](const QString& call) {
        const auto lock = f.lockForTests();
        return f.ownSending.txCall == call;
    };

    std::mt19937 chance(24);
    const auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance); };
    const QString letters = QStringLiteral("UAR39?");
    for (int contact = 0; contact < 24; ++contact) {
        f.textBoxCall_MouseClick();
        for (int i = 0; i < 12; ++i)
            press(f, QChar(8));
        const QString call = stationCall(f);
        if (call.isEmpty()) {
            f.f1_Click();
            rig.windowThread.pumpFor(std::chrono::milliseconds(roll(200)));
            continue;
        }
        for (QChar c : call)
            press(f, c);
        press(f, QChar(13));
        // The call is out; the exchange confirms it some 300 ms later.
        rig.windowThread.pumpUntil([&] { return sent(call); }, 5s);
        rig.windowThread.pumpFor(std::chrono::milliseconds(150 + roll(250)));
        for (int i = 0; i < 12; ++i)
            press(f, QChar(8));
        QString partial;
        for (int i = 1 + roll(3); i > 0; --i)
            partial += letters[roll(static_cast<int>(letters.size()))];
        for (QChar c : partial)
            press(f, c);
        const bool byF5 = roll(3) == 0;
        if (byF5)
            f.F5_Click();
        else
            press(f, QChar(13)); // closes at once if the contact stands confirmed
        switch (roll(3)) {
        case 0: // Enter the moment the retyped call is out
            rig.windowThread.pumpUntil([&] { return sent(partial); }, 2s);
            break;
        case 1: // the field wiped again while it goes out
            rig.windowThread.pumpFor(std::chrono::milliseconds(roll(60)));
            for (int i = 0; i < 12; ++i)
                press(f, QChar(8));
            rig.windowThread.pumpUntil([&] { return sent(QString("")); },
                                       std::chrono::milliseconds(roll(300)));
            break;
        default:
            rig.windowThread.pumpFor(std::chrono::milliseconds(roll(200)));
        }
        press(f, QChar(13)); // closes the contact if it stands confirmed
        rig.windowThread.pump();
    }
    ASSERT_TRUE(rig.windowThread.pumpUntil(
        [&] {
            std::lock_guard lock(f.machinery.workerMtx);
            return std::all_of(f.machinery.workerList.begin(), f.machinery.workerList.end(),
                               [](const contest::WorkerRef& w) { return w->done.load(); });
        },
        30s));
    ASSERT_GE(history.told.size(), 6u) << "contacts reached the history";
    for (const score::Contact& c : history.told)
        EXPECT_EQ(c.callCopied, c.callSent) << "contact " << c.number;
    const auto lock = f.lockForTests();
    ASSERT_EQ(f.logRecord.contacts.size(), history.told.size());
    for (std::size_t i = 0; i < f.logRecord.contacts.size(); ++i) {
        EXPECT_EQ(f.logRecord.contacts[i].callCopied, history.told[i].callCopied);
        EXPECT_EQ(f.listView.rows[i].cells.value(2), history.told[i].callSent);
    }
    f.shutdown();
}

} // namespace
