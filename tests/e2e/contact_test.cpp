// Contacts worked by ear on the real program: the test hears the station's call in the
// capture, types what it heard, and checks every transmission, the rhythm of the dialogue and
// the log the window shows.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// The operator's dot at the medium level, in milliseconds.
constexpr double opDot = 40;
// The dialogue's waits as heard in the capture. A wait can never come out shorter than asked
// (less the edge of a mark that the detection misses, under a millisecond); the typical wait,
// the median of all heard in a test, must be within 5 ms of what the dialogue asks. A single
// wait may run later on a loaded machine (a test build beside, two cores): a sleeping thread
// wakes when the scheduler lets it, and that delay is the machine's, not the trainer's, so one
// wait alone is only held to a generous bound. The figures themselves: make bench.
//
// The sanitizer build runs the same contacts for memory faults; its instrumentation slows the
// making of each sound, which happens between a wait and the sound it leads to, by several
// milliseconds, so there the typical wait is held to 15 ms.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double waitMedianTolerance = 15;
#else
constexpr double waitMedianTolerance = 5;
#endif
constexpr double waitEarliest = 2;
constexpr double waitLatest = 40;

double gapMs(const Transmission& a, const Transmission& b) {
    return Capture::ms(double(b.start()) - double(a.end()));
}

// The silences between the words of a transmission (gaps longer than five of its dots).
std::vector<double> wordGapsMs(const Transmission& t) {
    const double dot = static_cast<double>(dotSamples(t.marks));
    std::vector<double> out;
    for (std::size_t i = 1; i < t.marks.size(); ++i) {
        const double gap = static_cast<double>(t.marks[i].start - t.marks[i - 1].end);
        if (gap > 4.5 * dot) out.push_back(Capture::ms(gap));
    }
    return out;
}

double stationDotMs(const Transmission& t) {
    return Capture::ms(static_cast<double>(dotSamples(t.marks)));
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isRussianCall(const std::string& call) {
    return std::binary_search(russianCalls().begin(), russianCalls().end(), call);
}

std::string lastWord(const std::string& s) {
    return s.substr(s.find_last_of(' ') + 1);
}

// "HH : MM" of the local clock.
void expectTimeCell(const std::string& cell) {
    ASSERT_EQ(cell.size(), 7u) << cell;
    EXPECT_EQ(cell.substr(2, 3), " : ") << cell;
    const int hours = std::stoi(cell.substr(0, 2)), minutes = std::stoi(cell.substr(5, 2));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(cell[0])) && hours < 24 && minutes < 60) << cell;
}

class ContactByEar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rig.started()) << rig.program().stderrText();
        rig.chooseTone400();
    }

    // Expects the operator's, then the station's transmission; returns the station's text.
    std::string expectExchange(const std::vector<Transmission>& heard, const std::string& operatorText,
                               double gapExpectedMs) {
        EXPECT_EQ(heard.size(), 2u) << describe(heard);
        if (heard.size() != 2) return {};
        EXPECT_EQ(heard[0].party, Party::Operator) << describe(heard);
        EXPECT_EQ(squeeze(heard[0].text), squeeze(operatorText)) << describe(heard);
        EXPECT_NEAR(heard[0].hz, 400, 5) << "the operator's pitch follows the tone selector";
        EXPECT_EQ(heard[1].party, Party::Station) << describe(heard);
        expectWait(gapMs(heard[0], heard[1]), gapExpectedMs, describe(heard));
        return heard[1].text;
    }

    void expectWait(double heardMs, double askedMs, const std::string& what) {
        EXPECT_GE(heardMs, askedMs - waitEarliest) << what;
        EXPECT_LE(heardMs, askedMs + waitLatest) << what;
        waitErrors.push_back(heardMs - askedMs);
    }

    void TearDown() override {
        if (waitErrors.empty()) return;
        std::sort(waitErrors.begin(), waitErrors.end());
        const double median = waitErrors[waitErrors.size() / 2];
        EXPECT_NEAR(median, 0, waitMedianTolerance) << "the typical wait, of " << waitErrors.size();
    }

    std::vector<double> waitErrors;

    TrainerRig rig;
};

TEST_F(ContactByEar, WarmUpContactWrongCallAndRepeats) {
    // F1: "WSEM " (its word gap is part of the sound), 100 ms, a station from the callbook.
    const std::string call = expectExchange(rig.press("F1"), "WSEM", 8 * opDot + 100);
    ASSERT_TRUE(isRussianCall(call)) << "heard " << call;

    // The call typed as heard (lower case, the field makes it upper case) and Enter: the call
    // keyed, 200 ms, "5NN"; 100 ms after its 3-dot tail the station's "R 5NN".
    std::vector<Transmission> heard = rig.typeAndPress(lower(call), "Return");
    EXPECT_EQ(expectExchange(heard, call + "5NN", 3 * opDot + 100), "R 5NN");
    ASSERT_FALSE(heard.empty());
    const std::vector<double> pauses = wordGapsMs(heard[0]);
    ASSERT_EQ(pauses.size(), 1u) << "the keyed call and 5NN, nothing between: " << describe(heard);
    expectWait(pauses[0], 200, "the pause between the call and 5NN");

    // Enter closes: " TU" and, 100 ms after its tail, the next station at once.
    const std::string next = expectExchange(rig.press("Return"), "TU", 3 * opDot + 100);
    EXPECT_TRUE(isRussianCall(next)) << "heard " << next;
    std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][0], "001");
    expectTimeCell(rows[0][1]);
    EXPECT_EQ(rows[0][2], call);
    EXPECT_EQ(rows[0][3], "599");
    EXPECT_EQ(rows[0][4], "599");

    // Repeats with the callsign field empty: F10 keys "?" and the station sends "DE" and its
    // call 200 ms later; F5 keys "?" and the station repeats its call alone (100 + 100 ms).
    EXPECT_EQ(expectExchange(rig.press("F10"), "?", 200), "DE " + next);
    EXPECT_EQ(expectExchange(rig.press("F5"), "?", 200), next);

    // A partial call: the station answers "DE" and its full call 100 ms after the last
    // character; the corrected call gets the exchange.
    const std::size_t keep = std::clamp<std::size_t>(next.size() - 1, 1, 4);
    EXPECT_EQ(expectExchange(rig.typeAndPress(next.substr(0, keep), "Return"), next.substr(0, keep), 100),
              "DE " + next);
    EXPECT_EQ(expectExchange(rig.typeAndPress(next.substr(keep), "Return"), next + "5NN", 3 * opDot + 100),
              "R 5NN");

    // F10 with the call in the field: "CALL?" (a sound with its 3-dot tail) and, 200 ms later,
    // "DE" and the call.
    EXPECT_EQ(expectExchange(rig.press("F10"), "CALL?", 3 * opDot + 200), "DE " + next);

    const std::string third = expectExchange(rig.press("Return"), "TU", 3 * opDot + 100);
    EXPECT_TRUE(isRussianCall(third)) << "heard " << third;
    rows = rig.logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "002");
    EXPECT_EQ(rows[1][2], next);
}

TEST_F(ContactByEar, SerialNumberModeAndTwoItemMode) {
    // "Режим" › "CQ - M", chosen from the keyboard.
    ASSERT_TRUE(rig.chooseMenuItem("CQmToolStripMenuItem"));
    const std::string call = expectExchange(rig.press("F1"), "TEST", 8 * opDot + 100);
    ASSERT_FALSE(call.empty());

    // The operator sends " 5NN " and the first serial number cut: TT1. The station answers
    // "R 5NN " and its number cut; the focus is in the number field.
    std::string reply = expectExchange(rig.typeAndPress(call, "Return"), call + "5NNTT1", 3 * opDot + 100);
    ASSERT_EQ(reply.substr(0, 6), "R 5NN ") << reply;
    const std::string number = uncut(lastWord(reply));
    ASSERT_GE(number.size(), 3u) << reply; // 001 to 1999

    // F10 in the number field: "NR?", and the number in digits 200 ms after its tail.
    EXPECT_EQ(expectExchange(rig.press("F10"), "NR?", 3 * opDot + 200), number);

    // Copied without its leading zeros, which the log puts back: "+".
    const std::string copy = number.substr(std::min(number.find_first_not_of('0'), number.size() - 1));
    const std::string second = expectExchange(rig.typeAndPress(copy, "Return"), "TU", 3 * opDot + 100);
    ASSERT_FALSE(second.empty());

    // The second station's number typed wrong: logged as typed.
    reply = expectExchange(rig.typeAndPress(second, "Return"), second + "5NNTT2", 3 * opDot + 100);
    const std::string number2 = uncut(lastWord(reply));
    ASSERT_GE(number2.size(), 3u) << reply;
    std::string wrong = number2;
    wrong.back() = wrong.back() == '1' ? '2' : '1';
    expectExchange(rig.typeAndPress(wrong, "Return"), "TU", 3 * opDot + 100);

    std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"001", rows[0][1], call, "599", number, "+"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"002", rows[1][1], second, "599", number2, wrong}));
    expectTimeCell(rows[0][1]);

    // "Режим" › "CWT - Мини Тест": a name and a number, 200 ms apart.
    rig.settle();
    ASSERT_TRUE(rig.chooseMenuItem("cWTМиниТестToolStripMenuItem"));
    const std::string cwtCall = expectExchange(rig.press("F1"), "CQ CWT", 8 * opDot + 100);
    ASSERT_FALSE(cwtCall.empty());
    std::vector<Transmission> heard = rig.typeAndPress(cwtCall, "Return");
    reply = expectExchange(heard, cwtCall + "5NN", 8 * opDot + 100);
    ASSERT_EQ(reply.substr(0, 2), "R ") << reply;
    ASSERT_EQ(heard.size(), 2u);
    const std::vector<double> gaps = wordGapsMs(heard[1]);
    ASSERT_EQ(gaps.size(), 2u) << "R, the name, the number: " << reply;
    EXPECT_NEAR(gaps[0], 8 * stationDotMs(heard[1]), 1) << "the word gap after R, inside one sound";
    expectWait(gaps[1], 3 * stationDotMs(heard[1]) + 200, "the pause between the two parts");
    const std::string name = reply.substr(2, reply.rfind(' ') - 2);
    const std::string cwtNumber = lastWord(reply);

    // The name right, the number wrong: "+" and the copy as typed.
    std::string wrongNumber = cwtNumber;
    wrongNumber.back() = wrongNumber.back() == 'A' ? 'B' : 'A';
    rig.program().type(name);
    rig.program().key("Return");
    expectExchange(rig.typeAndPress(wrongNumber, "Return"), "TU", 3 * opDot + 100);
    rows = rig.logRows();
    ASSERT_EQ(rows.size(), 3u) << "the mode change empties the list; the probe keeps every row shown";
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"001", rows[2][1], cwtCall, name, "+", cwtNumber, wrongNumber}));
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// The keys of a Latin callsign as a Russian keyboard labels them (the same physical keys).
std::string onRussianKeys(const std::string& call) {
    const std::string us = "qwertyuiopasdfghjklzxcvbnm/";
    const char* ru[] = {"й", "ц", "у", "к", "е", "н", "г", "ш", "щ", "з", "ф", "ы", "в", "а",
                        "п", "р", "о", "л", "д", "я", "ч", "с", "м", "и", "т", "ь", "."};
    std::string out;
    for (char c : call) {
        const auto at = us.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        out += at == std::string::npos ? std::string(1, c) : std::string(ru[at]);
    }
    return out;
}

// The X server's keyboard switched to the Russian layout: the station's call typed on the keys
// that carry it on a US keyboard is keyed and confirmed as if typed in Latin.
TEST(RussianLayout, TheCallTypedWithoutSwitchingLayoutsIsKeyedAsTheLatinCall) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    int status = -1;
    runTool({"setxkbmap", "-layout", "ru"}, rig.program().display(), &status);
    if (status != 0) GTEST_SKIP() << "setxkbmap cannot switch this X server's layout";
    rig.chooseTone400();
    const std::vector<Transmission> called = rig.press("F1", 1500);
    ASSERT_EQ(called.size(), 2u) << describe(called);
    const std::string call = called[1].text + "/P";
    rig.program().type(onRussianKeys(call));
    const std::vector<Transmission> heard = rig.press("Return", 1500);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].party, Party::Operator);
    EXPECT_EQ(squeeze(heard[0].text).substr(0, call.size()), call) << describe(heard);
}

// A menu opened with a click and closed with one Escape: the next keys are the callsign
// field's again (Enter in the empty field calls CQ), not the menu bar's.
TEST(MenuBar, OneEscapeAfterAClickGivesTheKeysBackToTheField) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    rig.program().clickUnits(247, 17); // the title "Режим"
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    rig.program().key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<Transmission> heard = rig.press("Return", 1000, 8000);
    ASSERT_FALSE(heard.empty()) << "Enter never reached the callsign field";
    EXPECT_EQ(heard[0].party, Party::Operator);
    EXPECT_EQ(squeeze(heard[0].text), "WSEM");
}

// How many windows of the program are on the screen (the main window, each open menu).
int windowsShown(Program& p) {
    std::istringstream ids(
        runTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(p.pid())}, p.display()));
    int n = 0;
    for (std::string id; ids >> id;)
        ++n;
    return n;
}

// A confirmed setting is sounded with its menu already off the screen: while "MO12" is heard,
// the program shows its main window alone.
TEST(SettingSound, TheMenuIsGoneWhileTheConfirmedValueSounds) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    Program& p = rig.program();
    auto shownWindows = [&] { return windowsShown(p); };
    ASSERT_TRUE(rig.highlightMenuItem("toolStripTextBox4Item")); // "Установки" › "RDA", its box
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(shownWindows(), 3) << "the window, the menu and the RDA box's menu";
    p.type("mo12");
    rig.capture().poll();
    const std::size_t from = rig.capture().size();
    p.key("Return");
    // Into the sound (about 1.5 s at the medium level), with the menus closed.
    ASSERT_TRUE(rig.capture().waitSize(from + Capture::rate / 2, 5000));
    EXPECT_EQ(shownWindows(), 1);
    ASSERT_TRUE(rig.capture().waitHeard(from, 650, 10000));
    const std::vector<Transmission> heard = rig.capture().heard(from, rig.operatorHz);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(squeeze(heard[0].text), "MO12");
}

// A setting confirmed with Enter closes its menu and leaves the menu bar as well: the next Alt
// opens the bar again at once (it once only took the bar out of a keyboard mode left behind).
TEST(SettingSound, AfterAConfirmedSettingAltOpensTheMenuBar) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    Program& p = rig.program();
    auto shownWindows = [&] { return windowsShown(p); };
    ASSERT_TRUE(rig.highlightMenuItem("toolStripTextBox1Item")); // "Установки" › "Позывной", its box
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(shownWindows(), 3) << "the window, the menu and the callsign box's menu";
    p.type("ra3xyz");
    p.key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // whatever the setting sounds
    ASSERT_EQ(shownWindows(), 1);
    p.key("alt"); // as the operator presses it: Alt alone, then the arrows
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    p.key("Right Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(shownWindows(), 2) << "Alt, Right and Down open \"Установки\"";
}

} // namespace
} // namespace e2e
