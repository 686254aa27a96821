// The focus operations: the highlight on the window thread, and the hand-over from workers.

#include "support/form_rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace contest;
using namespace std::chrono_literals;
using testing_support::FormRig;

namespace {

// Checks that the three focus operations move the focus and recolour the fields, and that calls
// from other threads are queued for the window thread. The test thread plays the window thread, so
// a queued job runs only when a test pumps the fake, and the calling worker stays blocked until
// then. Shutdown is the other way out: it frees a waiting worker with the answer false.
const Rgb active{240, 240, 240}, inactive{200, 210, 255};

struct FocusCase {
    void (mainForm::*operation)();
    Focus target;
    // Here active only marks the highlighted field; the first test swaps it for the colours it has
    // set itself.
    Rgb call, box2, box3;
};

const FocusCase focusCases[] = {
    {&mainForm::textBoxCall_Focus, Focus::Call, active, inactive, inactive},
    {&mainForm::textBox2_Focus, Focus::Box2, inactive, active, inactive},
    {&mainForm::textBox3_Focus, Focus::Box3, inactive, inactive, active},
};

} // namespace

TEST(Focus, EachOperationHighlightsItsFieldWithTheCurrentColours) {
    FormRig rig;
    mainForm& f = rig.build();
    f.presentation._Rb = 1, f.presentation._Gb = 2, f.presentation._Bb = 3; // the colours are read each time
    const Rgb on{1, 2, 3};
    for (const FocusCase& c : focusCases) {
        // Set again on each pass, because the callsign operation replaces this text with "F12".
        f.lblHelp.text = "UA9BBB"; // as after F12
        f.textBox2.text = "12";
        f.textBox2.caret = 1;
        // Taken before the operation, so the later comparison proves that this very call refreshed
        // the view.
        const int views = rig.view.count;
        (f.*c.operation)();
        EXPECT_EQ(f.focus, c.target);
        EXPECT_EQ(f.textBoxCall.back, c.call == active ? on : c.call);
        EXPECT_EQ(f.textBox2.back, c.box2 == active ? on : c.box2);
        EXPECT_EQ(f.textBox3.back, c.box3 == active ? on : c.box3);
        // Only the callsign field brings the hint back; texts and carets are left alone.
        EXPECT_EQ(f.lblHelp.text, c.target == Focus::Call ? "F12" : "UA9BBB");
        EXPECT_EQ(f.textBox2.text, "12");
        EXPECT_EQ(f.textBox2.caret, 1);
        EXPECT_GT(rig.view.count, views);
    }
}

TEST(Focus, ReadOnlyFieldTakesTheFocusToo) {
    FormRig rig;
    mainForm& f = rig.build();
    // Without a read-only field at the start the test would prove nothing.
    ASSERT_TRUE(f.textBox2.readOnly);
    f.textBox2_Focus();
    EXPECT_EQ(f.focus, Focus::Box2);
    EXPECT_EQ(f.textBox2.back, active);
}

TEST(Focus, GiveFocusMovesOnlyTheFocus) {
    FormRig rig;
    mainForm& f = rig.build();
    f.textBox3_Focus();
    f.lblHelp.text = "UA9BBB";
    // Afterwards focus and highlight disagree: the callsign field has the focus while box 3 keeps
    // the active colour.
    f.giveFocus(Focus::Call);
    EXPECT_EQ(f.focus, Focus::Call);
    EXPECT_EQ(f.textBox3.back, active);
    EXPECT_EQ(f.textBoxCall.back, inactive);
    EXPECT_EQ(f.lblHelp.text, "UA9BBB");
}

TEST(Focus, WorkerHandsTheOperationOverAndWaitsUntilItHasRun) {
    FormRig rig;
    mainForm& f = rig.build();
    std::atomic<bool> returned{false};
    std::atomic<bool> ranOnWindowThread{false};
    std::thread worker([&] {
        f.textBox3_Focus();
        returned = true;
    });
    // Nothing happens until the window thread is free to run the job.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned);
    {
        // The worker is alive at this point, so the form is read under its lock; the block gives
        // the lock back before the pumping starts.
        const auto lock = f.lockForTests();
        EXPECT_EQ(f.focus, Focus::Call);
    }
    EXPECT_TRUE(rig.windowThread.pumpUntil([&] { return returned.load(); }, 10s));
    worker.join();
    EXPECT_EQ(f.focus, Focus::Box3);
    EXPECT_EQ(f.textBox3.back, active);

    std::thread asker(
        [&] { ranOnWindowThread = f.invokeOnWindowThread([&] { EXPECT_TRUE(f.onWindowThread()); }); });
    rig.windowThread.pumpUntil([&] { return ranOnWindowThread.load(); }, 10s);
    asker.join();
    EXPECT_TRUE(ranOnWindowThread);
}

TEST(Focus, ShutdownReleasesAPendingHandOverAndRefusesNewOnes) {
    FormRig rig;
    mainForm& f = rig.build();
    // -1 means no answer yet, 1 that the job ran, 0 that the hand-over was given up.
    std::atomic<int> result{-1};
    std::atomic<bool> jobRan{false};
    std::thread worker([&] { result = f.invokeOnWindowThread([&] { jobRan = true; }) ? 1 : 0; });
    // Shutdown must find the job already queued, otherwise the worker would only meet the refusal
    // tested further down.
    while (rig.windowThread.posted() == 0)
        std::this_thread::sleep_for(1ms);
    f.shutdown(); // the window closes instead of running the job
    worker.join();
    EXPECT_EQ(result, 0);
    // The job that was queued runs late and does nothing; a new hand-over is refused at once.
    EXPECT_EQ(rig.windowThread.pump(), 1);
    EXPECT_FALSE(jobRan);
    std::atomic<int> late{-1};
    std::thread lateWorker([&] {
        f.textBox2_Focus();
        late = f.invokeOnWindowThread([&] { jobRan = true; }) ? 1 : 0;
    });
    lateWorker.join();
    EXPECT_EQ(late, 0);
    // Zero jobs pumped means that neither late call posted anything.
    EXPECT_EQ(rig.windowThread.pump(), 0);
    EXPECT_FALSE(jobRan);
    EXPECT_EQ(f.focus, Focus::Call);
}
