#pragma once
// The pile-up: the stations that answer the operator's CQ at once, and who of them calls when.
// It plans, it sounds nothing: every plan is a list of starts on the stream clock (in samples),
// which the trainer turns into voices. Each `end` it is given is where the last tone of the
// operator's sound ended, not the silence the sound closes with. The stations themselves are drawn by the
// trainer's own draw (a callbook row, exchange, speed, pitch, strength and edge, as one station is drawn for
// a contact); the pool keeps a call from being in the pile twice, keeps the callers' pitches
// apart so that an ear can tell them apart, spreads their starts, and decides who gives up.
//
// A contact with a pile-up goes: cq() after the operator's CQ; call() after each call the
// operator sends while nobody is being worked (also F5 with a partial call); when call() gives
// a station to work, the dialogue works it as one station is worked, and tu() follows the
// closing, whether logged or not; again() when the operator asks the pile to call again.

#include "pileup/station.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pileup {

struct PoolSettings {
    double activity = 3.0; // 1..6: the mean number of new callers after a CQ, half of it after a TU
    // The range the callers' pitches are drawn in, [min, max) Hz: the trainer's range, or the
    // band's tuning span around the operator's pitch.
    int pitchMinHz = 500, pitchMaxHz = 900;
    int sampleRate = 8000;
};

struct Caller {
    int id = 0; // unique in the session
    Station station;
    int patience = 0; // how many times it calls before it gives up, 2..6
    int calls = 0;    // how many times it has called
};

// One caller's call, planned: it starts at `at` (stream samples) and sends its call `repeats`
// times (1, or 2 for one call in ten).
struct Start {
    int id = 0;
    std::int64_t at = 0;
    int repeats = 1;
    bool tailEnd = false; // started right after the operator's " TU"

    bool operator==(const Start&) const = default;
};

// What the operator's call brought.
enum class Reply {
    Nobody,  // it was meant for nobody: the pile calls again
    Exact,   // a caller's exact call: that one is worked, the others keep quiet
    Near,    // a close copy of exactly one caller's call: that one answers "DE <call>" and is worked
    Partial, // meant for several, or by a pattern: those call again, the best first
    Busy,    // a station is being worked already: nothing changes
};

struct Answer {
    Reply reply = Reply::Nobody;
    std::optional<Caller> working; // the caller now being worked (Exact and Near)
    std::vector<Start> starts;
};

class CallerPool {
  public:
    // uniform: the trainer's generator, a value in [0, 1) per call.
    CallerPool(const PoolSettings& settings, std::function<double()> uniform);
    // The trainer's draw of one station; the pool draws again when the call is in the pile.
    using Draw = std::function<Station()>;

    void setSettings(const PoolSettings& settings) { settings_ = settings; }
    const PoolSettings& settings() const { return settings_; }

    // The operator's CQ ended at `end`: at least one new caller joins (Poisson with the
    // activity as mean; fewer only when the pitch range is full), and the whole pile calls.
    std::vector<Start> cq(std::int64_t end, const Draw& draw);
    // The operator's call ended at `end` (Enter, or F5 with a partial call while nobody is
    // worked); copy is what was sent. Exact and Near hand the caller to the dialogue, which
    // works it as the one station of a contact (Near: it answers "DE <call>" first).
    // Partial: the callers the copy fits call again, each as in a round (one out of patience
    // leaves instead); the others keep quiet.
    Answer call(std::int64_t end, const QString& copy);
    // The closing ended at `end`. logged: the station being worked leaves the pile worked; not
    // logged (NIL), it goes back to waiting and calls on until its patience runs out. Then the
    // waiting callers call again (one in five of them a tail-ender right after the " TU") and
    // Poisson(activity / 2) new ones join.
    std::vector<Start> tu(std::int64_t end, const Draw& draw, bool logged = true);
    // The pile is asked to call again (nobody being worked): every waiting caller calls.
    std::vector<Start> again(std::int64_t end);
    // The station being worked goes back to waiting, without a round and with the calls it has
    // made so far: the operator left it (a new CQ) before the closing.
    void release();
    // Empties the pile (a new contest, pile-ups turned off); the counts start again.
    void clear();

    const std::vector<Caller>& waiting() const { return waiting_; }
    const std::optional<Caller>& working() const { return working_; }
    // Callers who gave up waiting (the session's count for its report); new callers who stayed
    // away, finding no free pitch or drawn only with calls already in the pile.
    int gaveUp() const { return gaveUp_; }
    int crowdedOut() const { return crowdedOut_; }

    // Timing of the calls, in milliseconds.
    static constexpr int staggerMinMs = 100, staggerMaxMs = 800; // after the operator's last tone
    static constexpr int tailEndMaxMs = 100;                     // a tail-ender starts within this
    static constexpr int startGapMs = 60;                        // between any two starts
    static constexpr int pitchGapHz = 30;                        // between any two callers
    static constexpr int patienceMin = 2, patienceMax = 6;
    static constexpr double repeatShare = 0.1, tailEndShare = 0.2;
    static constexpr int drawTries = 20; // draws of a station whose call is already in the pile

  private:
    int poisson(double mean);
    std::int64_t ms(int milliseconds) const;
    void join(int count, const Draw& draw);
    // It has called as often as it would: at its next turn it leaves.
    static bool outOfPatience(const Caller& c) { return c.calls >= c.patience; }
    // Every waiting caller takes its turn: out of patience it leaves, else it calls; fresh ones
    // call for the first time. Tail-enders start in the tail window. Only the station being
    // worked is out of the rounds, whoever the operator's partial calls were meant for.
    std::vector<Start> round(std::int64_t end, bool withTailEnders);
    Start plan(Caller& c, std::int64_t from, std::int64_t to, bool tailEnd);
    std::int64_t freeStart(std::int64_t from, std::int64_t to);
    // Starts long before the operator's sound ended no longer stand in the way of new ones.
    void forgetStartsBefore(std::int64_t end);

    PoolSettings settings_;
    std::function<double()> uniform_;
    std::vector<Caller> waiting_;
    std::optional<Caller> working_;
    std::vector<std::int64_t> starts_; // recent starts, kept 60 ms apart from every new one
    int nextId_ = 1;
    int gaveUp_ = 0, crowdedOut_ = 0;
};

// A value in [lo, hi) drawn uniformly among the integers at least `gap` away from every one
// of `taken`; nothing when there is none. Pitches and starts are spread with it.
std::optional<std::int64_t> drawApart(std::int64_t lo, std::int64_t hi, std::vector<std::int64_t> taken,
                                      std::int64_t gap, double u);

} // namespace pileup
