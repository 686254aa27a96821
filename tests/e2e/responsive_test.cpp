// The window while the operator's own CQ sounds: it closes at once, and it draws what the
// operator types.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// After gtest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The close ends the program within 200 ms. The sanitizer builds run the program at a third of
// its speed or less, with their own work at exit: there the bound is 600 ms.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double closeBoundMs = 600;
#else
constexpr double closeBoundMs = 200;
#endif

// Waits until the operator's first mark after `from` is heard; its start (none: nothing within
// the time).
std::optional<std::size_t> firstOperatorMark(TrainerRig& rig, std::size_t from) {
    Capture& cap = rig.capture();
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        cap.poll();
        for (const Transmission& t : cap.heard(from, rig.operatorHz))
            if (t.party == Party::Operator) return t.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

// The operator's transmission heard first from `from` on (empty text: none).
Transmission operatorHeard(TrainerRig& rig, std::size_t from) {
    for (const Transmission& t : rig.capture().heard(from, rig.operatorHz))
        if (t.party == Party::Operator) return t;
    return {};
}

// The pixels of the callsign field as the X server shows them (its inside, without the frame).
std::vector<unsigned long> callFieldPixels(const Program& p) {
    std::vector<unsigned long> px;
    Display* d = XOpenDisplay(p.display().c_str());
    if (!d) return px;
    const Window w = std::stoul(p.window());
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    // The field lies at (119, 544), 402 x 64, in the window's layout units (1133 x 691 in all).
    const double unit = a.width / 1133.0;
    const int x = int(125 * unit), y = int(550 * unit), width = int(390 * unit), height = int(52 * unit);
    if (XImage* img = XGetImage(d, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                px.push_back(XGetPixel(img, i, j));
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return px;
}

std::size_t differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

TEST(OwnSound, ClosingTheWindowDuringTheCQEndsTheProgramAtOnce) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    rig.capture().poll();
    const std::size_t from = rig.capture().size();
    rig.program().key("F1");
    ASSERT_TRUE(firstOperatorMark(rig, from)) << "the CQ is heard";
    const auto t0 = Clock::now();
    rig.program().closeWindow();
    int status = -1;
    ASSERT_TRUE(rig.program().waitExit(10000, &status));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    EXPECT_EQ(status, 0);
    EXPECT_LT(ms, closeBoundMs) << "the CQ lasts about 1.1 s; the close must not wait for it";
    RecordProperty("exit_ms_own_cq", std::to_string(ms));
    // The close came while the CQ sounded: it was cut short.
    rig.capture().poll();
    EXPECT_NE(operatorHeard(rig, from).text, "WSEM");
}

TEST(OwnSound, TheWindowShowsTheCallTypedWhileTheCQSounds) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    Program& p = rig.program();
    Capture& cap = rig.capture();
    const std::vector<unsigned long> empty = callFieldPixels(p);
    ASSERT_FALSE(empty.empty());
    cap.poll();
    const std::size_t from = cap.size();
    p.key("F1");
    ASSERT_TRUE(firstOperatorMark(rig, from)) << "the CQ is heard";
    p.type("ua3");
    // Look at the field until it shows the whole call (no longer changing), noting how far the
    // sound had got by then.
    std::vector<unsigned long> typed = empty;
    std::size_t heardWhenShown = 0;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const std::vector<unsigned long> now = callFieldPixels(p);
        cap.poll();
        const bool settled = differing(now, typed) < 200;
        typed = now;
        heardWhenShown = cap.size();
        if (settled && differing(typed, empty) > 400) break;
    }
    ASSERT_GT(differing(typed, empty), 400u) << "the typed call is shown";
    rig.settle(1500); // the CQ, the station's call, silence
    const Transmission cq = operatorHeard(rig, from);
    ASSERT_EQ(cq.text, "WSEM");
    EXPECT_LT(heardWhenShown + Capture::rate / 10, cq.end())
        << "the call was shown " << Capture::ms(double(heardWhenShown) - double(cq.end()))
        << " ms after the CQ's last mark";
    // What the window showed during the CQ is what it shows afterwards: the call as typed (the
    // caret, which blinks, is all that may differ).
    EXPECT_LT(differing(callFieldPixels(p), typed), 200u);
}

} // namespace
} // namespace e2e
