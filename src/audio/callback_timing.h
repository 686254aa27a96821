#pragma once
// How long the device callback takes, for the timing probe (probe.h): each callback's CPU time
// on its own thread and its time by the clock, counted into fixed bins without a lock, a wait
// or an allocation, so that it can be kept from inside the callback. Another thread reads the
// summary: the count, the 99th and 99.9th percentiles and the worst, each as a share of the
// period.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace audio {

class CallbackTiming {
  public:
    // Bins of 5 microseconds up to 20 ms; longer ones fall in the last.
    static constexpr int kBinNs = 5000;
    static constexpr int kBins = 4000;

    // The present thread's CPU time and the monotonic clock, in nanoseconds.
    struct Mark {
        std::int64_t cpuNs = 0;
        std::int64_t wallNs = 0;
    };
    static Mark now();

    // The callback: one more, from `begin` to now.
    void add(const Mark& begin);
    std::uint64_t count() const { return count_.load(std::memory_order_relaxed); }
    // "callbacks <count> period <ns> cpu p99 <%> p99.9 <%> worst <%> clock p99 <%> p99.9 <%> worst <%>".
    std::string summary(std::int64_t periodNs) const;

  private:
    struct Spread {
        std::array<std::atomic<std::uint32_t>, kBins> bins{};
        std::atomic<std::int64_t> worst{0};
        void add(std::int64_t ns);
        // The upper edge of the bin holding the callback at the given share (its nearest rank), in ns.
        std::int64_t percentile(double share, std::uint64_t count) const;
    };
    Spread cpu_;
    Spread wall_;
    std::atomic<std::uint64_t> count_{0};
};

} // namespace audio
