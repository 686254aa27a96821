// The operator's line: the operator's own commands run off the window thread, one at a time,
// and sound exactly as they did on it; closing ends a command in the middle of its sound.

#include "contact_rig.h"

#include <gtest/gtest.h>

using contest::Focus;
using namespace qso_test;

namespace {

// The keys of one contact in mode 2: F1, the call, Enter, the copy, Enter (the closing), and
// the next station's call. Each runs through `run`, which returns once the command is done with.
using Run = std::function<void(ContactRig&, std::function<void(mainForm&)>)>;

std::vector<Play> workOneContact(const Run& run) {
    ContactRig r(2);
    run(r, [](mainForm& f) { f.f1_Click(); });
    r.settle();
    r.setText(Focus::Call, r.workedCall());
    run(r, [](mainForm& f) { f._Enter(1); });
    r.settle();
    r.setText(Focus::Box3, r.number());
    run(r, [](mainForm& f) { f._Enter(3); });
    r.settle();
    std::vector<Play> plays = r.plays();
    {
        const auto lock = r.f().lockForTests();
        EXPECT_EQ(r.f().listView.rows.size(), 1u) << "the contact is logged";
    }
    return plays;
}

TEST(OperatorLine, AContactWorkedThroughItSoundsAsOnTheWindowThread) {
    const std::vector<Play> direct =
        workOneContact([](ContactRig& r, const std::function<void(mainForm&)>& op) { op(r.f()); });
    std::thread::id windowThread = std::this_thread::get_id();
    const std::vector<Play> line = workOneContact([](ContactRig& r, std::function<void(mainForm&)> op) {
        mainForm& f = r.f();
        f.operatorCommand([&f, op] { op(f); });
        EXPECT_TRUE(f.operatorBusy());
        // The line tells the window thread when it is free; until then the window holds.
        EXPECT_TRUE(r.rig.windowThread.pumpUntil([&] { return !f.operatorBusy(); }, 20s));
    });
    ASSERT_EQ(line.size(), direct.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line[i].samples, direct[i].samples);
        EXPECT_EQ(sideOf(line[i]), sideOf(direct[i]));
        if (sideOf(line[i]) == Side::Operator && !line[i].scheduled) {
            EXPECT_NE(line[i].thread, windowThread);
        }
    }
    // The station answers the line's CQ 100 ms after its end, on the stream, as it answered the
    // window thread's: the receive worker carries on the line's timeline.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ((line[1].streamStart - line[0].streamEnd).count(),
              (direct[1].streamStart - direct[0].streamEnd).count());
}

TEST(OperatorLine, TheWindowThreadGoesOnWhileTheCQSoundsAndClosingEndsIt) {
    ContactRig r(1, 1.0); // sounds take their real time
    mainForm& f = r.f();
    r.gate.hold(); // the line's CQ waits at the door of the player
    const int told = r.rig.view.count.load();
    f.operatorCommand([&f] { f.f1_Click(); });
    // Back at once, with the CQ not sounded yet.
    ASSERT_TRUE(r.waitHeld(1));
    EXPECT_TRUE(f.operatorBusy());
    EXPECT_TRUE(r.plays().empty());
    // The CQ emptied the callsign field before it sounds; the view was told on the window thread.
    r.rig.windowThread.pump();
    EXPECT_GT(r.rig.view.count.load(), told);
    r.gate.release();
    std::this_thread::sleep_for(300ms); // into the CQ, which lasts about a second and a half here
    f.shutdown();                       // cuts it short and joins its worker
    const std::vector<Play> plays = r.plays();
    ASSERT_EQ(plays.size(), 1u) << "the station never calls";
    const auto length = std::chrono::milliseconds(plays[0].samples.size() * 1000 / 8000);
    EXPECT_LT(plays[0].end - plays[0].start, length - 500ms) << "the CQ was cut short";
    std::lock_guard lock(f.machinery.workerMtx);
    EXPECT_TRUE(f.machinery.workerList.empty());
}

} // namespace
