// The rhythm of a contact as the recorded start and end times show it: the station speaks
// 100 ms after the operator, two parts of one exchange are 200 ms apart, the keyed call rests
// two dots between characters. Only lower bounds: a loaded machine may take longer.

#include "audio/sound.h"
#include "contact_rig.h"
#include "qso/sending.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

TEST(ContactRhythm, WaitsBetweenTheTransmissions) {
    ContactRig r(5);
    mainForm& f = r.f();
    int keyGap = 0;
    {
        std::lock_guard lock(f.mtx);
        f.myQTH = QStringLiteral("55N37E");
        f.txNum_2_Fix = f.myQTH;
        f.checkBoxQTH.checked = true;
        keyGap = 2 * f.txWPM;
    }
    const QString call = r.callStation();
    r.workCall(2, 2);
    const std::size_t closeAt = r.plays().size();
    r.setText(Focus::Box2, r.number());
    r.setText(Focus::Box3, "55N37E");
    f._Enter(3);
    ASSERT_TRUE(r.waitPlays(closeAt + 2));

    const auto p = r.plays();
    const std::size_t L = static_cast<std::size_t>(call.size());
    ASSERT_EQ(p.size(), 8 + L);
    EXPECT_EQ(r.texts(Side::Operator), (QStringList{"TEST", call, "TT1", "55N37E", "TU"}));
    EXPECT_GE(gapMs(p[0], p[1]), 100.0) << "CQ, then the station's call";
    for (std::size_t k = 3; k < 2 + L; ++k)
        EXPECT_GE(gapMs(p[k - 1], p[k]), keyGap) << "between keyed characters " << k - 3 << " and " << k - 2;
    EXPECT_GE(gapMs(p[1 + L], p[2 + L]), 200.0) << "the call, then the operator's exchange";
    EXPECT_GE(gapMs(p[2 + L], p[3 + L]), 200.0) << "between the operator's two parts";
    EXPECT_GE(gapMs(p[3 + L], p[4 + L]), 100.0) << "the operator's exchange, then the station's";
    EXPECT_GE(gapMs(p[4 + L], p[5 + L]), 200.0) << "between the station's two parts";
    EXPECT_GE(gapMs(p[6 + L], p[7 + L]), 100.0) << "TU, then the next station";
    EXPECT_EQ(p[0].thread, std::this_thread::get_id()) << "CQ sounds on the window thread";
    EXPECT_EQ(p[6 + L].thread, std::this_thread::get_id()) << "TU sounds on the window thread";
    EXPECT_NE(p[2].thread, std::this_thread::get_id()) << "the call is keyed by a worker";
    EXPECT_EQ(p[2].thread, p[2 + L].thread) << "the worker that keys the call sends the exchange";
}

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
        std::lock_guard lock(r.f().mtx);
        v = {r.f().rxWPM, r.f().rxFreq, r.f().rxVol, r.f().rxFront};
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
    ContactRig r(2);
    const QString call = r.callStation();
    r.setText(Focus::Call, c.callFieldFilled ? call.left(2) : QString(""));
    const std::size_t from = r.plays().size();
    (r.f().*c.key)();
    const auto returned = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastOwnSound{};
    for (const Play& play : r.plays())
        if (play.thread == std::this_thread::get_id()) lastOwnSound = play.end;
    const double heldMs = std::chrono::duration<double, std::milli>(returned - lastOwnSound).count();
    // The wait ends a hand-over lead before the answer is due, so that it is heard on time.
    const double leadMs = std::chrono::duration<double, std::milli>(support::RecordingPlayer::kLead).count();
    EXPECT_GE(heldMs, c.holdsMs - leadMs);
    r.settle();
    const auto p = r.plays();
    ASSERT_GE(p.size(), from + 2);
    EXPECT_EQ(sideOf(p.back()), Side::Station);
    EXPECT_GE(gapMs(p[p.size() - 2], p.back()), c.atLeastMs);
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerAfterQuestion, ::testing::ValuesIn(askCases),
                         [](const ::testing::TestParamInfo<AskCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
