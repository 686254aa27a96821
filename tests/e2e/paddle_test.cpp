// The operator's own paddle on the real program: "Установки › Ключ…" chosen from the keyboard
// (iambic B on the left and right Ctrl, 20 WPM), then XTest's Ctrl_L and Ctrl_R presses key the
// station's call into the callsign field; the station hears it and a contact is worked by ear:
// CQ by F1, the call keyed with the paddle, the exchange the program keys after it, the
// station's "R 5NN", Enter for TU and the log.

#include "trainer_rig.h"

#include "morse/morse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Last: Xlib's macros (None, True, False) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace e2e {
namespace {

// A lever's press or release, `at` ms from the start of the keying.
struct LeverEvent {
    double at;
    const char* keysym;
    bool down;
};

// The Ctrl presses and releases that key `call` on an iambic keyer at `wpm`: a run of one
// element is its lever held until the middle of the run's last element; the next run's lever is
// pressed then (the keyer's memory of the other lever times it exactly); a character ends with
// every lever up, and the next begins after a character's space and a little more.
std::vector<LeverEvent> paddleEvents(const std::string& call, double wpm) {
    const double unit = 1200.0 / wpm;
    auto lever = [](char e) { return e == '-' ? "Control_R" : "Control_L"; };
    std::vector<LeverEvent> events;
    double t = 0;
    for (char c : call) {
        const std::string pattern = morse::codeMix[morse::tableIndex(static_cast<unsigned char>(c))];
        double runStart = t;
        events.push_back({t, lever(pattern[0]), true});
        for (std::size_t i = 0; i < pattern.size();) {
            const char e = pattern[i];
            std::size_t n = 1;
            while (i + n < pattern.size() && pattern[i + n] == e)
                ++n;
            const double period = (e == '-' ? 4 : 2) * unit;
            const double release = runStart + (static_cast<double>(n) - 1) * period + period / 2;
            events.push_back({release, lever(e), false});
            i += n;
            if (i < pattern.size()) events.push_back({release, lever(pattern[i]), true});
            runStart += static_cast<double>(n) * period; // where the next run's first element starts
        }
        t = runStart + 3 * unit;
    }
    return events;
}

// The events sent through the X server's XTest extension at their times, as an adapter's
// keyboard would send them: each key by its own keycode, nothing else pressed with it.
bool keyWithXTest(const std::string& display, const std::vector<LeverEvent>& events) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return false;
    const auto start = std::chrono::steady_clock::now();
    for (const LeverEvent& e : events) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(e.at * 1000)));
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XStringToKeysym(e.keysym)), e.down ? True : False,
                          CurrentTime);
        XFlush(dpy);
    }
    XCloseDisplay(dpy);
    return true;
}

TEST(PaddleByEar, ACallKeyedWithCtrlOnAnIambicKeyerWorksAContact) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    // "Установки" › "Ключ…".
    ASSERT_TRUE(rig.chooseMenuItem("ключToolStripMenuItem"));
    const std::string dialog = waitForShownWindow(rig, "^Ключ$", true);
    ASSERT_FALSE(dialog.empty()) << "the key's dialog did not open";
    runTool({"xdotool", "windowfocus", "--sync", dialog}, rig.program().display());
    // The kind of key has the focus: three down is iambic B; the Ctrl pair is the first; Tab
    // goes on to the speed (the keys' own buttons are off with a pair), 20 WPM; Enter takes it.
    rig.program().key("Down Down Down Tab Tab ctrl+a 2 0 Return");
    ASSERT_TRUE(waitForShownWindow(rig, "^Ключ$", false).empty()) << "the key's dialog did not close";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::vector<Transmission> heard = rig.press("F1");
    EXPECT_EQ(operatorText(heard), "WSEM") << describe(heard);
    const std::string call = stationText(heard);
    ASSERT_FALSE(call.empty()) << describe(heard);

    // The call keyed with the paddle: its sidetone, then (once the key has rested two word
    // spaces) the exchange the program keys, and the station's confirmation.
    rig.capture().poll();
    const std::size_t from = rig.capture().size();
    ASSERT_TRUE(keyWithXTest(rig.program().display(), paddleEvents(call, 20)));
    ASSERT_TRUE(rig.capture().waitHeard(from, 2000, 30000));
    heard = rig.capture().heard(from, rig.operatorHz);
    EXPECT_EQ(operatorText(heard), call + "5NN") << describe(heard);
    EXPECT_EQ(stationText(heard), "R 5NN") << describe(heard);

    // Enter: TU, the contact logged with the call keyed, the next station calls.
    heard = rig.press("Return");
    EXPECT_EQ(operatorText(heard), "TU") << describe(heard);
    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], call);
}

} // namespace
} // namespace e2e
