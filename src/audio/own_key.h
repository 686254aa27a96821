#pragma once
// The operator's own key in the audio callback: the paddle's (or the straight key's) presses and
// releases come in with their stream positions, the keyer runs on the stream's own time as each
// buffer is rendered, and its edges key the sidetone at the operator's tone and level into that
// buffer, through the same mixer as every other sound. The edges go back out, for the decoder
// that reads them as characters.
//
// One thread (the window's) gives the levers and the settings, one thread (the window's again)
// takes the edges; the callback takes and gives through fixed rings of atomic indices: it never
// waits, frees or allocates. With the key off (the start-up state) it renders nothing at all.

#include "keyer/keyer.h"
#include "keyer/sidetone.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace audio {

// The key's settings as the sidetone needs them too.
struct OwnKeySettings {
    bool on = false; // off: the levers are ignored and nothing sounds
    keyer::Settings keyer;
    double toneHz = 600;
    std::int16_t amplitude = 32767; // the sidetone's peak: the operator's own level
    int front = 24;                 // samples of each rise and fall of the sidetone
    // After the key goes up, the band stays muted this many samples (the operator is still
    // sending: the spaces between the elements, the characters and the words).
    int hang = 0;
};

// A fixed ring of one producer and one consumer thread.
template <class T, std::size_t N> class OneWayRing {
    static_assert((N & (N - 1)) == 0, "a power of two");

  public:
    bool push(const T& v) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= N) return false; // full: dropped
        items_[head & (N - 1)] = v;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    // The oldest item, left in place (nullptr: none).
    const T* peek() const {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (head_.load(std::memory_order_acquire) == tail) return nullptr;
        return &items_[tail & (N - 1)];
    }
    void pop() { tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

  private:
    std::array<T, N> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

class OwnKey {
  public:
    explicit OwnKey(int rate);

    // The giving thread.
    void configure(const OwnKeySettings& s);
    // A lever went down or up at stream position `at` (samples).
    void lever(keyer::Lever which, bool down, std::int64_t at);
    // The taking thread: the edges keyed since the last call, appended in order.
    void takeEdges(std::vector<keyer::Edge>& out);

    // The callback: runs the keyer over [first, first + frames) (first, then addTone).
    void run(std::int64_t first, int frames);
    // The callback: adds the sidetone of that span to sum, times `level` (the level the mixer
    // gives the operator's own sounds); the `ahead` samples after it (the limiter's look-ahead) get
    // the tone as it would go on with no new edge. Nothing is touched while the key is off and
    // silent.
    void addTone(std::int64_t first, int frames, int ahead, std::int32_t* sum, float level = 1.0f);
    // The callback: the operator is sending at `at` (the key down, or up for less than the hang):
    // the band is muted as for the program's own keying.
    bool sending(std::int64_t at) const;

  private:
    struct Event {
        enum Kind { Lever, Settings } kind = Lever;
        keyer::Lever lever = keyer::Lever::Dot;
        bool down = false;
        std::int64_t at = 0;
        OwnKeySettings settings;
    };
    void apply(const OwnKeySettings& s, std::int64_t at);

    int rate_;
    OneWayRing<Event, 256> in_;
    OneWayRing<keyer::Edge, 1024> out_;
    // The callback's own.
    OwnKeySettings settings_;
    bool pendingTone_ = false; // new tone settings, taken once the sidetone is silent
    keyer::Keyer keyer_;
    keyer::Sidetone tone_;
    std::vector<keyer::Edge> edges_; // reserved: the callback never grows it beyond
    std::array<std::int16_t, 8192 + 64> buffer_{};
    std::int64_t lastUp_ = -1; // where the key last went up (-1: never)
    bool down_ = false;
};

} // namespace audio
