// The real program with broken data, no sound device, and closed in the middle of a contact:
// it keeps working, shows what it should, and ends promptly with the right status.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

struct CallbookCase {
    const char* what;
    std::function<void(const TempDir&)> breakIt;
    bool message;        // "Файл не найден!!!", then the program ends with status 1
    std::string station; // what the first CQ brings: "" nobody, "*" some sound, else the call
};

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
         [&](const TempDir& d) { replaceWith(d.file("Data/russia"), "RA1A " + tenMegabytes); }, false,
         "RA1A"},
        {"gives an error when read",
         [](const TempDir& d) {
             fs::remove(d.file("Data/russia"));
             fs::create_symlink("/proc/self/mem", d.file("Data/russia"));
         },
         false, ""},
    };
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
        const std::vector<Transmission> heard = rig.press("F1", 1500);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].party, Party::Operator);
        EXPECT_EQ(squeeze(heard[0].text), "WSEM");
        if (c.station.empty())
            EXPECT_EQ(heard.size(), 1u) << "nobody answers from an empty callbook: " << describe(heard);
        else if (c.station != "*") {
            ASSERT_EQ(heard.size(), 2u) << describe(heard);
            EXPECT_EQ(heard[1].text, c.station);
        }
        // Still working: a repeat request and the close.
        rig.press("F10", 600, 5000);
        const Exit e = closeAndWait(rig.program());
        ASSERT_TRUE(e.ended);
        EXPECT_EQ(e.status, 0);
    }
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
    std::string bytes; // the content of Data/low.wav; "-" for no file at all
    bool plays;        // the 300 Hz tone is heard, converted to the output's format
};

TEST(BrokenNoiseFile, SilenceOrTheNoiseConvertedAndTheContactGoesOn) {
    const std::string good = toneWav(8000, 1, 2.0);
    const std::vector<NoiseCase> cases = {
        {"missing", "-", false},
        {"empty", "", false},
        {"truncated", good.substr(0, 30), false},
        {"not a WAV", rubbish(4000), false},
        {"another rate", toneWav(22050, 1, 2.0), true},
        {"two channels", toneWav(8000, 2, 2.0), true},
    };
    for (const NoiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb x;
        TempDir dir;
        linkData(dir);
        fs::remove(dir.file("Data/low.wav"));
        if (c.bytes != "-") replaceWith(dir.file("Data/low.wav"), c.bytes);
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
