/*
 * Measures how long callbacks take, by thread CPU time and by the monotonic clock. A mark taken at
 * the start of a callback is handed back at its end, and both differences go into histograms of
 * relaxed atomic counters, which the summary turns into percentiles and worst cases as percentages
 * of the period.
 */
#include "audio/callback_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace audio {
namespace {

std::int64_t nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

CallbackTiming::Mark CallbackTiming::now() {
    // The CPU clock belongs to the calling thread, so both marks of a callback must be taken on
    // the same thread.
    return {nanoseconds(CLOCK_THREAD_CPUTIME_ID), nanoseconds(CLOCK_MONOTONIC)};
}

void CallbackTiming::Spread::add(std::int64_t ns) {
    // Durations beyond the range land in the last bin; only the worst value keeps their true
    // length.
    const auto bin = static_cast<std::size_t>(std::clamp<std::int64_t>(ns / kBinNs, 0, kBins - 1));
    bins[bin].fetch_add(1, std::memory_order_relaxed);
    std::int64_t seen = worst.load(std::memory_order_relaxed);
    // A failed exchange reloads the seen value, so the loop ends once a longer time is stored.
    while (ns > seen && !worst.compare_exchange_weak(seen, ns, std::memory_order_relaxed)) {
    }
}

std::int64_t CallbackTiming::Spread::percentile(double share, std::uint64_t count) const {
    // The nearest rank: the ceil(share × count)-th shortest callback.
    const auto rank =
        std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(count))));
    std::uint64_t upTo = 0;
    for (int i = 0; i < kBins; ++i) {
        upTo += bins[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
        // Returns the bin's upper edge, so the result is rounded up to a bin width.
        if (upTo >= rank) return static_cast<std::int64_t>(i + 1) * kBinNs;
    }
    return static_cast<std::int64_t>(kBins) * kBinNs;
}

void CallbackTiming::add(const Mark& begin) {
    const Mark end = now();
    cpu_.add(end.cpuNs - begin.cpuNs);
    wall_.add(end.wallNs - begin.wallNs);
    count_.fetch_add(1, std::memory_order_relaxed);
}

std::string CallbackTiming::summary(std::int64_t periodNs) const {
    const std::uint64_t n = count();
    const auto share = [periodNs](std::int64_t ns) { return 100.0 * static_cast<double>(ns) / periodNs; };
    char line[256];
    std::snprintf(
        line, sizeof line,
        "callbacks %llu period %lld cpu p99 %.2f p99.9 %.2f worst %.2f clock p99 %.2f p99.9 %.2f worst %.2f",
        static_cast<unsigned long long>(n), static_cast<long long>(periodNs), share(cpu_.percentile(0.99, n)),
        share(cpu_.percentile(0.999, n)), share(cpu_.worst.load(std::memory_order_relaxed)),
        share(wall_.percentile(0.99, n)), share(wall_.percentile(0.999, n)),
        share(wall_.worst.load(std::memory_order_relaxed)));
    return line;
}

} // namespace audio
