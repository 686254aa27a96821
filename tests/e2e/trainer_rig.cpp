/*
 * Plays the part of the user at the running program: it sends keys and clicks through Program, and
 * learns what happened from the captured audio and from a probe file the program writes. The press
 * methods note the capture's length, send the keys and return what was heard after that point. The
 * menu methods press one key at a time and follow the highlights in the probe file, which the log
 * and event readers also parse afresh on each call. The free functions reduce what was heard to
 * text that tests can compare.
 */
#include "trainer_rig.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace e2e {

// The probe path is set after the caller's options are taken, so it wins over a value given there.
// A window that never comes does not throw; it only leaves started_ false, which a test has to
// check first.
TrainerRig::TrainerRig(ProgramOptions options, const std::string& binary) {
    probe_ = dir_.file("probe.txt");
    options.env["DASHWELL_PROBE"] = probe_;
    program_ = std::make_unique<Program>(x_, options, binary);
    capture_ = std::make_unique<Capture>(program_->capturePath());
    started_ = program_->waitForWindow();
    // The window is up; give the program its first audio buffers before any key.
    capture_->waitSize(Capture::rate / 10, 10000);
}

std::vector<Transmission> TrainerRig::press(const std::string& keys, int quietMs, int timeoutMs) {
    capture_->poll();
    // Marks the end of the audio so far, after a poll has brought the size up to date, so that
    // earlier sound is not counted as an answer to these keys. An empty result can also mean that
    // the wait timed out.
    const std::size_t from = capture_->size();
    program_->key(keys);
    if (!capture_->waitHeard(from, quietMs, timeoutMs)) return {};
    return capture_->heard(from, operatorHz);
}

std::vector<Transmission> TrainerRig::typeAndPress(const std::string& text, const std::string& keys,
                                                   int quietMs) {
    // Typing comes before press takes its mark, so the result starts at the keys and not at the
    // text.
    program_->type(text);
    return press(keys, quietMs);
}

void TrainerRig::settle(int quietMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The quiet stretch in samples: 500 ms is half of Capture::rate. The capture must be at least
    // this long and have no mark in its last part; after 30 seconds the method returns without
    // telling that it gave up.
    const std::size_t quiet = static_cast<std::size_t>(quietMs) * Capture::rate / 1000;
    while (std::chrono::steady_clock::now() < end) {
        capture_->poll();
        const std::vector<Mark> m = capture_->marks(capture_->size() > quiet ? capture_->size() - quiet : 0);
        if (m.empty() && capture_->size() >= quiet) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TrainerRig::chooseTone400() {
    // The tone selector sits at (99, 288), 65 x 33, in the window's layout units. A click opens
    // its list; Home and Enter take the first entry, "400".
    program_->clickUnits(99 + 32, 288 + 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program_->key("Home Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Later calls of press hand this pitch to heard(), so it has to change together with the
    // program's tone.
    operatorHz = 400;
}

// Each "menu" line gives the highlighted item first and then the items of the menu it opens:
// "menu", "File", "Open", "Save", parted by tabs, becomes {"File", "Open", "Save"}.
std::vector<std::vector<std::string>> TrainerRig::highlights() {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(probe_);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("menu\t", 0) != 0) continue;
        std::vector<std::string> names;
        std::istringstream namesIn(line.substr(5));
        for (std::string name; std::getline(namesIn, name, '\t');)
            names.push_back(name);
        out.push_back(names);
    }
    return out;
}

std::vector<std::string> TrainerRig::stepInMenu(const std::string& keys) {
    // Counted before the key is sent, so a new line is noticed even when it repeats the last
    // highlight. With no new line in five seconds the result is empty, which callers take as a
    // failed step.
    const std::size_t before = highlights().size();
    program_->key(keys);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (highlights().size() > before) {
            // A key may highlight more than once (a menu that opens, then its first item).
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return highlights().back();
        }
    }
    return {};
}

bool TrainerRig::highlightMenuItem(const std::string& name) {
    const auto holds = [&name](const std::vector<std::string>& h) {
        // Skips the first entry, the highlighted item itself, and looks only among the items below
        // it. An empty list has no first entry to skip.
        return std::find(h.begin() + (h.empty() ? 0 : 1), h.end(), name) != h.end();
    };
    // The menu bar: from the first menu along to the one that holds the item.
    std::vector<std::string> h = stepInMenu("alt");
    // The bound ends the search when no menu holds the name, as Right could otherwise go round the
    // menu bar without end.
    for (int i = 0; i < 12 && !h.empty() && !holds(h); ++i)
        h = stepInMenu("Right");
    if (h.empty() || !holds(h)) return false;
    // The menu open, its first item highlighted; down to the item, or into the sub-menu on the way.
    h = stepInMenu("Down");
    for (int i = 0; i < 60 && !h.empty(); ++i) {
        if (h.front() == name) return true;
        // For "Save" in {"File", "Open", "Save"}, the first Down gives {"Open"}, the next gives
        // {"Save"}, and the front matches. An item whose own list holds the name is entered with
        // Right instead.
        h = stepInMenu(holds(h) ? "Right" : "Down");
    }
    return false;
}

// When the item is not found, Return is not sent and the menu stays where the search stopped. The
// pause gives the chosen command time to act.
bool TrainerRig::chooseMenuItem(const std::string& name) {
    if (!highlightMenuItem(name)) return false;
    program_->key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return true;
}

// Rows of earlier runs stay in the list, so a new run's rows come after them. An empty cell at the
// end of a line is not returned, so a row can be shorter than expected.
std::vector<std::vector<std::string>> TrainerRig::logRows() {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(probe_);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("row\t", 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line.substr(4));
        for (std::string cell; std::getline(cellsIn, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Keeps only "key" and "voice" lines whose second word is a number. Events with equal times stay
// in file order.
std::vector<TrainerRig::ProbeEvent> TrainerRig::probeEvents() {
    std::vector<ProbeEvent> events;
    std::ifstream in(probe_);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        ProbeEvent e;
        if ((words >> e.what >> e.ns) && (e.what == "key" || e.what == "voice")) events.push_back(e);
    }
    // A sound's line is written when it has ended; put every event at its own time.
    std::stable_sort(events.begin(), events.end(),
                     [](const ProbeEvent& a, const ProbeEvent& b) { return a.ns < b.ns; });
    return events;
}

const std::vector<std::string>& russianCalls() {
    static const std::vector<std::string> calls = [] {
        std::vector<std::string> out;
        std::ifstream in(repoTop() + "/Data/russia");
        for (std::string line; std::getline(in, line);) {
            const auto cut = line.find_first_of(" \t\r");
            // Keeps the text before the first blank or carriage return; without one, cut is npos
            // and the whole line is taken.
            out.push_back(line.substr(0, cut));
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return calls;
}

// Turns cut numbers back into digits: "5NN" becomes "599" and "TT1" becomes "001". Every T and N
// is replaced, so it suits numbers and not words or call signs.
std::string uncut(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = c == 'T' ? '0' : c == 'N' ? '9' : c;
    return out;
}

std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Joins all the operator's transmissions without spaces, whereas stationText returns only the
// first one of a station, spaces kept.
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

std::string waitForShownWindow(TrainerRig& rig, const std::string& title, bool shown) {
    std::string id;
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        id = runTool({"xdotool", "search", "--onlyvisible", "--name", title}, rig.program().display(),
                     &status);
        if (const auto line = id.find('\n'); line != std::string::npos) id = id.substr(0, line);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
            id.pop_back();
        if (status != 0) id.clear();
        // True when the window's state is the one asked for. If that never happens in 100 tries,
        // the last id is returned, so a result that is not empty means a window is shown,
        // whichever state was awaited.
        if (id.empty() != shown) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return id;
}

} // namespace e2e
