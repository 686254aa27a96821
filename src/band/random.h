#pragma once
// The band's own random numbers: a small seeded generator (xoshiro256**, seeded through
// splitmix64) with uniform and Gaussian draws. Every generator of the band draws from its own
// instance, seeded from the trainer's seed, so a fixed seed reproduces the same band sample for
// sample, on any thread, without a shared state. Drawing never allocates.

#include <cstdint>

namespace band {

class Random {
  public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Standard normal (mean 0, variance 1).
    double gaussian();
    // A seed for another generator, drawn from this one.
    std::uint64_t fork() { return next(); }

  private:
    std::uint64_t s_[4];
    double spare_ = 0.0;
    bool hasSpare_ = false;
};

} // namespace band
