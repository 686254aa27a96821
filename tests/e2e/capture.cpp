#include "capture.h"

#include "support/morse_decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

// A sample at or above this magnitude is tone; the trainer's quietest tone peaks at 10872, and
// without noise the rest of the capture is exact zeros.
constexpr int threshold = 64;
// A run of this many quiet samples ends a mark (a tone's zero crossings last one or two).
constexpr std::size_t quietEnd = 8;
// A burst shorter than this is no keyed element (the shortest dot is 20 ms): the ringing of the
// receiver's CW filter as a mark dies away, or a click of static.
constexpr std::size_t shortestMark = 16;

double pitchOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double a = s[i - 1], b = s[i];
        if ((a < 0 && b >= 0) || (a >= 0 && b < 0)) {
            const double t = static_cast<double>(i - 1) + (a == b ? 0.0 : a / (a - b));
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 3 || last <= first) return 0;
    return (crossings - 1) / 2.0 / ((last - first) / Capture::rate);
}

} // namespace

Capture::Capture(std::string path) : path_(std::move(path)) {}

void Capture::poll() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const auto end = static_cast<std::size_t>(in.tellg());
    if (end <= offset_) return;
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string bytes(end - offset_, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    offset_ += bytes.size();
    bytes = pending_ + bytes;
    const std::size_t whole = bytes.size() / 2;
    for (std::size_t i = 0; i < whole; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        samples_.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8))));
    }
    pending_ = bytes.substr(2 * whole);
}

double Capture::pitch(std::size_t from, std::size_t to) const {
    return pitchOf(samples_, from, std::min(to, samples_.size()));
}

int Capture::peak(std::size_t from, std::size_t to) const {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, samples_.size()); ++i)
        p = std::max(p, std::abs(int(samples_[i])));
    return p;
}

void Capture::feedEar(std::size_t from) const {
    if (!ear_ || earFrom_ != from) {
        ear_ = std::make_unique<support::NarrowEar>(rate);
        earFrom_ = from;
    }
    const std::size_t fed = earFrom_ + ear_->size();
    if (samples_.size() > fed) ear_->add(samples_.data() + fed, samples_.size() - fed);
}

std::vector<Mark> Capture::narrowMarks(std::size_t from) const {
    feedEar(from);
    std::vector<Mark> out;
    for (const support::NarrowEar::Mark& m : ear_->marks())
        out.push_back({from + m.start, from + m.end, m.hz, static_cast<int>(m.level)});
    return out;
}

std::size_t Capture::lastStoodOut(std::size_t from) const {
    feedEar(from);
    return ear_->lastStoodOut() > 0 ? from + ear_->lastStoodOut() : 0;
}

std::vector<Mark> Capture::marks(std::size_t from) const {
    if (narrow_) return narrowMarks(from);
    std::vector<Mark> out;
    const std::size_t n = samples_.size();
    std::size_t i = from;
    while (i < n) {
        while (i < n && std::abs(samples_[i]) < threshold)
            ++i;
        if (i >= n) break;
        const std::size_t start = i;
        std::size_t lastLoud = i;
        int peak = 0;
        while (i < n && i - lastLoud <= quietEnd) {
            const int v = std::abs(samples_[i]);
            if (v >= threshold) lastLoud = i;
            peak = std::max(peak, v);
            ++i;
        }
        if (i - lastLoud <= quietEnd)
            break; // still sounding at the end of what is written: not a whole mark yet
        if (lastLoud + 1 - start < shortestMark) continue;
        out.push_back({start, lastLoud + 1, pitchOf(samples_, start, lastLoud + 1), peak});
    }
    return out;
}

bool Capture::waitHeard(std::size_t from, int quietMs, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::size_t quiet = static_cast<std::size_t>(quietMs) * rate / 1000;
    while (std::chrono::steady_clock::now() < end) {
        poll();
        const std::vector<Mark> m = marks(from);
        // Through the noise, a station that has only begun (a mark or two, not yet read as a
        // signal's) breaks the silence too.
        const std::size_t last = m.empty() ? 0 : std::max(m.back().end, narrow_ ? lastStoodOut(from) : 0);
        if (!m.empty() && size() >= last + quiet) return true;
        // (The narrow ear reads the whole stretch again each time: not too often.)
        std::this_thread::sleep_for(std::chrono::milliseconds(narrow_ ? 40 : 10));
    }
    return false;
}

bool Capture::waitSize(std::size_t samples, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        poll();
        if (size() >= samples) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<Transmission> Capture::heard(std::size_t from, double operatorHz) const {
    std::vector<Transmission> out;
    const std::vector<Mark> all = marks(from);
    std::vector<Party> party;
    for (const Mark& m : all)
        party.push_back(std::abs(m.hz - operatorHz) < 30 ? Party::Operator : Party::Station);
    // One mark whose pitch read as the other party's, alone between two marks of one party that
    // follow it closely, is that party's: a short mark of a station tuned near the operator,
    // faded and through the filter, can read 30 Hz or less off the operator's pitch, and nobody
    // sends a single element inside another's transmission.
    const std::size_t close = rate * 3 / 10;
    for (std::size_t i = 1; i + 1 < all.size(); ++i)
        if (party[i] != party[i - 1] && party[i - 1] == party[i + 1] &&
            all[i].start - all[i - 1].end < close && all[i + 1].start - all[i].end < close)
            party[i] = party[i - 1];
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (out.empty() || out.back().party != party[i]) out.push_back({party[i], {}, {}, 0});
        out.back().marks.push_back(all[i]);
    }
    for (Transmission& t : out) {
        double sum = 0;
        for (const Mark& m : t.marks)
            sum += m.hz;
        t.hz = sum / static_cast<double>(t.marks.size());
        if (narrow_) {
            // Through the noise: the marks as heard, keyed again clean, are what is read.
            std::vector<support::NarrowEar::Mark> heardMarks;
            for (const Mark& m : t.marks)
                heardMarks.push_back({m.start, m.end, m.hz, static_cast<double>(m.peak)});
            t.text =
                support::decodeMorse(support::keyedAgain(heardMarks, rate), rate).trimmed().toStdString();
        } else {
            t.text = decode(t.marks, samples_);
        }
    }
    return out;
}

std::size_t dotSamples(const std::vector<Mark>& marks) {
    std::size_t shortest = SIZE_MAX;
    for (const Mark& m : marks)
        shortest = std::min(shortest, m.end - m.start);
    if (marks.empty()) return 0;
    // Detection loses a sample or two at the quiet ends of the edges.
    return (shortest + 4) / 8 * 8;
}

std::string decode(const std::vector<Mark>& marks, const std::vector<std::int16_t>& samples) {
    if (marks.empty()) return {};
    // The transmission alone: its marks as captured, silence everywhere else.
    const std::size_t from = marks.front().start;
    std::vector<std::int16_t> own(marks.back().end - from + 2 * quietEnd, 0);
    for (const Mark& m : marks)
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(m.start),
                  samples.begin() + static_cast<std::ptrdiff_t>(m.end),
                  own.begin() + static_cast<std::ptrdiff_t>(m.start - from));
    return support::decodeMorse(own, Capture::rate).trimmed().toStdString();
}

std::string describe(const std::vector<Transmission>& heard) {
    std::string out;
    for (const Transmission& t : heard) {
        if (!out.empty()) out += " | ";
        out += (t.party == Party::Operator ? "op[" : "st[") + std::to_string(static_cast<int>(t.hz)) +
               "]:" + t.text;
    }
    return out;
}

} // namespace e2e
