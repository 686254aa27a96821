// Figures of the whole program, measured on build/dashwell as a user runs it (on a private
// Xvfb display, its sound captured by the SDL disk driver):
//   - start-up: from starting the process to its window shown (polled, 5 ms steps);
//   - idle load: CPU time of the idle program over 10 s, in % of one core;
//   - key-to-sound latency: from the key event reaching the window (F1; Enter with a filled
//     callsign field) to the mixer taking the first sample of the operator's sound;
//   - the dialogue's waits as heard in the capture: 100 ms before a station speaks, 200 ms
//     between the operator's call and exchange.
// Usage: e2e_figures [contacts]   (default 10)

#include "trainer_rig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace e2e;
using Clock = std::chrono::steady_clock;

namespace {

struct Stats {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double at(double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    }
    double worst(double target) {
        double w = 0;
        for (double x : v)
            w = std::max(w, std::abs(x - target));
        return w;
    }
};

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double gapMs(const Transmission& a, const Transmission& b) {
    return Capture::ms(static_cast<double>(b.start()) - static_cast<double>(a.end()));
}

// The latency of the last key pressed: to the first sound the mixer took after it.
bool lastLatency(TrainerRig& rig, Stats& into) {
    const auto events = rig.probeEvents();
    for (std::size_t i = events.size(); i-- > 0;) {
        if (events[i].what != "key") continue;
        for (std::size_t j = i + 1; j < events.size(); ++j)
            if (events[j].what == "voice") {
                into.add(static_cast<double>(events[j].ns - events[i].ns) / 1e6);
                return true;
            }
        return false;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const int contacts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    Stats startup;
    for (int i = 0; i < 5; ++i) {
        Xvfb x;
        const auto t0 = Clock::now();
        Program p(x);
        bool shown = false;
        while (!shown && Clock::now() - t0 < std::chrono::seconds(20)) {
            int st = 0;
            shown = !runTool({"xdotool", "search", "--onlyvisible", "--name", "Dashwell"}, x.display(), &st)
                         .empty() &&
                    st == 0;
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        startup.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::printf("start-up to a shown window: median %.0f ms, worst %.0f ms (5 runs, polled every 5 ms)\n",
                startup.at(0.5), startup.at(1.0));

    TrainerRig rig;
    if (!rig.started()) {
        std::fprintf(stderr, "the program did not start: %s\n", rig.program().stderrText().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double cpu0 = cpuSeconds(rig.program().pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double idle = (cpuSeconds(rig.program().pid()) - cpu0) / 10.0 * 100.0;
    std::printf("idle load: %.2f %% of one core (10 s, no sound playing)\n", idle);

    rig.chooseTone400();
    Stats latencyF1, latencyEnter, wait100, wait200;
    std::vector<Transmission> heard = rig.press("F1");
    lastLatency(rig, latencyF1);
    int worked = 0;
    for (int n = 0; n < contacts && heard.size() == 2 && heard[1].party == Party::Station; ++n) {
        const std::string call = heard[1].text;
        // "WSEM " (8 dots of 40 ms at its end) then 100 ms; " TU" (3 dots) then 100 ms.
        wait100.add(gapMs(heard[0], heard[1]) - (n == 0 ? 8 : 3) * 40.0);
        rig.program().type(call);
        heard = rig.press("Return");
        lastLatency(rig, latencyEnter);
        if (heard.size() != 2) break;
        // The keyed call, 200 ms, "5NN" in one operator transmission; 3 dots and 100 ms, "R 5NN".
        const Transmission& op = heard[0];
        for (std::size_t i = 1; i < op.marks.size(); ++i) {
            const double gap = Capture::ms(static_cast<double>(op.marks[i].start - op.marks[i - 1].end));
            if (gap > 160) wait200.add(gap);
        }
        wait100.add(gapMs(heard[0], heard[1]) - 3 * 40.0);
        heard = rig.press("Return");
        ++worked;
    }
    // General calls alone: F1 draws a new station each time, which calls 100 ms after "WSEM ".
    rig.settle();
    for (int n = 0; n < contacts; ++n) {
        heard = rig.press("F1");
        lastLatency(rig, latencyF1);
        if (heard.size() == 2)
            wait100.add(gapMs(heard[0], heard[1]) - 8 * 40.0);
    }
    std::printf("contacts worked: %d\n", worked);
    std::printf("key-to-sound latency, F1: median %.1f ms, worst %.1f ms (%zu keys)\n", latencyF1.at(0.5),
                latencyF1.at(1.0), latencyF1.v.size());
    std::printf("key-to-sound latency, Enter with the call typed: median %.1f ms, 90th %.1f ms, worst %.1f "
                "ms (%zu keys)\n",
                latencyEnter.at(0.5), latencyEnter.at(0.9), latencyEnter.at(1.0), latencyEnter.v.size());
    std::printf(
        "wait before a station speaks, as heard: median %.2f ms, worst error %.2f ms of 100 (%zu waits)\n",
        wait100.at(0.5), wait100.worst(100), wait100.v.size());
    std::printf("pause between call and exchange, as heard: median %.2f ms, worst error %.2f ms of 200 (%zu "
                "pauses)\n",
                wait200.at(0.5), wait200.worst(200), wait200.v.size());
    return worked == contacts ? 0 : 1;
}
