#include "keyer/keyer.h"

#include <algorithm>
#include <cmath>

namespace keyer {

double unitSamples(double wpm, int rate) {
    // PARIS: 50 units a word.
    return static_cast<double>(rate) * 60.0 / (50.0 * std::clamp(wpm, 5.0, 99.0));
}

Keyer::Keyer(Settings s) : settings_(s) {
    // The audio callback runs the keyer: the edges it holds between two runs never need more.
    pending_.reserve(64);
}

void Keyer::setSettings(const Settings& s) {
    settings_ = s;
}

void Keyer::edgeAt(std::int64_t at, bool down) {
    if (down == down_) return;
    down_ = down;
    if (!pending_.empty() && pending_.back().at == at) {
        // A mark and its end on one sample are no mark at all.
        pending_.pop_back();
        return;
    }
    pending_.push_back({at, down});
}

void Keyer::startElement(Lever which, double at) {
    const double unit = unitSamples(settings_.wpm, settings_.rate);
    const double extra = (std::clamp(settings_.weight, 25, 75) - 50) / 50.0 * unit;
    const double mark = (which == Lever::Dot ? unit : 3 * unit) + extra;
    sending_ = true;
    element_ = which;
    markEnded_ = false;
    markEnd_ = at + mark;
    end_ = at + mark + (unit - extra);
    dotMemory_ = dashMemory_ = false;
    // Mode B remembers the other lever whenever it is down while the element is sent, so a
    // squeeze held at the element's start counts; mode A only a press during the element.
    if (settings_.mode == Mode::IambicB) {
        if (which == Lever::Dot && dashLever_) dashMemory_ = true;
        if (which == Lever::Dash && dotLever_) dotMemory_ = true;
    }
    edgeAt(std::llround(at), true);
}

void Keyer::finishElement() {
    const double at = end_;
    const bool dot = element_ == Lever::Dot;
    const bool other = dot ? (dashMemory_ || dashLever_) : (dotMemory_ || dotLever_);
    const bool same = dot ? dotLever_ : dashLever_;
    sending_ = false;
    if (other)
        startElement(dot ? Lever::Dash : Lever::Dot, at);
    else if (same)
        startElement(element_, at);
}

void Keyer::advance(std::int64_t t) {
    while (sending_) {
        const double next = markEnded_ ? end_ : markEnd_;
        if (std::llround(next) > t) break;
        if (!markEnded_) {
            markEnded_ = true;
            edgeAt(std::llround(markEnd_), false);
        } else {
            finishElement();
        }
    }
    reached_ = std::max(reached_, t);
}

void Keyer::lever(Lever which, bool down, std::int64_t at) {
    at = std::max(at, reached_);
    advance(at);
    bool& lever = which == Lever::Dot ? dotLever_ : dashLever_;
    const bool pressed = down && !lever;
    lever = down;
    if (settings_.mode == Mode::Straight) {
        edgeAt(at, dotLever_ || dashLever_);
        return;
    }
    if (!pressed) return;
    if (!sending_) {
        startElement(which, static_cast<double>(at));
    } else if (which != element_) {
        (which == Lever::Dot ? dotMemory_ : dashMemory_) = true;
    }
}

void Keyer::stop(std::int64_t at) {
    at = std::max(at, reached_);
    advance(at);
    sending_ = false;
    dotLever_ = dashLever_ = false;
    dotMemory_ = dashMemory_ = false;
    edgeAt(at, false);
}

void Keyer::run(std::int64_t until, std::vector<Edge>& out) {
    advance(until);
    auto firstLater =
        std::find_if(pending_.begin(), pending_.end(), [until](const Edge& e) { return e.at >= until; });
    out.insert(out.end(), pending_.begin(), firstLater);
    pending_.erase(pending_.begin(), firstLater);
}

} // namespace keyer
