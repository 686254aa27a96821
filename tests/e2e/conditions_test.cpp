// A contact worked by ear on the real program under "Хорошее прохождение": the operator picks the
// preset in "Установки" › "Условия на диапазоне…", and the stations, tuned in near the operator's
// pitch and heard through the receiver (the CW filter, the AGC, their fading) over the band noise
// the preset brings, are copied from the captured sound through the tests' narrow ear (a filter at
// each signal's pitch).
//
// It needs the conditions dialog in the window; a build without it says so and skips.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace e2e {
namespace {

bool isRussianCall(const std::string& call) {
    return std::binary_search(russianCalls().begin(), russianCalls().end(), call);
}

// With a 500 Hz filter a station is tuned within 150 Hz of the operator (400 Hz here); the
// pitch as read from the capture may stray a little.
constexpr double kTuneSpanHz = 150 + 20;
// How far from the operator's pitch a station is heard apart in every mark: one some 60 Hz off
// can have the first marks of its reply read as the operator's (seen: "R 5NN" heard as "A" of
// the operator and "E 5NN" of the station's, at 460 Hz against 402).
constexpr double kApartHz = 80;

// The pitch of a transmission: the median of its marks', leaving out the faint ones (the CW
// filter rings on at its edge for a few ms after a mark, and a fading mark's edge reads far off)
// and the short ones where there are long ones: a dot's few cycles through the filter read its
// pitch off by more (a station tuned 150 Hz off: dashes 555-557 Hz, dots 570-573 Hz).
double medianHz(const Transmission& t) {
    int loudest = 0;
    for (const Mark& m : t.marks)
        loudest = std::max(loudest, m.peak);
    std::size_t longest = 0;
    for (const Mark& m : t.marks)
        if (m.hz > 0 && m.peak >= loudest / 8) longest = std::max(longest, m.end - m.start);
    std::vector<double> hz;
    for (const Mark& m : t.marks)
        if (m.hz > 0 && m.peak >= loudest / 8 && 2 * (m.end - m.start) >= longest) hz.push_back(m.hz);
    if (hz.empty()) return 0;
    std::nth_element(hz.begin(), hz.begin() + static_cast<std::ptrdiff_t>(hz.size() / 2), hz.end());
    return hz[hz.size() / 2];
}

std::string marksOf(const Transmission& t) {
    std::string out;
    for (const Mark& m : t.marks)
        out += std::to_string(static_cast<int>(m.hz)) + "Hz/" + std::to_string(m.peak) + "/" +
               std::to_string(m.end - m.start) + " ";
    return out;
}

} // namespace

TEST(ContactByEarUnderConditions, GoodConditionsContactIsCopiedAndLogged) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    Program& p = rig.program();

    // "Установки" › "Условия на диапазоне…": the dialog opens with the keyboard in its preset
    // list at "Чистый эфир"; one down is "Хорошее прохождение".
    ASSERT_TRUE(rig.chooseMenuItem("условияToolStripMenuItem"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = -1;
    const std::string dialog =
        runTool({"xdotool", "search", "--onlyvisible", "--name", "^Условия$"}, p.display(), &status);
    ASSERT_FALSE(dialog.empty()) << "the dialog \"Условия\" did not open";
    p.key("Down");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    p.key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    runTool({"xdotool", "windowfocus", "--sync", p.window()}, p.display());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The preset brings band noise ("Эфир: Выкл." gives the receiver's own): copied from here on
    // as a contester copies, through a narrow filter at each signal's pitch.
    rig.capture().listenThroughNoise();

    // F1 until a station is heard apart from the operator: one tuned near the operator's pitch
    // cannot be told from the operator by pitch alone in every mark of the dialogue, and the
    // next CQ draws another.
    std::string call;
    double callHz = 0;
    std::string callMarks;
    std::string tried; // what each CQ brought, for the message
    for (int attempt = 0; attempt < 14 && call.empty(); ++attempt) {
        const std::vector<Transmission> heard = rig.press("F1");
        tried += "\n  " + describe(heard);
        if (heard.size() == 2 && heard[0].party == Party::Operator && heard[1].party == Party::Station &&
            isRussianCall(heard[1].text) && std::abs(medianHz(heard[1]) - rig.operatorHz) >= kApartHz) {
            call = heard[1].text;
            callHz = medianHz(heard[1]);
            callMarks = marksOf(heard[1]);
        }
    }
    ASSERT_FALSE(call.empty()) << "no station copied by ear, " << kApartHz
                               << " Hz or more from the operator:" << tried;
    EXPECT_LE(std::abs(callHz - rig.operatorHz), kTuneSpanHz)
        << "tuned in near the operator's pitch: " << callMarks;

    // The call as heard: the call keyed with "5NN", and the station's "R 5NN".
    std::vector<Transmission> heard = rig.typeAndPress(call, "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard);
    EXPECT_EQ(heard[0].party, Party::Operator);
    EXPECT_EQ(squeeze(heard[0].text), call + "5NN") << describe(heard);
    EXPECT_EQ(heard[1].party, Party::Station);
    EXPECT_EQ(heard[1].text, "R 5NN") << describe(heard);

    // Enter: " TU", the row, and the next station, tuned in near the pitch too (one tuned within
    // 30 Hz of the operator is heard as part of the operator's sound).
    heard = rig.press("Return");
    ASSERT_GE(heard.size(), 1u);
    EXPECT_EQ(squeeze(heard[0].text).substr(0, 2), "TU") << describe(heard);
    // (A mark of no pitch, a click of static, is no station.)
    const double nextHz = heard.size() == 2 ? medianHz(heard[1]) : 0.0;
    if (nextHz > 0) {
        EXPECT_LE(std::abs(nextHz - rig.operatorHz), kTuneSpanHz) << marksOf(heard[1]);
        // Its call is read whole only when it is heard apart: one tuned some 30 Hz off has some of
        // its marks read as the operator's (seen: "TU RE" and "O8HO" at 430 Hz).
        if (std::abs(nextHz - rig.operatorHz) >= 60) {
            EXPECT_TRUE(isRussianCall(heard[1].text)) << describe(heard);
        }
    }
    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][0], "001");
    EXPECT_EQ(rows[0][2], call);
}

} // namespace e2e
