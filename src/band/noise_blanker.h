#pragma once
// "Подавитель импульсных помех": the receiver's noise blanker, ahead of its CW filter, on the wide
// band. It watches the mean magnitude of what it hears (the band noise and the signals, over some
// 10 ms) and silences the receiver whenever a sample stands far above it: from half a
// millisecond before (its input is delayed by that much, so the gate is shut before the impulse's
// edge arrives) to half a millisecond after. An impulse of static is gone whole; its ring in the filter
// never starts.
//
// Its cost is a receiver's: it cannot tell a strong station's keying edge from an impulse. A
// blank that goes on for more than 3 ms is taken for a signal: the gate opens and the blanker
// takes the new level for its reference. So each element of a station far above the noise loses
// up to 3 ms at its start, and an impulse during a strong station's element still blanks it.
//
// Real-time safe: no allocation after construction, no lock.

#include <array>
#include <cstdint>

namespace band {

class NoiseBlanker {
  public:
    explicit NoiseBlanker(double sampleRate = 8000.0);

    void process(float* samples, int n);

    // Samples it has silenced so far.
    std::int64_t blanked() const { return blanked_; }
    // How late its output comes, in samples.
    int delay() const { return delay_; }

    // A sample this many times the mean magnitude is an impulse.
    static constexpr float kThreshold = 5.0f;

  private:
    static constexpr int kMaxDelay = 64;
    int delay_;
    int hold_;
    int longest_;
    float slow_;
    float fast_;
    float reference_ = 0.0f;
    float level_ = 0.0f;
    int shut_ = 0; // samples the gate stays shut for
    int run_ = 0;  // samples shut in a row
    int at_ = 0;
    std::int64_t blanked_ = 0;
    std::array<float, kMaxDelay> line_{};
};

} // namespace band
