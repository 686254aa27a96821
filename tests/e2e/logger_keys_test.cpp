// "Как в контест-логгере" on the real program: chosen in "Установки › Клавиши…" from the
// keyboard, Enter alone works whole contacts by ear: the CQ, his call and the exchange, TU and
// the log; in a serial-number contest the call and the exchange again until the number is
// copied.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace e2e {
namespace {

std::string operatorText(const std::vector<Transmission>& heard) {
    std::string s;
    for (const Transmission& t : heard)
        if (t.party == Party::Operator) s += squeeze(t.text);
    return s;
}

std::string stationText(const std::vector<Transmission>& heard) {
    for (const Transmission& t : heard)
        if (t.party == Party::Station) return t.text;
    return {};
}

TEST(LoggerKeysByEar, EnterAloneWorksWholeContacts) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    // "Установки" (one step right of "Файл"), its sixth item "Клавиши…"; in the dialog the set's
    // list has the keys: one step down is "Как в контест-логгере", Enter takes it.
    rig.program().key("alt Right Down Down Down Down Down Down Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rig.program().key("Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rig.program().key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The warm-up: Enter in the empty field is CQ.
    std::vector<Transmission> heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), "WSEM") << describe(heard);
    const std::string call = stationText(heard);
    ASSERT_FALSE(call.empty()) << describe(heard);
    // With the call typed: the call and the exchange; the station confirms.
    heard = rig.typeAndPress(call, "Return");
    EXPECT_EQ(operatorText(heard), call + "5NN") << describe(heard);
    EXPECT_EQ(stationText(heard), "R 5NN") << describe(heard);
    // The exchange is in: TU and the log, and the next station calls.
    heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), "TU") << describe(heard);
    const std::string next = stationText(heard);
    EXPECT_FALSE(next.empty()) << describe(heard);
    std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], call);

    // A serial-number contest ("Режим" › "CQ - M"): the station's number copied, then Enter.
    rig.settle();
    rig.chooseMode(1);
    heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), "TEST") << describe(heard);
    const std::string station = stationText(heard);
    ASSERT_FALSE(station.empty()) << describe(heard);
    heard = rig.typeAndPress(station, "Return");
    EXPECT_EQ(operatorText(heard), station + "5NNTT1") << describe(heard);
    const std::string reply = stationText(heard);
    ASSERT_EQ(reply.substr(0, 6), "R 5NN ") << reply;
    const std::string number = uncut(reply.substr(reply.find_last_of(' ') + 1));
    // Enter before the number is copied sends the call and the exchange again (the trainer's
    // own Enter in the empty number field asks "NR?"), and the station repeats its exchange.
    heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), station + "5NNTT1") << describe(heard);
    EXPECT_EQ(stationText(heard), reply) << describe(heard);
    heard = rig.typeAndPress(number, "Return");
    EXPECT_EQ(operatorText(heard), "TU") << describe(heard);
    rows = rig.logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2], station);
    EXPECT_EQ(rows[1][4], number);
}

} // namespace
} // namespace e2e
