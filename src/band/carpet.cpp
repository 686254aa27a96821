/*
 * Makes a crowd of Morse stations spread around the operator's pitch and adds their sound to a
 * buffer. The constructor does the costly work: it draws each station's pitch, strength, speed and
 * texts from one seeded generator and turns the texts into lists of keyed spans counted in
 * samples. addTo then only walks those lists, turning one oscillator per station and shaping its
 * keying. Each station keeps its own place in its round between calls, so the sound runs on across
 * blocks.
 */
#include "band/carpet.h"

#include "band/band_power.h"
#include "morse/morse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace band {

namespace {

std::string callsign(Random& r) {
    static const char* const prefixes[] = {"DL", "OK", "SP", "UA", "G",  "F",  "I",
                                           "EA", "OH", "SM", "HA", "YU", "LZ", "ON"};
    // The remainder keeps the index inside the 14 prefixes even if the draw came out as exactly 1.
    std::string c = prefixes[static_cast<std::size_t>(r.uniform() * 14.0) % 14];
    c += static_cast<char>('1' + static_cast<int>(r.uniform() * 9.0));
    const int letters = 2 + static_cast<int>(r.uniform() * 2.0);
    for (int i = 0; i < letters; ++i)
        c += static_cast<char>('A' + static_cast<int>(r.uniform() * 26.0));
    return c;
}

// One station's transmissions, round and round: a CQ, then a contact's pieces.
std::vector<std::string> textsOf(Random& r) {
    const std::string me = callsign(r);
    std::vector<std::string> t;
    // Four passes of two or three texts give 8 to 12, so the list is never empty; the choice of a
    // starting text and the wrap in addTo both divide by its size.
    for (int k = 0; k < 4; ++k) {
        const std::string other = callsign(r);
        const std::string nr = std::to_string(1 + static_cast<int>(r.uniform() * 900.0));
        switch (static_cast<int>(r.uniform() * 3.0)) {
        case 0:
            t.push_back("CQ TEST " + me + " " + me + " TEST");
            t.push_back(other + " 5NN " + nr);
            t.push_back("TU " + me);
            break;
        case 1:
            t.push_back(other);
            t.push_back("5NN " + nr);
            break;
        default:
            t.push_back(me + " " + me);
            t.push_back("TU 5NN " + nr);
            break;
        }
    }
    return t;
}

} // namespace

Carpet::Carpet(int wanted, double pitchHz, double noisePower500, std::uint64_t seed, double rate)
    : edge_(std::max(1, static_cast<int>(std::lround(0.004 * rate)))) {
    // Every draw below comes from this one generator in a fixed order, so adding, removing or
    // moving a draw changes all that follows it for the same seed.
    Random r(seed);
    const int count = std::clamp(wanted, 0, kMaxSignals);
    // The 2 kHz in as many slots as signals, one in each, at least 40 Hz from its neighbours; with
    // five or more, the one in the operator's slot zero-beat with the operator.
    const double slot = count > 0 ? 2000.0 / count : 2000.0;
    // The slot that holds the middle of the 2 kHz. With 5 signals a slot is 400 Hz and this is
    // slot 2, whose centre is pitchHz - 1000 + 2.5 * 400, the operator's pitch itself.
    const int own = static_cast<int>(1000.0 / slot);
    for (int s = 0; s < count; ++s) {
        Signal sig;
        const double centre = pitchHz - 1000.0 + (s + 0.5) * slot;
        double hz = centre + r.uniform(-0.5, 0.5) * std::max(0.0, slot - 40.0);
        if (s == own && count >= 5) hz = pitchHz;
        sig.hz = std::clamp(hz, 100.0, rate / 2.0 - 100.0);
        sig.amplitude = static_cast<float>(toneAmplitude(r.uniform(0.0, 12.0), noisePower500));
        const double w = 2.0 * std::numbers::pi * hz / rate;
        sig.stepRe = static_cast<float>(std::cos(w));
        sig.stepIm = static_cast<float>(std::sin(w));
        const double wpm = r.uniform(18.0, 40.0);
        // A dot lasts 1.2 / wpm seconds: at 24 wpm that is 50 ms, or 400 samples at 8000 Hz.
        const double dot = 1.2 / wpm * rate;
        for (const std::string& text : textsOf(r)) {
            std::vector<Mark> marks;
            double t = 0.0;
            bool first = true;
            for (char c : text) {
                if (c == ' ') {
                    t += 4.0 * dot; // with the 3 after the character: 7
                    continue;
                }
                const int i = morse::tableIndex(static_cast<char16_t>(c));
                if (i < 0) continue;
                // The gap goes in before a character rather than after it, so a text ends with its
                // last element and the pause that follows comes from gaps alone.
                if (!first) t += 3.0 * dot;
                first = false;
                bool firstElement = true;
                for (const char* e = morse::codeMix[i]; *e; ++e) {
                    if (!firstElement) t += dot;
                    firstElement = false;
                    const double len = (*e == '-' ? 3.0 : 1.0) * dot;
                    // Both ends are rounded from the running time, which stays fractional, so
                    // rounding errors do not add up along a text. The end is exclusive.
                    marks.push_back({std::llround(t), std::llround(t + len)});
                    t += len;
                }
            }
            sig.texts.push_back(std::move(marks));
            sig.gaps.push_back(std::llround(r.uniform(0.4, 3.0) * rate));
        }
        // Each starts somewhere in its round.
        sig.text =
            static_cast<std::size_t>(r.uniform() * static_cast<double>(sig.texts.size())) % sig.texts.size();
        // A negative position is silence still to run: addTo counts it up to 0, where the first
        // mark can begin.
        sig.at = -std::llround(r.uniform(0.0, 3.0) * rate);
        signals_.push_back(std::move(sig));
    }
}

std::vector<double> Carpet::pitches() const {
    std::vector<double> p;
    for (const Signal& s : signals_)
        p.push_back(s.hz);
    return p;
}

void Carpet::addTo(float* out, int n) {
    // Stations are added one after another over the whole block, on top of what out already holds,
    // so the caller must have filled or cleared it.
    for (Signal& s : signals_) {
        for (int i = 0; i < n; ++i) {
            // The oscillator turns every sample, keyed or not; held on the unit circle.
            const float re = s.re * s.stepRe - s.im * s.stepIm;
            s.im = s.re * s.stepIm + s.im * s.stepRe;
            s.re = re;
            // Rounding in the repeated float rotation would let the amplitude creep, so the length
            // is set back to 1 every 256 samples.
            if (++s.sinceNormal >= 256) {
                const float g = 1.0f / std::sqrt(s.re * s.re + s.im * s.im);
                s.re *= g;
                s.im *= g;
                s.sinceNormal = 0;
            }
            const std::vector<Mark>& marks = s.texts[s.text];
            const std::int64_t t = s.at++;
            if (t < 0) continue;
            while (s.mark < marks.size() && t >= marks[s.mark].end)
                ++s.mark;
            if (s.mark >= marks.size()) { // on to the next transmission, after its pause
                // The same negative count serves as the pause. It must be read before s.text moves
                // on, because the gap belongs to the text just finished.
                s.at = -s.gaps[s.text];
                s.text = (s.text + 1) % s.texts.size();
                s.mark = 0;
                continue;
            }
            const Mark& m = marks[s.mark];
            if (t < m.start) continue;
            // The distance to the nearer end of the mark, 0 on its first and last samples, so one
            // formula shapes both rise and fall. At 8000 Hz edge_ is 32: k = 16 gives half
            // amplitude, and from k = 32 the tone is at full strength.
            const auto k = static_cast<float>(std::min(t - m.start, m.end - 1 - t));
            const float shape =
                k >= static_cast<float>(edge_)
                    ? 1.0f
                    : 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * k / static_cast<float>(edge_));
            out[i] += s.amplitude * shape * s.im;
        }
    }
}

} // namespace band
