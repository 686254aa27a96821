// "Как в контест-логгере" on the real program: chosen in "Установки › Клавиши…" from the
// keyboard, Enter alone works whole contacts by ear: the CQ, his call and the exchange, TU and
// the log; in a serial-number contest the call and the exchange again until the number is
// copied. And F5, his call alone, and the requests of one thing each, by ear.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace e2e {
namespace {

// "Установки" › "Клавиши…"; in the dialog the set's list has the keys: one step down is
// "Как в контест-логгере", Enter takes it.
void chooseLoggerKeys(TrainerRig& rig) {
    ASSERT_TRUE(rig.chooseMenuItem("клавишиToolStripMenuItem"));
    const std::string dialog = waitForShownWindow(rig, "^Клавиши$", true);
    ASSERT_FALSE(dialog.empty()) << "the key dialog did not open";
    runTool({"xdotool", "windowfocus", "--sync", dialog}, rig.program().display());
    rig.program().key("Down Return");
    ASSERT_TRUE(waitForShownWindow(rig, "^Клавиши$", false).empty()) << "the key dialog did not close";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(LoggerKeysByEar, EnterAloneWorksWholeContacts) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    chooseLoggerKeys(rig);
    if (::testing::Test::HasFatalFailure()) return;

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
    ASSERT_TRUE(rig.chooseMenuItem("CQmToolStripMenuItem"));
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

// A contact by ear with the loggers' keys of one thing each: F5 his call alone (the station
// gives its exchange), F11 "CL?" (its call alone), F9 "NR?" (its number alone, in digits), F7
// "?" (its exchange whole again), then the number copied and "+", TU and the log.
TEST(LoggerKeysByEar, HisCallAndTheRequestsOfOneThing) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    chooseLoggerKeys(rig);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(rig.chooseMenuItem("CQmToolStripMenuItem")); // "CQ - M": a serial number each way
    std::vector<Transmission> heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), "TEST") << describe(heard);
    const std::string call = stationText(heard);
    ASSERT_FALSE(call.empty()) << describe(heard);

    heard = rig.typeAndPress(call, "F5");
    EXPECT_EQ(operatorText(heard), call) << "his call alone: " << describe(heard);
    const std::string reply = stationText(heard);
    ASSERT_EQ(reply.substr(0, 6), "R 5NN ") << describe(heard);
    const std::string number = uncut(reply.substr(reply.find_last_of(' ') + 1));

    heard = rig.press("F11");
    EXPECT_EQ(operatorText(heard), "CL?") << describe(heard);
    EXPECT_EQ(stationText(heard), call) << describe(heard);
    heard = rig.press("F9");
    EXPECT_EQ(operatorText(heard), "NR?") << describe(heard);
    EXPECT_EQ(stationText(heard), number) << describe(heard);
    heard = rig.press("F7");
    EXPECT_EQ(operatorText(heard), "?") << describe(heard);
    EXPECT_EQ(stationText(heard), reply) << describe(heard);

    heard = rig.typeAndPress(number, "plus");
    EXPECT_EQ(operatorText(heard), "TU") << describe(heard);
    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], call);
    EXPECT_EQ(rows[0][4], number);
}

} // namespace
} // namespace e2e
