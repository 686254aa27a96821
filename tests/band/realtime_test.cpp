// The band's audio-thread work allocates nothing once built: the receive chain, the noise, the
// static and the station paths are run over many periods with every malloc of the process
// counted (liquid-dsp's C allocations included). Left out of the sanitizer builds, whose own
// allocator takes malloc's place.

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include "band/band_noise.h"
#include "band/fading.h"
#include "band/qrn.h"
#include "band/receive_chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <vector>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
void count() {
    if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

// The process's allocator, counting while armed and otherwise glibc's own.
extern "C" {
void* malloc(std::size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    count();
    return __libc_realloc(p, n);
}
void free(void* p) {
    __libc_free(p);
}
}

namespace {

TEST(RealTime, TheBandsPeriodWorkAllocatesNothing) {
    band::Conditions c;
    c.filterOn = true;
    c.filterWidthHz = 250;
    c.agcOn = true;
    band::ReceiveChain chain(c, 600.0, 8000.0f);
    band::BandNoise noise(1, 1e5, true);
    band::Qrn qrn(120.0, 20.0, 1e5, 2);
    band::Fading path({1.0, 0.0}, {30.0, 0.0}, 3);
    std::vector<float> mix(64), voice(64, 1000.0f);

    // The count sees an allocation made while armed.
    armed = true;
    auto* probe = new std::vector<int>(10);
    armed = false;
    delete probe;
    ASSERT_GE(allocations.load(), 1);
    allocations = 0;

    armed = true;
    for (int period = 0; period < 8000 * 60 / 64; ++period) {
        noise.generate(mix.data(), 64);
        qrn.addTo(mix.data(), 64);
        path.process(voice.data(), 64);
        if (period % 50 == 0) path.skip(64);
        for (int i = 0; i < 64; ++i)
            mix[i] += voice[i];
        chain.process(mix.data(), 64);
    }
    armed = false;
    EXPECT_EQ(allocations.load(), 0);
}

} // namespace

#endif
