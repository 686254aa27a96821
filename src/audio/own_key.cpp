#include "audio/own_key.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
// Edges the keyer may hold or hand back within one buffer: far more than a hand can key.
constexpr std::size_t kEdgesPerBuffer = 256;
} // namespace

OwnKey::OwnKey(int rate)
    : rate_(rate), keyer_(settings_.keyer),
      tone_(settings_.toneHz, settings_.amplitude, settings_.front, rate) {
    edges_.reserve(kEdgesPerBuffer);
}

void OwnKey::configure(const OwnKeySettings& s) {
    Event e;
    e.kind = Event::Settings;
    e.settings = s;
    e.settings.keyer.rate = rate_;
    in_.push(e);
}

void OwnKey::lever(keyer::Lever which, bool down, std::int64_t at) {
    Event e;
    e.lever = which;
    e.down = down;
    e.at = at;
    in_.push(e);
}

void OwnKey::takeEdges(std::vector<keyer::Edge>& out) {
    while (const keyer::Edge* e = out_.peek()) {
        out.push_back(*e);
        out_.pop();
    }
}

void OwnKey::apply(const OwnKeySettings& s, std::int64_t at) {
    const bool toneChanged =
        s.toneHz != settings_.toneHz || s.amplitude != settings_.amplitude || s.front != settings_.front;
    if (!s.on && settings_.on) keyer_.stop(at);
    settings_ = s;
    keyer_.setSettings(s.keyer);
    if (toneChanged) pendingTone_ = true;
}

bool OwnKey::sending(std::int64_t at) const {
    if (!settings_.on) return false;
    return down_ || (lastUp_ >= 0 && at - lastUp_ < settings_.hang);
}

void OwnKey::run(std::int64_t first, int frames) {
    const std::int64_t end = first + frames;
    edges_.clear();
    // The events that have come, each where the keyer has got to (this buffer's first sample,
    // when it came while the one before was being heard), or later in this buffer.
    while (const Event* e = in_.peek()) {
        if (e->at >= end && e->kind == Event::Lever) break;
        const std::int64_t at = std::max(e->at, first);
        if (e->kind == Event::Settings) {
            keyer_.run(at, edges_);
            apply(e->settings, at);
        } else if (settings_.on) {
            keyer_.run(at, edges_);
            keyer_.lever(e->lever, e->down, at);
        }
        in_.pop();
    }
    keyer_.run(end, edges_);
    // A new tone or level is taken between marks, so that no tone is cut short by it.
    if (pendingTone_ && tone_.silent() && edges_.empty() && !keyer_.keyDown()) {
        tone_ = keyer::Sidetone(settings_.toneHz, settings_.amplitude, settings_.front, rate_);
        pendingTone_ = false;
    }
    for (const keyer::Edge& e : edges_) {
        down_ = e.down;
        if (!e.down) lastUp_ = e.at;
        out_.push(e); // a reader that has stopped taking loses the newest: the callback never waits
    }
}

void OwnKey::addTone(std::int64_t first, int frames, int ahead, std::int32_t* sum, float level) {
    const std::int64_t end = first + frames;
    if (tone_.silent() && edges_.empty() && !down_) return;
    const int n = std::min(frames + ahead, static_cast<int>(buffer_.size()));
    const int now = std::min(frames, n);
    std::fill(buffer_.begin(), buffer_.begin() + n, std::int16_t{0});
    tone_.render(first, edges_.data(), edges_.size(), buffer_.data(), now);
    // The look-ahead: the tone as it goes on, on a copy (the next buffer renders it for real).
    keyer::Sidetone onward = tone_;
    onward.render(end, nullptr, 0, buffer_.data() + now, n - now);
    if (level == 1.0f) {
        for (int i = 0; i < n; ++i)
            sum[i] += buffer_[static_cast<std::size_t>(i)];
    } else {
        for (int i = 0; i < n; ++i)
            sum[i] += static_cast<std::int32_t>(std::lrint(buffer_[static_cast<std::size_t>(i)] * level));
    }
}

} // namespace audio
