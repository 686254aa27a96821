// The real program with broken data, no sound device, and closed in the middle of a contact:
// it keeps working, shows what it should, and ends promptly with the right status.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A working folder that looks like the top of the repository: Data/ and User.txt linked in,
// so that one file at a time can be replaced by a broken one.
void linkData(const TempDir& dir) {
    fs::create_directories(dir.file("Data"));
    for (const fs::directory_entry& e : fs::directory_iterator(repoTop() + "/Data"))
        fs::create_symlink(e.path(), fs::path(dir.file("Data")) / e.path().filename());
    fs::create_symlink(repoTop() + "/User.txt", dir.file("User.txt"));
}

void replaceWith(const std::string& path, const std::string& bytes) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A WAV file of a 300 Hz tone at amplitude 20000, in any rate and channel count.
std::string toneWav(std::uint32_t rate, std::uint16_t channels, double seconds) {
    std::string data;
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(20000 * std::sin(2 * M_PI * 300 * i / rate));
        for (int c = 0; c < channels; ++c)
            data += le(static_cast<std::uint16_t>(v), 2);
    }
    const std::uint32_t block = 2u * channels;
    return "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(16, 2) + "data" +
           le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

std::string rubbish(std::size_t n) {
    std::string out;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        out += static_cast<char>((x >> 16) & 0xFF);
    }
    return out;
}

// The window closed by its close button; how long the program took to end, and its status.
struct Exit {
    bool ended = false;
    int status = -1;
    double ms = 0;
};

Exit closeAndWait(Program& p) {
    const auto t0 = Clock::now();
    p.closeWindow();
    Exit e;
    e.ended = p.waitExit(10000, &e.status);
    e.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return e;
}

// The program must end within 200 ms of the close. The bound checked is 500 ms: the close
// request travels through the X server and Qt's event loop, and the CI machine (two cores,
// other tests beside, the sanitizer build at a third of the speed) adds delays of its own that
// have nothing to do with how the trainer stops. The figure itself is measured by make bench.
constexpr double exitBoundMs = 500;

// A file of `head`, then a hole (read as NUL bytes) up to `size` bytes, then `tail`: a line of
// hundreds of megabytes that costs nothing to make and no disk.
void sparseFile(const std::string& path, const std::string& head, off_t size, const std::string& tail) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << head;
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

constexpr off_t threeHundredMegabytes = 300 * 1024 * 1024;

struct CallbookCase {
    const char* what;
    std::function<void(const TempDir&)> breakIt;
    bool message;         // "Файл не найден!!!", then the program ends with status 1
    std::string station;  // what the first CQ brings: "" nobody, "*" some sound, else the call
    bool contact = false; // the station's call is then worked and logged
};

// Each case: the start-up callbook broken so, then the message and the end, or the first CQ,
// the station it brings, a contact where the case has one, a repeat request and the close.
void runCallbookCases(const std::vector<CallbookCase>& cases) {
    for (const CallbookCase& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb x;
        TempDir dir;
        linkData(dir);
        c.breakIt(dir);
        if (c.message) {
            Program p(x, {dir.path(), {}, true});
            EXPECT_EQ(p.waitForAnyWindow(), "Файл не найден!!!");
            p.key("Return");
            int status = -1;
            ASSERT_TRUE(p.waitExit(10000, &status)) << "the program must end after the message";
            EXPECT_EQ(status, 1);
            continue;
        }
        TrainerRig rig({dir.path(), {}, true});
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();
        rig.chooseTone400();
        const std::vector<Transmission> heard = rig.press("F1", 1500, 60000);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].party, Party::Operator);
        EXPECT_EQ(squeeze(heard[0].text), "WSEM");
        if (c.station.empty())
            EXPECT_EQ(heard.size(), 1u) << "nobody answers from an empty callbook: " << describe(heard);
        else if (c.station != "*") {
            ASSERT_EQ(heard.size(), 2u) << describe(heard);
            EXPECT_EQ(heard[1].text, c.station);
        }
        if (c.contact) {
            const std::vector<Transmission> reply = rig.typeAndPress(c.station, "Return");
            ASSERT_EQ(reply.size(), 2u) << describe(reply);
            EXPECT_EQ(squeeze(reply[0].text), c.station + "5NN");
            EXPECT_EQ(reply[1].text, "R 5NN");
            const std::vector<Transmission> closing = rig.press("Return");
            ASSERT_EQ(closing.size(), 2u) << describe(closing);
            EXPECT_EQ(squeeze(closing[0].text), "TU");
            EXPECT_EQ(closing[1].text, c.station); // the next station, the only one there is
            const std::vector<std::vector<std::string>> rows = rig.logRows();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].at(2), c.station);
        }
        // Still working: a repeat request and the close.
        rig.press("F10", 600, 5000);
        const Exit e = closeAndWait(rig.program());
        ASSERT_TRUE(e.ended);
        EXPECT_EQ(e.status, 0);
    }
}

} // namespace

TEST(BrokenStartupCallbook, ProgramKeepsWorkingOrEndsWithItsMessage) {
    const std::string tenMegabytes(10 * 1024 * 1024, 'X');
    const std::vector<CallbookCase> cases = {
        {"missing", [](const TempDir& d) { fs::remove(d.file("Data/russia")); }, true, ""},
        {"a folder in its place",
         [](const TempDir& d) {
             fs::remove(d.file("Data/russia"));
             fs::create_directory(d.file("Data/russia"));
         },
         true, ""},
        {"empty", [](const TempDir& d) { replaceWith(d.file("Data/russia"), ""); }, false, ""},
        {"binary rubbish", [](const TempDir& d) { replaceWith(d.file("Data/russia"), rubbish(20000)); },
         false, "*"},
        {"not UTF-8", [](const TempDir& d) { replaceWith(d.file("Data/russia"), "UA3\xff\xfeQ\n"); }, false,
         "UA3Q"},
        {"a single line of 10 MB",
         [&](const TempDir& d) { replaceWith(d.file("Data/russia"), "RA1A " + tenMegabytes); }, false, "RA1A",
         true},
        {"gives an error when read",
         [](const TempDir& d) {
             fs::remove(d.file("Data/russia"));
             fs::create_symlink("/proc/self/mem", d.file("Data/russia"));
         },
         false, ""},
    };
    runCallbookCases(cases);
}

// Lines and records far longer than any callbook holds: only the record's first 64 characters
// are kept, so the hidden hint and the sounds stay small.
TEST(BrokenStartupCallbook, OversizedLinesAndRecordsAreCutAndTheContactGoesOn) {
    const std::vector<CallbookCase> cases = {
        {"a line of 300 MB after the record",
         [](const TempDir& d) { sparseFile(d.file("Data/russia"), "RA1A\t", threeHundredMegabytes, "\n"); },
         false, "RA1A", true},
        // The NUL characters of the hole have no Morse: the station sends the four letters.
        {"a record of 300 MB",
         [](const TempDir& d) { sparseFile(d.file("Data/russia"), "RA1A", threeHundredMegabytes, ""); },
         false, "RA1A"},
        {"a record of 1 MB of Morse letters",
         [](const TempDir& d) { replaceWith(d.file("Data/russia"), std::string(1 << 20, 'E') + "\n"); },
         false, std::string(64, 'E')},
    };
    runCallbookCases(cases);
}

// Mode 000 keeps a file from an ordinary user; root (as on the CI machine) reads it anyway, so
// there the case has nothing to show. The read error above covers an unreadable file for both.
TEST(BrokenStartupCallbook, WithoutReadPermissionTheTrainerStartsWithNoStations) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which may read a file of mode 000";
    Xvfb x;
    TempDir dir;
    linkData(dir);
    replaceWith(dir.file("Data/russia"), "RA1A\n");
    fs::permissions(dir.file("Data/russia"), fs::perms::none);
    TrainerRig rig({dir.path(), {}, true});
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    const std::vector<Transmission> heard = rig.press("F1", 1500);
    ASSERT_EQ(heard.size(), 1u) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text), "WSEM");
}

struct NoiseCase {
    const char* what;
    std::function<void(const std::string&)> put; // puts Data/low.wav in place (or nothing there)
    bool plays;                                  // the 300 Hz tone is heard, converted to the output's format
};

std::function<void(const std::string&)> bytes(std::string content) {
    return [content](const std::string& path) { replaceWith(path, content); };
}

// 64 KB of samples whose header claims one sample a second: eight hours of sound at 8000 Hz.
std::string oneHertzWav() {
    const std::string data(65536, '\x10');
    return "RIFF" + le(36 + 65536, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(1, 4) + le(2, 4) +
           le(2, 2) + le(16, 2) + "data" + le(65536, 4) + data;
}

TEST(BrokenNoiseFile, SilenceOrTheNoiseConvertedAndTheContactGoesOn) {
    const std::string good = toneWav(8000, 1, 2.0);
    const std::vector<NoiseCase> cases = {
        {"missing", [](const std::string&) {}, false},
        {"empty", bytes(""), false},
        {"truncated", bytes(good.substr(0, 30)), false},
        {"not a WAV", bytes(rubbish(4000)), false},
        // Opened the ordinary way, a FIFO waits for a writer for ever (and the window with it).
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false},
        {"64 KB claiming 1 Hz", bytes(oneHertzWav()), false},
        {"another rate", bytes(toneWav(22050, 1, 2.0)), true},
        {"two channels", bytes(toneWav(8000, 2, 2.0)), true},
    };
    for (const NoiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb x;
        TempDir dir;
        linkData(dir);
        fs::remove(dir.file("Data/low.wav"));
        c.put(dir.file("Data/low.wav"));
        TrainerRig rig({dir.path(), {}, true});
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();

        // "ВЧ", the second entry of the noise selector at (98, 244), plays Data/low.wav at once.
        rig.capture().poll();
        const std::size_t before = rig.capture().size();
        rig.program().clickUnits(98 + 46, 244 + 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        rig.program().key("Down Return");
        ASSERT_TRUE(rig.capture().waitSize(before + Capture::rate, 10000));
        rig.chooseTone400(); // the operator apart from any station
        const std::size_t end = rig.capture().size();
        const std::size_t from = end - Capture::rate / 2;
        if (c.plays) {
            EXPECT_NEAR(rig.capture().pitch(from, end), 300, 3);
            EXPECT_GT(rig.capture().peak(from, end), 5000) << "mixed at half its level";
        } else {
            EXPECT_EQ(rig.capture().peak(before, end), 0) << "a noise file that cannot be read is silence";
            // The contact goes on: the operator's CQ sounds (the noise is off while sending).
            const std::vector<Transmission> heard = rig.press("F1");
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(squeeze(heard[0].text), "WSEM");
        }
        const Exit e = closeAndWait(rig.program());
        ASSERT_TRUE(e.ended);
        EXPECT_EQ(e.status, 0);
    }
}

TEST(NoSoundDevice, FallsBackToSilentOutputWithOneLineAndWorks) {
    Xvfb x;
    // A driver that cannot open on any machine.
    Program p(x, {"", {{"SDL_AUDIODRIVER", "no-such-driver"}, {"SDL_DISKAUDIOFILE", ""}}, false});
    ASSERT_TRUE(p.waitForWindow()) << p.stderrText();
    p.key("F1");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_TRUE(p.running());
    const Exit e = closeAndWait(p);
    ASSERT_TRUE(e.ended);
    EXPECT_EQ(e.status, 0);
    // One line of the program's own (a sanitizer build adds its report after it).
    std::istringstream err(p.stderrText());
    int own = 0;
    for (std::string line; std::getline(err, line);)
        own += line.rfind("dashwell:", 0) == 0;
    EXPECT_EQ(own, 1) << p.stderrText();
    EXPECT_NE(p.stderrText().find("dashwell: no sound output"), std::string::npos) << p.stderrText();
#if !defined(__SANITIZE_ADDRESS__)
    const std::string all = p.stderrText();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << "nothing else on standard error: " << all;
#endif
}

// A sound device that stops taking samples (a sound server that hangs, a full pipe): here the
// disk driver writes into a FIFO whose reader takes nothing, so SDL's audio thread sits in its
// write for good. Closing the window still ends the program, after the close of the device has
// been given its two seconds.
TEST(StalledSoundDevice, TheProgramEndsWithinSecondsOfTheClose) {
    Xvfb x;
    TempDir dir;
    const std::string device = dir.file("device");
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    // The reader is there (the driver's open would wait for one) but never reads; its pipe
    // holds one page, so the driver's writes soon stop.
    const int reader = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fcntl(reader, F_SETPIPE_SZ, 4096);
    Program p(x, {"", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", device}}, false});
    ASSERT_TRUE(p.waitForWindow()) << p.stderrText();
    const int capacity = fcntl(reader, F_GETPIPE_SZ);
    int held = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && (ioctl(reader, FIONREAD, &held) != 0 || held < capacity))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(held, capacity) << "the device's pipe is full";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the driver now waits in its write
    EXPECT_TRUE(p.running());

    const Exit e = closeAndWait(p);
    close(reader);
    ASSERT_TRUE(e.ended) << "the close must not wait for the device for ever";
    EXPECT_EQ(e.status, 0);
    EXPECT_LT(e.ms, 2000 + 3000) << "two seconds for the device, the rest for the close itself";
    EXPECT_NE(p.stderrText().find("dashwell: the sound device does not respond"), std::string::npos)
        << p.stderrText();
}

TEST(CloseMidContact, WhileTheStationSendsAndWhileTheCallIsKeyed) {
    for (const bool keying : {false, true}) {
        SCOPED_TRACE(keying ? "while the operator's call is keyed" : "while the station sends");
        TrainerRig rig;
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();
        rig.chooseTone400();
        Capture& cap = rig.capture();
        cap.poll();
        const std::size_t from = cap.size();
        rig.program().key("F1");
        // Wait for the station's first mark.
        const auto end = Clock::now() + std::chrono::seconds(20);
        std::vector<Transmission> heard;
        while (Clock::now() < end) {
            cap.poll();
            heard = cap.heard(from, rig.operatorHz);
            if (heard.size() >= 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(heard.size(), 2u) << describe(heard);
        if (keying) {
            ASSERT_TRUE(cap.waitHeard(from, 650, 20000));
            const std::string call = cap.heard(from, rig.operatorHz).back().text;
            cap.poll();
            const std::size_t sent = cap.size();
            rig.program().type(call);
            rig.program().key("Return");
            while (Clock::now() < end && cap.marks(sent).empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                cap.poll();
            }
            ASSERT_FALSE(cap.marks(sent).empty()) << "the keyed call is heard";
        }
        const Exit e = closeAndWait(rig.program());
        ASSERT_TRUE(e.ended);
        EXPECT_EQ(e.status, 0);
        EXPECT_LT(e.ms, exitBoundMs);
        RecordProperty(keying ? "exit_ms_keying" : "exit_ms_station", std::to_string(e.ms));
    }
}

// Enter held down in the callsign field, with the X server's auto-repeat on: one press.
TEST(HeldKeys, AHeldEnterCallsOrKeysOnceAndTheCloseIsPrompt) {
    struct Held {
        const char* what;
        bool withCall; // the station's call typed first
    };
    for (const Held& c : {Held{"in the empty field", false}, Held{"with the call typed", true}}) {
        SCOPED_TRACE(c.what);
        TrainerRig rig;
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();
        rig.chooseTone400();
        std::string call;
        if (c.withCall) {
            const std::vector<Transmission> first = rig.press("F1", 1500);
            ASSERT_EQ(first.size(), 2u) << describe(first);
            call = first[1].text;
            rig.program().type(call);
        }
        rig.capture().poll();
        const std::size_t from = rig.capture().size();
        runTool({"xdotool", "keydown", "Return", "sleep", "1.5", "keyup", "Return"}, rig.program().display());
        rig.settle(1500);
        const std::vector<Transmission> heard = rig.capture().heard(from, rig.operatorHz);
        std::string sent;
        for (const Transmission& t : heard)
            if (t.party == Party::Operator) sent += t.text + " ";
        const std::string once = c.withCall ? call : "WSEM";
        std::size_t times = 0;
        for (auto at = sent.find(once); at != std::string::npos; at = sent.find(once, at + once.size()))
            ++times;
        EXPECT_EQ(times, 1u) << describe(heard);
        const Exit e = closeAndWait(rig.program());
        ASSERT_TRUE(e.ended);
        EXPECT_EQ(e.status, 0);
        EXPECT_LT(e.ms, exitBoundMs) << "nothing queued behind the held key";
    }
}

// A logout, kill or Ctrl+C in the middle of a contact: the program closes as "Выход" does
// (noise off, workers ended) and returns 0.
TEST(QuitSignals, TermIntAndHupCloseTheTrainerAsExitDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TrainerRig rig;
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();
        rig.chooseTone400();
        Capture& cap = rig.capture();
        cap.poll();
        const std::size_t from = cap.size();
        rig.program().key("F1");
        // The station is sending its call: a receive worker runs.
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end && cap.heard(from, rig.operatorHz).size() < 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cap.poll();
        }
        ASSERT_GE(cap.heard(from, rig.operatorHz).size(), 2u);
        const auto t0 = Clock::now();
        ASSERT_EQ(kill(rig.program().pid(), signal), 0);
        int status = -1;
        ASSERT_TRUE(rig.program().waitExit(10000, &status)) << "the signal must end the program";
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        EXPECT_EQ(status, 0) << rig.program().stderrText();
        EXPECT_LT(ms, exitBoundMs);
    }
}

} // namespace e2e
