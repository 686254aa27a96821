#include "support/morse_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

namespace support {
namespace {

// The reader's own table, written out independently of the program's, so that a wrong
// pattern in the program shows up as a wrong character.
const std::map<std::string, char>& patterns() {
    static const std::map<std::string, char> table = {
        {".-", 'A'},    {"-...", 'B'},   {"-.-.", 'C'},  {"-..", 'D'},    {".", 'E'},      {"..-.", 'F'},
        {"--.", 'G'},   {"....", 'H'},   {"..", 'I'},    {".---", 'J'},   {"-.-", 'K'},    {".-..", 'L'},
        {"--", 'M'},    {"-.", 'N'},     {"---", 'O'},   {".--.", 'P'},   {"--.-", 'Q'},   {".-.", 'R'},
        {"...", 'S'},   {"-", 'T'},      {"..-", 'U'},   {"...-", 'V'},   {".--", 'W'},    {"-..-", 'X'},
        {"-.--", 'Y'},  {"--..", 'Z'},   {"-----", '0'}, {".----", '1'},  {"..---", '2'},  {"...--", '3'},
        {"....-", '4'}, {".....", '5'},  {"-....", '6'}, {"--...", '7'},  {"---..", '8'},  {"----.", '9'},
        {"-..-.", '/'}, {"..--..", '?'}, {"-...-", '='}, {".-.-.-", '.'}, {"--..--", ','}, {".-.-.", '*'},
    };
    return table;
}

constexpr double kPi = 3.141592653589793;
constexpr double kMinLevel = 1500.0; // tone amplitude below which nothing counts as a mark

float percentile(std::vector<float> values, double fraction) {
    if (values.empty()) return 0.0f;
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The strength of frequency f around each sample: a 5 ms sliding DFT bin, about 200 Hz wide.
std::vector<float> binMagnitude(const std::vector<std::int16_t>& x, int rate, int f) {
    const std::size_t n = x.size();
    const std::size_t window = static_cast<std::size_t>(std::max(8, rate / 200));
    const std::size_t half = window / 2;
    std::vector<float> out(n, 0.0f);
    std::vector<double> ringRe(window, 0.0), ringIm(window, 0.0);
    const double w = 2.0 * kPi * f / rate;
    const double stepCos = std::cos(w), stepSin = std::sin(w);
    double re = 0.0, im = 0.0, oscCos = 1.0, oscSin = 0.0;
    // The window ending at sample e covers [e - window, e); its centre is e - half.
    for (std::size_t e = 0; e < n + half; ++e) {
        if (e % 4096 == 0) { // the rotating oscillator, set exactly now and then
            oscCos = std::cos(w * static_cast<double>(e));
            oscSin = std::sin(w * static_cast<double>(e));
        }
        const std::size_t slot = e % window;
        re -= ringRe[slot];
        im -= ringIm[slot];
        ringRe[slot] = e < n ? x[e] * oscCos : 0.0;
        ringIm[slot] = e < n ? x[e] * oscSin : 0.0;
        const double nextCos = oscCos * stepCos - oscSin * stepSin;
        oscSin = oscCos * stepSin + oscSin * stepCos;
        oscCos = nextCos;
        re += ringRe[slot];
        im += ringIm[slot];
        if (e >= half)
            out[e - half] = static_cast<float>(2.0 * std::hypot(re, im) / static_cast<double>(window));
    }
    return out;
}

// Tone strength per sample: the strongest of a bank of narrow filters across the CW pitches,
// less what a few filters well above them hear. A tone lands in one filter of the bank, while
// hiss and crashes of static spread over all of them, so they count for little.
struct Envelope {
    std::vector<float> tone;
    std::vector<std::uint8_t> pitch; // which filter of the bank hears the tone best
    double floor = 0.0;              // the level the tone has to stand out from: the hiss in the bank
};

constexpr int kLowestPitch = 350, kHighestPitch = 1000, kPitchStep = 50;

Envelope toneEnvelope(const std::vector<std::int16_t>& x, int rate) {
    std::vector<std::uint8_t> pitch(x.size(), 0);
    const auto strongest = [&](int from, int to, int step, std::vector<std::uint8_t>* which) {
        std::vector<float> level(x.size(), 0.0f);
        for (int f = from; f <= to; f += step) {
            const std::vector<float> bin = binMagnitude(x, rate, f);
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (bin[i] > level[i] && which != nullptr)
                    (*which)[i] = static_cast<std::uint8_t>((f - from) / step);
                level[i] = std::max(level[i], bin[i]);
            }
        }
        return level;
    };
    Envelope env{strongest(kLowestPitch, kHighestPitch, kPitchStep, &pitch), std::move(pitch)};
    env.floor = percentile(env.tone, 0.10);
    const std::vector<float> above = strongest(1500, 2100, 200, nullptr);
    for (std::size_t i = 0; i < x.size(); ++i)
        env.tone[i] = std::max(0.0f, env.tone[i] - 1.5f * above[i]);
    return env;
}

struct Span {
    std::size_t begin, end;
    float level = 0.0f; // the tone's peak in the mark
    int pitch = 0;      // the filter that hears it at its peak
    std::size_t length() const { return end - begin; }
};

// Marks are found where the tone stands above half its local peak (and well above the noise
// floor), then widened to where the tone really starts and ends.
std::vector<Span> findMarks(const Envelope& envelope, int rate) {
    const std::vector<float>& env = envelope.tone;
    const std::size_t n = env.size();
    const double floor = envelope.floor;
    const double detect = std::max(3.0 * floor, kMinLevel);
    const std::vector<float> peak = slidingMax(env, static_cast<std::size_t>(rate * 15 / 1000));
    const std::size_t mergeGap = static_cast<std::size_t>(rate * 4 / 1000);
    const std::size_t shortest = static_cast<std::size_t>(rate * 10 / 1000);

    std::vector<Span> marks;
    std::size_t i = 0;
    while (i < n) {
        if (env[i] <= std::max(0.5 * peak[i], detect)) {
            ++i;
            continue;
        }
        Span run{i, i};
        float runPeak = 0.0f;
        while (run.end < n && env[run.end] > std::max(0.5 * peak[run.end], detect))
            runPeak = std::max(runPeak, env[run.end++]);
        const double edge = std::max({0.15 * runPeak, 2.0 * floor, kMinLevel / 2});
        while (run.begin > 0 && env[run.begin - 1] > edge)
            --run.begin;
        while (run.end < n && env[run.end] > edge)
            ++run.end;
        if (!marks.empty() && run.begin <= marks.back().end + mergeGap)
            marks.back().end = std::max(marks.back().end, run.end);
        else
            marks.push_back(run);
        i = run.end;
    }
    std::erase_if(marks, [&](const Span& s) { return s.length() < shortest; });
    for (Span& mark : marks) {
        const auto loudest = std::max_element(env.begin() + static_cast<std::ptrdiff_t>(mark.begin),
                                              env.begin() + static_cast<std::ptrdiff_t>(mark.end));
        mark.level = *loudest;
        mark.pitch = envelope.pitch[static_cast<std::size_t>(loudest - env.begin())];
    }
    return marks;
}

double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// With marks of one kind only, dots and dashes are told apart by what surrounds them: the
// possible dot lengths, a gap shorter than the marks (inside a character of dashes), or the
// silence before a keyed character (one dot) and after a sent text (three dots).
bool singleKindAreDashes(double mark, const std::vector<double>& gaps, double lead, double trail, int rate) {
    const double ms = mark * 1000.0 / rate;
    if (ms > 95.0) return true;
    if (ms < 55.0) return false;
    if (std::any_of(gaps.begin(), gaps.end(), [&](double g) { return g < 0.6 * mark; })) return true;
    if (lead > 0.15 * mark && lead < 1.8 * mark) return lead < 0.6 * mark;
    if (trail > 0.15 * mark && trail < 1.8 * mark) return true;
    return false;
}

// The dot length in samples, learned from the marks (and gaps when all marks are alike).
double dotLength(const std::vector<Span>& marks, double lead, double trail, int rate) {
    std::vector<double> lengths, gaps;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        lengths.push_back(static_cast<double>(marks[k].length()));
        if (k > 0) gaps.push_back(static_cast<double>(marks[k].begin - marks[k - 1].end));
    }
    std::sort(lengths.begin(), lengths.end());
    if (lengths.back() >= 2.0 * lengths.front()) {
        std::size_t split = 0;
        for (std::size_t k = 1; k + 1 < lengths.size(); ++k)
            if (lengths[k + 1] / lengths[k] > lengths[split + 1] / lengths[split]) split = k;
        const std::vector<double> dots(lengths.begin(),
                                       lengths.begin() + static_cast<std::ptrdiff_t>(split) + 1);
        const std::vector<double> dashes(lengths.begin() + static_cast<std::ptrdiff_t>(split) + 1,
                                         lengths.end());
        return (mean(dots) + mean(dashes) / 3.0) / 2.0;
    }
    const double mark = lengths[lengths.size() / 2];
    return singleKindAreDashes(mark, gaps, lead, trail, rate) ? mark / 3.0 : mark;
}

QChar letterOf(const std::string& pattern) {
    const auto found = patterns().find(pattern);
    return found == patterns().end() ? QChar(u'#') : QChar(QLatin1Char(found->second));
}

// Marks of one transmission: another station (or the operator) keys at its own pitch or
// strength, and at its own speed.
bool sameTransmission(const Span& a, const Span& b) {
    const float louder = std::max(a.level, b.level), softer = std::min(a.level, b.level);
    return std::abs(a.pitch - b.pitch) <= 1 && louder <= 1.4f * softer;
}

// The text of one transmission's marks, read with its own dot length.
QString spell(const std::vector<Span>& marks, double lead, double trail, int rate) {
    const double dot = dotLength(marks, lead, trail, rate);
    QString text;
    std::string pattern;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (k > 0) {
            const double gap = static_cast<double>(marks[k].begin - marks[k - 1].end);
            if (gap >= 2.0 * dot) {
                text += letterOf(pattern);
                pattern.clear();
                if (gap >= 5.0 * dot) text += QChar(u' ');
            }
        }
        pattern += static_cast<double>(marks[k].length()) < 2.0 * dot ? '.' : '-';
    }
    return text + letterOf(pattern);
}

} // namespace

QString decodeMorse(const std::vector<std::int16_t>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return {};
    const std::vector<Span> marks = findMarks(toneEnvelope(samples, sampleRate), sampleRate);
    QString text;
    for (std::size_t from = 0; from < marks.size();) {
        std::size_t to = from + 1;
        while (to < marks.size() && sameTransmission(marks[to - 1], marks[to]))
            ++to;
        const std::vector<Span> transmission(marks.begin() + static_cast<std::ptrdiff_t>(from),
                                             marks.begin() + static_cast<std::ptrdiff_t>(to));
        const std::size_t leadFrom = from == 0 ? 0 : marks[from - 1].end;
        const std::size_t trailTo = to == marks.size() ? samples.size() : marks[to].begin;
        if (!text.isEmpty()) text += QChar(u' ');
        text += spell(transmission, static_cast<double>(transmission.front().begin - leadFrom),
                      static_cast<double>(trailTo - transmission.back().end), sampleRate);
        from = to;
    }
    return text;
}

QString decodePlays(const std::vector<RecordedPlay>& plays) {
    QString text;
    for (const RecordedPlay& play : plays)
        text += decodeMorse(play.samples, play.sampleRate);
    return text;
}

std::vector<float> slidingMax(const std::vector<float>& v, std::size_t radius) {
    std::vector<float> out(v.size());
    std::deque<std::size_t> window;
    std::size_t next = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (; next < v.size() && next <= i + radius; ++next) {
            while (!window.empty() && v[window.back()] <= v[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() + radius < i)
            window.pop_front();
        out[i] = v[window.front()];
    }
    return out;
}

} // namespace support
