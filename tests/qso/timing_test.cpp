// The rhythm of a contact as the recorded start and end times show it: the station speaks
// 100 ms after the operator, two parts of one exchange are 200 ms apart, the keyed call rests
// two dots between characters. A loaded machine can only make a wait longer, never shorter:
// every run must reach the wait, and the shortest of up to three runs must lie within a small
// margin of it, so a wait made longer in the code is caught while a stalled run is not blamed.

#include "audio/sound.h"
#include "contact_rig.h"
#include "qso/sending.h"

#include <gtest/gtest.h>

#include <algorithm>

using contest::Focus;
using namespace qso_test;

namespace {

// Far below the smallest change worth catching (a 100 ms wait made 200 or 300 ms), far above
// what starting a worker, rendering a sound and handing the focus over take.
constexpr double marginMs = 60.0;
constexpr int runs = 3;

// One wait of a run: what it is, how long it must be, and how long it was.
struct Wait {
    std::string what;
    double ms;
    double measured;
};

// Runs `run` until the shortest measurement of every wait lies within the margin (at most
// `runs` times); checks each run's lower bounds and the best run's upper bounds.
void expectWaits(const std::function<std::vector<Wait>()>& run) {
    std::vector<Wait> best;
    for (int i = 0; i < runs; ++i) {
        std::vector<Wait> waits = run();
        if (::testing::Test::HasFatalFailure()) return;
        for (const Wait& w : waits)
            EXPECT_GE(w.measured, w.ms) << w.what;
        if (best.empty()) best = waits;
        ASSERT_EQ(best.size(), waits.size());
        bool within = true;
        for (std::size_t k = 0; k < waits.size(); ++k) {
            best[k].measured = std::min(best[k].measured, waits[k].measured);
            within = within && best[k].measured < best[k].ms + marginMs;
        }
        if (within) return;
    }
    for (const Wait& w : best)
        EXPECT_LT(w.measured, w.ms + marginMs) << w.what << ", the shortest of " << runs << " runs";
}

TEST(ContactRhythm, WaitsBetweenTheTransmissions) {
    expectWaits([] {
        ContactRig r(5);
        mainForm& f = r.f();
        int keyGap = 0;
        {
            const auto lock = f.lockForTests();
            f.ownStation.myQTH = QStringLiteral("55N37E");
            f.ownSending.txNum_2_Fix = f.ownStation.myQTH;
            f.checkBoxQTH.checked = true;
            keyGap = 2 * f.ownSending.txWPM;
        }
        const QString call = r.callStation();
        r.workCall(2, 2);
        const std::size_t closeAt = r.plays().size();
        r.setText(Focus::Box2, r.number());
        r.setText(Focus::Box3, "55N37E");
        f._Enter(3);
        std::vector<Wait> waits;
        if (!r.waitPlays(closeAt + 2)) {
            ADD_FAILURE() << "the next station did not call";
            return waits;
        }

        const auto p = r.plays();
        const std::size_t L = static_cast<std::size_t>(call.size());
        EXPECT_EQ(p.size(), 8 + L);
        EXPECT_EQ(r.texts(Side::Operator), (QStringList{"TEST", call, "TT1", "55N37E", "TU"}));
        if (p.size() != 8 + L) return waits;
        const auto wait = [&](std::size_t before, std::string what, double ms) {
            waits.push_back({std::move(what), ms, gapMs(p[before], p[before + 1])});
        };
        wait(0, "CQ, then the station's call", 100);
        for (std::size_t k = 2; k < 1 + L; ++k)
            wait(k, "between keyed characters " + std::to_string(k - 2) + " and " + std::to_string(k - 1),
                 keyGap);
        wait(1 + L, "the call, then the operator's exchange", 200);
        wait(2 + L, "between the operator's two parts", 200);
        wait(3 + L, "the operator's exchange, then the station's", 100);
        wait(4 + L, "between the station's two parts", 200);
        wait(6 + L, "TU, then the next station", 100);
        EXPECT_EQ(p[0].thread, std::this_thread::get_id()) << "CQ sounds on the window thread";
        EXPECT_EQ(p[6 + L].thread, std::this_thread::get_id()) << "TU sounds on the window thread";
        EXPECT_NE(p[2].thread, std::this_thread::get_id()) << "the call is keyed by a worker";
        EXPECT_EQ(p[2].thread, p[2 + L].thread) << "the worker that keys the call sends the exchange";
        return waits;
    });
}

// The keyed call at each level: every character is its own sound with a dot of silence before
// each element, and at Новичок one more dot after it; between two characters the key rests
// two dots. Heard, the characters are three dots apart, four at Новичок.
struct LevelKeying {
    const char* id;
    const char* name;
    void (mainForm::*level)();
    int dotMs;
    bool speed;
};

void PrintTo(const LevelKeying& c, std::ostream* os) {
    *os << c.name;
}

const LevelKeying levelKeyings[] = {
    {"Easy", "Новичок", &mainForm::levEasy, 70, true},
    {"Medium", "Любитель", &mainForm::levMedium, 40, false},
    {"Master", "Спортсмен", &mainForm::levMaster, 35, false},
};

class KeyedCall : public ::testing::TestWithParam<LevelKeying> {};

TEST_P(KeyedCall, SpacesItsCharactersByTheLevel) {
    const LevelKeying& c = GetParam();
    expectWaits([&] {
        ContactRig r(1);
        mainForm& f = r.f();
        (f.*c.level)();
        {
            const auto lock = f.lockForTests();
            f.ownSending.txFreq =
                operatorPitch; // the level sets 600 Hz; the rig tells the sides apart by pitch
            f.ranges.rxFreq_Max = 700;
            EXPECT_EQ(f.ownSending.txWPM, c.dotMs);
        }
        const QString call = r.callStation();
        const std::size_t from = r.plays().size();
        r.workCall(1, 1);
        const qso::Voice me = r.operatorVoice();
        r.expectSent(Side::Operator, from, {keyed(call, me, c.speed), said({"5NN"}, me)});
        std::vector<Wait> waits;
        const auto p = r.plays();
        for (std::size_t k = from; k + 1 < from + static_cast<std::size_t>(call.size()) && k + 1 < p.size();
             ++k)
            waits.push_back(
                {"after keyed character " + std::to_string(k - from), 2.0 * c.dotMs, gapMs(p[k], p[k + 1])});
        return waits;
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, KeyedCall, ::testing::ValuesIn(levelKeyings),
                         [](const ::testing::TestParamInfo<LevelKeying>& info) {
                             return std::string(info.param.id);
                         });

// The two parts of one reply come from one tone generator: the second continues the phase of
// the first instead of starting again from zero.
TEST(ContactRhythm, TwoPartsOfOneReplyKeepTheTonesPhase) {
    ContactRig r(8);
    r.callStation();
    r.workCall(1, 2);
    const auto p = r.plays();
    const Play& second = p.back();
    qso::Voice v;
    {
        const auto lock = r.f().lockForTests();
        v = {r.f().worked.dotMs, r.f().worked.pitchHz, r.f().worked.volume, r.f().worked.edgeMs};
    }
    const auto render = [&](const QStringList& texts) {
        r.player.clear();
        SoundBld::Sound sound;
        for (const QString& t : texts)
            sound.SoundGen(t, static_cast<std::int32_t>(t.size()), v.dot, v.freq, v.vol, v.front);
        return r.player.plays().back().samples;
    };
    EXPECT_EQ(second.samples, render({"R JOHN", "1234"}));
    EXPECT_NE(second.samples, render({"1234"}));
}

struct AskCase {
    const char* name;
    void (mainForm::*key)();
    bool callFieldFilled;
    double atLeastMs; // from the end of the question to the start of the answer
    double holdsMs;   // from the end of the window thread's last sound to the key's return
};

void PrintTo(const AskCase& c, std::ostream* os) {
    *os << c.name;
}

const AskCase askCases[] = {
    {"F10CallQuestion", &mainForm::_F10, true, 200.0, 200.0},
    {"F10EmptyField", &mainForm::_F10, false, 200.0, 200.0},
    {"F5EmptyField", &mainForm::_F5, false, 200.0,
     100.0}, // 100 ms on the window thread, 100 ms of the station's
    {"F5WrongCall", &mainForm::_F5, true, 100.0, 100.0}, // the key rests 100 ms after the sent call
};

class AnswerAfterQuestion : public ::testing::TestWithParam<AskCase> {};

TEST_P(AnswerAfterQuestion, ComesAfterItsWait) {
    const AskCase& c = GetParam();
    expectWaits([&] {
        ContactRig r(2);
        const QString call = r.callStation();
        r.setText(Focus::Call, c.callFieldFilled ? call.left(2) : QString(""));
        const std::size_t from = r.plays().size();
        (r.f().*c.key)();
        const auto returned = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point lastOwnSound{};
        for (const Play& play : r.plays())
            if (play.thread == std::this_thread::get_id()) lastOwnSound = play.end;
        // The wait ends a hand-over lead before the answer is due, so that it is heard on time.
        const double leadMs =
            std::chrono::duration<double, std::milli>(support::RecordingPlayer::kLead).count();
        std::vector<Wait> waits{{"the key holds the window", c.holdsMs - leadMs,
                                 std::chrono::duration<double, std::milli>(returned - lastOwnSound).count()}};
        r.settle();
        const auto p = r.plays();
        EXPECT_GE(p.size(), from + 2);
        if (p.size() < from + 2) return waits;
        EXPECT_EQ(sideOf(p.back()), Side::Station);
        waits.push_back({"the question, then the answer", c.atLeastMs, gapMs(p[p.size() - 2], p.back())});
        return waits;
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerAfterQuestion, ::testing::ValuesIn(askCases),
                         [](const ::testing::TestParamInfo<AskCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
