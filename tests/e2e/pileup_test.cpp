// A pile-up worked by ear on the real program: the operator turns pile-ups on at activity 3 in
// "Установки" › "Пайлап…" from the keyboard, calls CQ, and several stations answer at once, each
// on its own pitch. Their calls are pulled apart by pitch from the captured sound (each caller
// mixed down from its own pitch and keyed back from its envelope), one is typed exactly, and
// that caller alone is worked through to its log row.

#include "trainer_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

bool isRussianCall(const std::string& call) {
    return std::binary_search(russianCalls().begin(), russianCalls().end(), call);
}

// Two running means of `width` samples over v, in place.
void smooth(std::vector<double>& v, std::size_t width) {
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<double> out(v.size(), 0);
        double sum = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            sum += v[i];
            if (i >= width) sum -= v[i - width];
            out[i] = sum / static_cast<double>(width);
        }
        v.swap(out);
    }
}

// How strongly the samples [from, to) sound at `hz`: mixed down from that pitch and smoothed over
// `width` samples, so a station more than a few tens of Hz away is left out.
std::vector<double> envelope(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double hz,
                             std::size_t width) {
    std::vector<double> i(to - from), q(to - from);
    const double step = 2 * std::numbers::pi * hz / Capture::rate;
    for (std::size_t k = 0; k < i.size(); ++k) {
        const double x = s[from + k];
        i[k] = x * std::cos(step * static_cast<double>(k));
        q[k] = -x * std::sin(step * static_cast<double>(k));
    }
    smooth(i, width);
    smooth(q, width);
    std::vector<double> env(i.size());
    for (std::size_t k = 0; k < env.size(); ++k)
        env[k] = std::hypot(i[k], q[k]);
    return env;
}

double energy(const std::vector<double>& env) {
    double e = 0;
    for (double v : env)
        e += v * v;
    return e;
}

// The text keyed in an envelope: a clean tone wherever it is above `threshold` of its loudest, through the
// project's Morse decoder.
std::string decodeEnvelope(const std::vector<double>& env, double threshold) {
    const double loudest = *std::max_element(env.begin(), env.end());
    if (loudest <= 0) return {};
    const std::size_t pad = Capture::rate / 2;
    std::vector<std::int16_t> tone(env.size() + 2 * pad, 0);
    for (std::size_t k = 0; k < env.size(); ++k)
        if (env[k] > loudest * threshold)
            tone[pad + k] = static_cast<std::int16_t>(
                8000 * std::sin(2 * std::numbers::pi * 700 * static_cast<double>(k) / Capture::rate));
    return decode(std::vector<Mark>{{0, tone.size(), 700, 8000}}, tone);
}

struct Caller {
    std::string call;
    double hz = 0;
};

// The callers heard in [from, to): the pitches that stand out in the band (at least 30 Hz apart,
// away from the operator's), each decoded on its own; only those that read as a callbook call.
std::vector<Caller> callersHeard(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                                 double operatorHz) {
    constexpr double lowHz = 300, highHz = 1200, stepHz = 5;
    std::vector<double> hz, power;
    for (double f = lowHz; f <= highHz; f += stepHz) {
        hz.push_back(f);
        power.push_back(energy(envelope(s, from, to, f, 120)));
    }
    const double top = *std::max_element(power.begin(), power.end());
    std::vector<std::size_t> order(hz.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return power[a] > power[b]; });
    std::vector<double> peaks;
    for (std::size_t k : order) {
        if (power[k] < top / 50 || peaks.size() >= 12) break;
        if (std::abs(hz[k] - operatorHz) < 30) continue;
        if (std::any_of(peaks.begin(), peaks.end(), [&](double p) { return std::abs(p - hz[k]) < 30; }))
            continue;
        peaks.push_back(hz[k]);
    }
    std::vector<Caller> out;
    for (double p : peaks) {
        // A narrower view tells close pitches apart, a wider one keeps a fast caller's dots; a
        // higher threshold leaves out a loud neighbour. A call is taken when two views agree.
        std::map<std::string, int> votes;
        for (std::size_t width : {80, 120, 160, 200}) {
            const std::vector<double> env = envelope(s, from, to, p, width);
            for (double threshold : {0.5, 0.6, 0.7}) {
                std::istringstream words(decodeEnvelope(env, threshold));
                std::string first;
                words >> first;
                if (isRussianCall(first)) ++votes[first];
            }
        }
        const auto best = std::max_element(votes.begin(), votes.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (best == votes.end() || best->second < 2) continue;
        if (std::none_of(out.begin(), out.end(), [&](const Caller& c) { return c.call == best->first; }))
            out.push_back({best->first, p});
    }
    return out;
}

// Where the operator's own sending ends in [from, to): the last sample loud at the operator's pitch.
std::size_t operatorEnd(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                        double operatorHz) {
    const std::vector<double> env = envelope(s, from, to, operatorHz, 80);
    const double loudest = *std::max_element(env.begin(), env.end());
    std::size_t last = 0;
    for (std::size_t k = 0; k < env.size(); ++k)
        if (env[k] > loudest / 2) last = k;
    return from + last;
}

// Where the station at `hz` is first heard in [from, to): the first sample loud at its pitch. Seen
// through the same smoothing as operatorEnd, so that the lag of the two cancels.
std::size_t callerStart(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double hz) {
    const std::vector<double> env = envelope(s, from, to, hz, 80);
    const double loudest = *std::max_element(env.begin(), env.end());
    for (std::size_t k = 0; k < env.size(); ++k)
        if (env[k] > loudest / 2) return from + k;
    return to;
}

std::string describe(const std::vector<Caller>& callers) {
    std::string out;
    for (const Caller& c : callers)
        out += c.call + "@" + std::to_string(static_cast<int>(c.hz)) + "Hz ";
    return out;
}

} // namespace

TEST(PileUpByEar, SeveralCallersAnswerACqAndTheOneCopiedIsWorked) {
    TrainerRig rig;
    ASSERT_TRUE(rig.started()) << rig.program().stderrText();
    rig.chooseTone400();
    Program& p = rig.program();

    // "Установки" › "Пайлап…": the dialog opens with the keyboard on its "Пайлап" box; Space
    // ticks or clears it, Tab goes to the activity, Enter is "OK". Turned off, the pile disperses.
    const auto switchPileUps = [&](bool on) {
        if (!rig.chooseMenuItem("пайлапToolStripMenuItem")) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int status = -1;
        const std::string dialog =
            runTool({"xdotool", "search", "--onlyvisible", "--name", "^Пайлап$"}, p.display(), &status);
        if (dialog.empty()) return false;
        p.key("space");
        if (on) {
            p.key("Tab ctrl+a");
            p.type("3");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        p.key("Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        runTool({"xdotool", "windowfocus", "--sync", p.window()}, p.display());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return true;
    };
    ASSERT_TRUE(switchPileUps(true)) << "the dialog \"Пайлап\" did not open";

    // F1 until at least two callers are copied apart: callers on pitches close together cannot
    // be told apart by ear. Every CQ brings more, so a crowded pile is let go (pile-ups off and
    // on again) before the next try.
    Capture& cap = rig.capture();
    std::vector<Caller> callers;
    std::vector<double> startsMs; // of the callers copied apart, after the CQ's last tone
    std::string tries;
    for (int attempt = 0; attempt < 8 && callers.size() < 2; ++attempt) {
        if (attempt > 0) {
            rig.settle();
            ASSERT_TRUE(switchPileUps(false));
            ASSERT_TRUE(switchPileUps(true));
            rig.settle();
        }
        cap.poll();
        const std::size_t from = cap.size();
        p.key("F1");
        // The callers start up to 800 ms after the CQ's last tone: wait for a longer silence.
        ASSERT_TRUE(cap.waitHeard(from, 1500, 30000)) << "nothing heard after F1";
        const std::size_t to = cap.size();
        const std::size_t lastTone = operatorEnd(cap.samples(), from, to, rig.operatorHz);
        const std::size_t cqEnd = lastTone + Capture::rate / 50;
        ASSERT_LT(cqEnd, to) << "no callers after the CQ";
        callers = callersHeard(cap.samples(), cqEnd, to, rig.operatorHz);
        tries += '[';
        tries += describe(callers);
        tries += "] ";
        startsMs.clear();
        for (const Caller& c : callers)
            startsMs.push_back(1000.0 * double(callerStart(cap.samples(), cqEnd, to, c.hz) - lastTone) /
                               Capture::rate);
    }
    ASSERT_GE(callers.size(), 2u) << "fewer than two callers copied apart: " << tries;
    // Each starts 100 to 800 ms after the CQ's last tone (within the 10 ms the envelope blurs).
    for (std::size_t i = 0; i < callers.size(); ++i) {
        EXPECT_GE(startsMs[i], 90.0) << describe(callers);
        EXPECT_LE(startsMs[i], 810.0) << describe(callers);
    }

    // The first caller's call, typed exactly: the call keyed with "5NN", and that caller alone,
    // on its own pitch, answers "R 5NN".
    const Caller worked = callers.front();
    std::vector<Transmission> heard = rig.typeAndPress(worked.call, "Return");
    ASSERT_EQ(heard.size(), 2u) << describe(heard) << " working " << describe(callers);
    EXPECT_EQ(heard[0].party, Party::Operator);
    EXPECT_EQ(squeeze(heard[0].text), worked.call + "5NN") << describe(heard);
    EXPECT_EQ(heard[1].party, Party::Station);
    EXPECT_EQ(heard[1].text, "R 5NN") << describe(heard);
    EXPECT_LE(std::abs(heard[1].hz - worked.hz), 20) << describe(heard) << " working " << describe(callers);

    // Enter: " TU" and the row of the caller worked, the only row.
    heard = rig.press("Return", 1500);
    ASSERT_GE(heard.size(), 1u);
    EXPECT_EQ(heard[0].party, Party::Operator) << describe(heard);
    EXPECT_EQ(squeeze(heard[0].text).substr(0, 2), "TU") << describe(heard);
    const std::vector<std::vector<std::string>> rows = rig.logRows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_EQ(rows[0][0], "001");
    EXPECT_EQ(rows[0][2], worked.call);
}

} // namespace e2e
