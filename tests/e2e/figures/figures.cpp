// Figures of the whole program, measured on build/dashwell as a user runs it (on a private
// Xvfb display, its sound captured by the SDL disk driver):
//   - start-up: from starting the process to its window shown (polled, 5 ms steps);
//   - idle load: CPU time of the idle program over 10 s, in % of one core;
//   - key-to-sound latency: from the X key event (sent here with XTest, stamped just before it
//     goes to the server; F1, and Enter with a filled callsign field) to the time the first
//     sample of the operator's sound is in the stream (the buffer holding it handed to the
//     driver, plus the sample's place in that buffer, from the program's probe);
//   - the dialogue's waits as heard in the capture: 100 ms before a station speaks, 200 ms
//     between the operator's call and exchange.
// Usage: e2e_figures [contacts]   (default 10)
//        e2e_figures --pulse SERVER SINK SERVER_PID [keys]: the same program on a PulseAudio server (a null
//        sink, see bench/pulse_figures.sh): key-to-sound latency to the first sample recorded from the sink's
//        monitor, and the idle load of the program and of the sound server (from start-up, IDLE_SECONDS,
//        60 by default, and after a sound). With PERF_STAT set, `perf stat` counts the program and the
//        server over the same first idle seconds as well (its software counters: task clock, context
//        switches, page faults), each printed apart.

#include "trainer_rig.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/wait.h>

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
    std::size_t beyond(double target, double by) const {
        return static_cast<std::size_t>(
            std::count_if(v.begin(), v.end(), [&](double x) { return std::abs(x - target) > by; }));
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

// Keeps a wait as heard, and names it when it is off its length by more than 0.5 ms (beyond
// the 0.25 ms the marks' edges add).
void note(Stats& into, double heardMs, double lengthMs, const char* which) {
    into.add(heardMs);
    if (std::abs(heardMs - lengthMs - 0.25) > 0.5)
        std::printf("  off: %s, %.2f ms for %.0f\n", which, heardMs, lengthMs);
}

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Real key events through the X server's XTest extension, as xdotool sends them, but stamped
// here the moment before they are sent.
class XTestKeys {
  public:
    explicit XTestKeys(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {}
    ~XTestKeys() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    // Presses and releases the key; gives the time it was sent (monotonic clock, ns).
    long long press(const char* keysym) {
        const KeyCode code = XKeysymToKeycode(dpy_, XStringToKeysym(keysym));
        const long long sent = nowNs();
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        XFlush(dpy_);
        return sent;
    }
    bool ok() const { return dpy_ != nullptr; }

  private:
    Display* dpy_;
};

// Presses a key with XTest and returns what is heard after it, as TrainerRig::press does.
std::vector<Transmission> pressStamped(TrainerRig& rig, XTestKeys& keys, const char* keysym,
                                       long long& sent) {
    rig.capture().poll();
    const std::size_t from = rig.capture().size();
    sent = keys.press(keysym);
    if (!rig.capture().waitHeard(from, 650, 30000)) return {};
    return rig.capture().heard(from, rig.operatorHz);
}

// The latency of a key sent at `sent`: to the first sample in the stream of the first sound
// after it.
bool latencyAfter(TrainerRig& rig, long long sent, Stats& into) {
    for (const auto& e : rig.probeEvents())
        if (e.what == "voice" && e.ns > sent) {
            into.add(static_cast<double>(e.ns - sent) / 1e6);
            return true;
        }
    return false;
}

// What leaves a PulseAudio sink, recorded from its monitor with parec into a file that a
// Capture reads, with the time each piece arrived here.
class MonitorRecorder {
  public:
    MonitorRecorder(const std::string& server, const std::string& sink, const std::string& file)
        : out_(std::fopen(file.c_str(), "wb")) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            setenv("PULSE_SERVER", server.c_str(), 1);
            execlp("parec", "parec", "-d", (sink + ".monitor").c_str(), "--raw", "--format=s16le",
                   "--rate=8000", "--channels=1", "--latency-msec=1", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        in_ = fds[0];
        reader_ = std::thread([this] { read(); });
    }
    ~MonitorRecorder() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
        if (in_ >= 0) close(in_);
        if (out_) std::fclose(out_);
    }
    // When the piece holding sample `index` arrived (ns), or 0 if it has not.
    long long arrivalOf(std::size_t index) {
        std::lock_guard lock(mtx_);
        for (const auto& [end, when] : pieces_)
            if (end > index) return when;
        return 0;
    }

  private:
    void read() {
        char buffer[4096];
        std::size_t bytes = 0;
        for (;;) {
            const ssize_t n = ::read(in_, buffer, sizeof buffer);
            if (n <= 0) return;
            const long long when = nowNs();
            std::fwrite(buffer, 1, static_cast<std::size_t>(n), out_);
            std::fflush(out_);
            bytes += static_cast<std::size_t>(n);
            std::lock_guard lock(mtx_);
            pieces_.emplace_back(bytes / 2, when);
        }
    }
    std::FILE* out_;
    pid_t pid_ = -1;
    int in_ = -1;
    std::thread reader_;
    std::mutex mtx_;
    std::vector<std::pair<std::size_t, long long>> pieces_;
};

// Silences inside a tone: runs of two or more zero samples between loud ones, shorter than any
// gap the keying makes (a tone passes zero in a single sample at most). A stream that ran dry
// in the server leaves them.
std::size_t dropouts(const std::vector<std::int16_t>& s) {
    std::size_t count = 0;
    for (std::size_t i = 1; i < s.size();) {
        if (s[i] != 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && s[j] == 0)
            ++j;
        if (j < s.size() && j - i >= 2 && j - i < 100 && std::abs(s[i - 1]) > 2000 && std::abs(s[j]) > 2000)
            ++count;
        i = j;
    }
    return count;
}

// The program on a PulseAudio server: latency out of the sink, and the idle load.
int pulseFigures(const std::string& server, const std::string& sink, pid_t serverPid, int keyCount) {
    Xvfb x;
    TempDir dir;
    ProgramOptions options;
    options.captureAudio = false;
    options.env["SDL_AUDIODRIVER"] = "pulseaudio";
    options.env["PULSE_SERVER"] = server;
    options.env["DASHWELL_PROBE"] = dir.file("probe.txt");
    Program program(x, options);
    if (!program.waitForWindow()) {
        std::fprintf(stderr, "the program did not start: %s\n", program.stderrText().c_str());
        return 1;
    }
    // Idle from start-up, nothing sounded yet and nothing recording from the server.
    const int idleStart = std::getenv("IDLE_SECONDS") ? std::atoi(std::getenv("IDLE_SECONDS")) : 60;
    std::thread perfStat;
    if (std::getenv("PERF_STAT")) {
        // Both counted at once, over the same seconds as the /proc figures below.
        std::ostringstream command;
        for (const pid_t pid : {program.pid(), serverPid})
            command << "perf stat -e task-clock,context-switches,cpu-migrations,page-faults -p " << pid
                    << " -o " << dir.file("perf-" + std::to_string(pid) + ".txt") << " -- sleep " << idleStart
                    << " & ";
        command << "wait";
        perfStat = std::thread([c = command.str()] { (void)std::system(c.c_str()); });
    }
    double p0 = cpuSeconds(program.pid()), s0 = cpuSeconds(serverPid);
    std::this_thread::sleep_for(std::chrono::seconds(idleStart));
    double p1 = cpuSeconds(program.pid()), s1 = cpuSeconds(serverPid);
    if (perfStat.joinable()) {
        perfStat.join();
        for (const auto& [who, pid] :
             {std::pair{"program", program.pid()}, std::pair{"sound server", serverPid}}) {
            std::ifstream in(dir.file("perf-" + std::to_string(pid) + ".txt"));
            std::printf("perf stat, %s, first %d s after start-up:\n", who, idleStart);
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line[0] != '#') std::printf("  %s\n", line.c_str());
        }
    }
    std::printf(
        "idle, first %d s after start-up: program %.2f %%, sound server %.2f %%, together %.2f %% of one "
        "core (goal < 0.3 %%)\n",
        idleStart, (p1 - p0) / idleStart * 100, (s1 - s0) / idleStart * 100,
        (p1 - p0 + s1 - s0) / idleStart * 100);
    auto monitor = std::make_unique<MonitorRecorder>(server, sink, dir.file("monitor1.raw"));
    auto capture = std::make_unique<Capture>(dir.file("monitor1.raw"));
    // The monitor's own stream starts first: the server fills a new stream's buffer first.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    XTestKeys keys(x.display());
    Stats out, inStream;
    const auto firstAfter = [&](std::size_t from) {
        capture->poll();
        const auto& s = capture->samples();
        while (from < s.size() && s[from] == 0)
            ++from;
        return from;
    };
    int pressed = 0;
    const auto pressF1 = [&](Stats& into) {
        ++pressed;
        capture->poll();
        const std::size_t from = capture->size();
        const long long sent = keys.press("F1");
        if (!capture->waitHeard(from, 650, 30000)) return;
        const std::size_t first = firstAfter(from);
        if (const long long arrived = monitor->arrivalOf(first)) {
            const double ms = static_cast<double>(arrived - sent) / 1e6;
            into.add(ms);
            if (ms > 40) std::printf("  key %d: %.1f ms\n", pressed, ms);
        }
        std::ifstream probe(dir.file("probe.txt"));
        for (std::string what; probe >> what;) {
            long long ns = 0;
            if (what == "voice" && probe >> ns && ns > sent) {
                inStream.add(static_cast<double>(ns - sent) / 1e6);
                break;
            }
            probe.ignore(1 << 20, '\n');
        }
    };
    Stats first;
    pressF1(first); // the device opens for it
    std::printf("first key after start-up, out of the sink: %.1f ms\n", first.at(0.5));
    for (int n = 0; n < keyCount; ++n)
        pressF1(out);
    std::printf("PulseAudio null sink: key-to-sound latency, F1, to the first sample recorded from the "
                "monitor: median %.1f ms, 99th %.1f ms, worst %.1f ms (%zu keys; goal: median <= 10 ms)\n",
                out.at(0.5), out.at(0.99), out.at(1.0), out.v.size());
    std::printf("  the same keys to the first sample in the stream (probe): median %.1f ms, worst %.1f ms\n",
                inStream.at(0.5), inStream.at(1.0));
    std::printf("  dropouts in what left the sink (two or more silent samples inside a tone): %zu\n",
                dropouts(capture->samples()));

    // Idle after a sound, with nothing recording from the server: from when the last call has
    // ended (5 s after its key) for 10 s.
    capture.reset();
    monitor.reset();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    p0 = cpuSeconds(program.pid());
    s0 = cpuSeconds(serverPid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    p1 = cpuSeconds(program.pid());
    s1 = cpuSeconds(serverPid);
    std::printf(
        "idle, the 10 s after the last call: program %.2f %%, sound server %.2f %%, together %.2f %% of one "
        "core\n",
        (p1 - p0) * 10, (s1 - s0) * 10, (p1 - p0 + s1 - s0) * 10);

    monitor = std::make_unique<MonitorRecorder>(server, sink, dir.file("monitor2.raw"));
    capture = std::make_unique<Capture>(dir.file("monitor2.raw"));
    Stats resumed;
    inStream.v.clear();
    for (int n = 0; n < 5; ++n) {
        std::this_thread::sleep_for(std::chrono::seconds(12)); // the device has closed again
        pressF1(resumed);
    }
    std::printf("first sound after the device was closed, to the monitor: median %.1f ms, worst %.1f ms (%zu "
                "keys); in the stream: median %.1f ms\n",
                resumed.at(0.5), resumed.at(1.0), resumed.v.size(), inStream.at(0.5));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 4 && std::string(argv[1]) == "--pulse")
        return pulseFigures(argv[2], argv[3], static_cast<pid_t>(std::atoi(argv[4])),
                            argc > 5 ? std::max(1, std::atoi(argv[5])) : 30);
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
    XTestKeys keys(rig.program().display());
    Stats latencyF1, latencyEnter, wait100, wait200;
    long long sent = 0;
    std::vector<Transmission> heard = pressStamped(rig, keys, "F1", sent);
    latencyAfter(rig, sent, latencyF1);
    int worked = 0;
    for (int n = 0; n < contacts && heard.size() == 2 && heard[1].party == Party::Station; ++n) {
        const std::string call = heard[1].text;
        // "WSEM " (8 dots of 40 ms at its end) then 100 ms; " TU" (3 dots) then 100 ms.
        note(wait100, gapMs(heard[0], heard[1]) - (n == 0 ? 8 : 3) * 40.0, 100, "station's call");
        rig.program().type(call);
        heard = pressStamped(rig, keys, "Return", sent);
        latencyAfter(rig, sent, latencyEnter);
        if (heard.size() != 2) break;
        // The keyed call, 200 ms, "5NN" in one operator transmission; 3 dots and 100 ms, "R 5NN".
        const Transmission& op = heard[0];
        for (std::size_t i = 1; i < op.marks.size(); ++i) {
            const double gap = Capture::ms(static_cast<double>(op.marks[i].start - op.marks[i - 1].end));
            if (gap > 160) note(wait200, gap, 200, "call to exchange");
        }
        note(wait100, gapMs(heard[0], heard[1]) - 3 * 40.0, 100, "station's exchange");
        heard = rig.press("Return");
        ++worked;
    }
    // General calls alone: F1 draws a new station each time, which calls 100 ms after "WSEM ".
    rig.settle();
    for (int n = 0; n < contacts; ++n) {
        heard = pressStamped(rig, keys, "F1", sent);
        latencyAfter(rig, sent, latencyF1);
        if (heard.size() == 2)
            note(wait100, gapMs(heard[0], heard[1]) - 8 * 40.0, 100, "call after F1 alone");
    }
    std::printf("contacts worked: %d\n", worked);
    std::printf("key-to-sound latency, F1: median %.1f ms, 99th %.1f ms, worst %.1f ms (%zu keys)\n",
                latencyF1.at(0.5), latencyF1.at(0.99), latencyF1.at(1.0), latencyF1.v.size());
    std::printf("key-to-sound latency, Enter with the call typed: median %.1f ms, 90th %.1f ms, worst %.1f "
                "ms (%zu keys)\n",
                latencyEnter.at(0.5), latencyEnter.at(0.9), latencyEnter.at(1.0), latencyEnter.v.size());
    std::printf(
        "wait before a station speaks, as heard: median %.2f ms, worst error %.2f ms of 100 (%zu waits)\n",
        wait100.at(0.5), wait100.worst(100), wait100.v.size());
    // The capture's marks begin and end where the keyed edge passes a small threshold, a sample
    // or two inside the sound: each gap reads about 0.25 ms long for that alone.
    std::printf("waits heard more than 0.5 ms (+0.25 ms of edge) off their length: %zu of %zu\n",
                wait100.beyond(100.25, 0.5) + wait200.beyond(200.25, 0.5),
                wait100.v.size() + wait200.v.size());
    std::printf("pause between call and exchange, as heard: median %.2f ms, worst error %.2f ms of 200 (%zu "
                "pauses)\n",
                wait200.at(0.5), wait200.worst(200), wait200.v.size());
    return worked == contacts ? 0 : 1;
}
