#pragma once
// The operator's own key: a straight key, or a paddle through an iambic keyer (modes A and B,
// with dot and dash memories), turned into the key's edges on the output stream's own time.
//
// Time is the stream's: a position counts samples at the stream's rate, so the keyer sounds
// exactly where the audio callback renders it, whatever the wall clock does. The callback (or
// a test) gives the paddle's presses and releases at their positions, in order, and runs the
// keyer up to the end of each buffer; the edges it hands back key the sidetone and the decoder.
//
// An iambic keyer times each element itself: a dot is one unit, a dash three, each followed by a
// one-unit space (the weight moves the boundary between the mark and its space, the element's
// period stays). While an element is sent, a press of the other paddle is remembered and that
// element follows (the dot memory during a dash, the dash memory during a dot). Squeezing both
// paddles alternates the elements. The modes differ only when the squeeze ends: mode A ends with
// the element being sent, mode B adds the other element once more (the other paddle was down
// while it was sent).

#include <cstdint>
#include <vector>

namespace keyer {

enum class Mode { Straight, IambicA, IambicB };
// A paddle's two levers; a straight key is either one.
enum class Lever { Dot, Dash };

struct Edge {
    std::int64_t at; // stream position of the first sample of the new state
    bool down;
    bool operator==(const Edge&) const = default;
};

struct Settings {
    Mode mode = Mode::IambicB;
    double wpm = 25; // the keyer's speed, PARIS words per minute
    int weight = 50; // the mark's share of a dot's period, 25 to 75 per cent
    int rate = 8000; // samples per second of the stream
};

// One unit (a dot's length) in samples at `wpm`.
double unitSamples(double wpm, int rate);

class Keyer {
  public:
    explicit Keyer(Settings s = {});

    // Takes effect with the next element.
    void setSettings(const Settings& s);
    const Settings& settings() const { return settings_; }

    // A lever goes down or up at stream position `at`. Events come in order of time; one earlier
    // than where the keyer has been run to acts where it has got to.
    void lever(Lever which, bool down, std::int64_t at);
    // Runs the keyer up to `until` and appends the edges before it, in order.
    void run(std::int64_t until, std::vector<Edge>& out);
    // Stops at once (the operator's Esc): the key goes up at `at` if it is down, the memories and
    // the levers are forgotten until they are pressed again.
    void stop(std::int64_t at);

    bool keyDown() const { return down_; }
    // True while an element (its mark or its space) is being sent.
    bool busy() const { return sending_; }

  private:
    void advance(std::int64_t t);
    void startElement(Lever which, double at);
    void finishElement();
    void edgeAt(std::int64_t at, bool down);

    Settings settings_;
    bool dotLever_ = false, dashLever_ = false;
    // The element being sent: its kind, where its mark ends and where its space ends.
    bool sending_ = false;
    Lever element_ = Lever::Dot;
    double markEnd_ = 0, end_ = 0;
    bool markEnded_ = false;
    bool dotMemory_ = false, dashMemory_ = false;
    bool down_ = false;
    std::int64_t reached_ = 0;
    std::vector<Edge> pending_;
};

} // namespace keyer
