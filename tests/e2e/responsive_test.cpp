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
    // Screenshots of the field while the CQ sounds and after it, each with how far the sound had
    // got when it was taken.
    struct Shot {
        std::vector<unsigned long> px;
        std::size_t heard = 0;
    };
    std::vector<Shot> shots;
    const auto end = Clock::now() + std::chrono::milliseconds(2500); // the CQ lasts about 1.1 s
    while (Clock::now() < end) {
        Shot s{callFieldPixels(p), 0};
        cap.poll();
        s.heard = cap.size();
        shots.push_back(std::move(s));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    rig.settle(1500); // the CQ, the station's call, silence
    const Transmission cq = operatorHeard(rig, from);
    ASSERT_EQ(cq.text, "WSEM");
    // The field as typed: what it shows once everything has sounded (nothing after the CQ's
    // sound touches its text), and not the empty field.
    const std::vector<unsigned long> typed = callFieldPixels(p);
    ASSERT_GT(differing(typed, empty), 400u) << "the typed call is shown";
    // The first screenshot that shows it (the caret, which blinks, is all that may differ) was
    // taken while the CQ still sounded.
    const auto shown =
        std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return differing(s.px, typed) < 200; });
    ASSERT_NE(shown, shots.end()) << "no screenshot shows the call as typed";
    EXPECT_LT(shown->heard + Capture::rate / 10, cq.end())
        << "the call was shown " << Capture::ms(double(shown->heard) - double(cq.end()))
        << " ms after the CQ's last mark";
    RecordProperty("call_shown_ms_before_cq_end",
                   std::to_string(Capture::ms(double(cq.end()) - double(shown->heard))));
}

} // namespace
} // namespace e2e
