#pragma once
// The trainer as a test works it: the program on its own display, what it sounds, the keys
// pressed, and the log rows it shows.

#include "capture.h"
#include "session.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

class TrainerRig {
  public:
    // Starts build/dashwell, or the binary named (an installed one).
    explicit TrainerRig(ProgramOptions options = {}, const std::string& binary = {});

    Program& program() { return *program_; }
    Capture& capture() { return *capture_; }
    bool started() const { return started_; }

    // The operator's pitch as chosen in the tone selector (600 at start).
    double operatorHz = 600;

    // Presses keys (xdotool syntax) and returns what is heard after them, once quietMs of
    // silence have followed the last mark. Nothing heard within timeoutMs: empty.
    std::vector<Transmission> press(const std::string& keys, int quietMs = 650, int timeoutMs = 30000);
    // Types text into the focused field, then presses keys as above.
    std::vector<Transmission> typeAndPress(const std::string& text, const std::string& keys,
                                           int quietMs = 650);
    // Waits for quietMs of silence after everything heard so far.
    void settle(int quietMs = 650);

    // Picks the lowest pitch, 400 Hz, in the tone selector with the mouse and keys.
    void chooseTone400();
    // Finds the menu item of that object name from the keyboard, as the operator finds it by
    // looking: Alt, Right along the menu bar to the menu that holds it, Down through that menu
    // (Right into the sub-menu on its way), each step once the item it highlighted is seen. It
    // ends on the item highlighted (a setting box takes the typing then); chooseMenuItem presses
    // Return on it. False when the item was not reached.
    bool highlightMenuItem(const std::string& name);
    bool chooseMenuItem(const std::string& name);

    // The rows of the log list as the window shows them.
    std::vector<std::vector<std::string>> logRows();

    // The program's timing probe: "key" when a key event reaches the window, "voice" when the
    // mixer takes the first sample of a sound; times on the monotonic clock, in nanoseconds.
    struct ProbeEvent {
        std::string what;
        long long ns = 0;
    };
    std::vector<ProbeEvent> probeEvents();

  private:
    // The menu items highlighted so far, as the probe noted them: the item's name, then the
    // names of the items under it.
    std::vector<std::vector<std::string>> highlights();
    // Presses keys and returns the item highlighted after them (empty: none within 5 s).
    std::vector<std::string> stepInMenu(const std::string& keys);

    Xvfb x_;
    TempDir dir_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<Capture> capture_;
    std::string probe_;
    bool started_ = false;
};

// The Russian warm-up callbook's callsigns (the station records of Data/russia).
const std::vector<std::string>& russianCalls();

// Cut numbers back to digits: T is 0, N is 9.
std::string uncut(const std::string& s);

// The text without blanks (word gaps are timing, checked on their own).
std::string squeeze(const std::string& s);

// What the operator sent in a stretch of the stream, without blanks; the station's first text.
std::string operatorText(const std::vector<Transmission>& heard);
std::string stationText(const std::vector<Transmission>& heard);

// Waits until a window whose title matches `title` (an xdotool --name pattern) is shown (its
// window id) or gone (""), for up to ten seconds.
std::string waitForShownWindow(TrainerRig& rig, const std::string& title, bool shown);

} // namespace e2e
