// The mixer's callback never allocates, frees or takes a lock: it runs on a thread marked as the
// audio thread while other threads change the noise recording, hand over hundreds of sounds at
// once and run a pile-up over faded paths with the receiver changed under it, and every malloc,
// free, operator new and delete and every mutex, read-write lock, condition wait, spin lock and
// semaphore wait of the process is trapped while the marked thread is inside the callback.
//
// The traps replace the C library's allocator and lock entry points in this program, which the
// sanitizers replace themselves: this program is left out of the sanitizer builds.

#include "audio/voice_mixer.h"
#include "band/conditions.h"
#include "band/fading.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <thread>
#include <vector>

// ---- the traps ------------------------------------------------------------------------------

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

enum Trap { kAlloc, kFree, kLock, kTraps };
const char* const kTrapNames[kTraps] = {"allocation", "free", "lock or wait"};

thread_local bool insideCallback = false;
std::array<std::atomic<long>, kTraps> trapped{};
std::array<std::atomic<const char*>, kTraps> firstTrapped{};

void trap(Trap what, const char* where) {
    if (!insideCallback) return;
    trapped[what].fetch_add(1, std::memory_order_relaxed);
    const char* none = nullptr;
    firstTrapped[what].compare_exchange_strong(none, where);
}

// The C library's own entry point behind one of ours, looked up once.
template <class F> F real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) std::abort();
    return reinterpret_cast<F>(f);
}

} // namespace

extern "C" {
void* malloc(std::size_t n) {
    trap(kAlloc, "malloc");
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    trap(kAlloc, "calloc");
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    trap(kAlloc, "realloc");
    return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    trap(kAlloc, "aligned_alloc");
    return __libc_memalign(alignment, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    trap(kAlloc, "memalign");
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    trap(kAlloc, "posix_memalign");
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    if (p) trap(kFree, "free");
    __libc_free(p);
}

int pthread_mutex_lock(pthread_mutex_t* m) {
    trap(kLock, "pthread_mutex_lock");
    static const auto f = real<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
    return f(m);
}
int pthread_mutex_trylock(pthread_mutex_t* m) {
    trap(kLock, "pthread_mutex_trylock");
    static const auto f = real<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
    return f(m);
}
int pthread_mutex_timedlock(pthread_mutex_t* m, const timespec* t) {
    trap(kLock, "pthread_mutex_timedlock");
    static const auto f = real<int (*)(pthread_mutex_t*, const timespec*)>("pthread_mutex_timedlock");
    return f(m, t);
}
int pthread_mutex_clocklock(pthread_mutex_t* m, clockid_t c, const timespec* t) {
    trap(kLock, "pthread_mutex_clocklock");
    static const auto f =
        real<int (*)(pthread_mutex_t*, clockid_t, const timespec*)>("pthread_mutex_clocklock");
    return f(m, c, t);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* l) {
    trap(kLock, "pthread_rwlock_rdlock");
    static const auto f = real<int (*)(pthread_rwlock_t*)>("pthread_rwlock_rdlock");
    return f(l);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* l) {
    trap(kLock, "pthread_rwlock_wrlock");
    static const auto f = real<int (*)(pthread_rwlock_t*)>("pthread_rwlock_wrlock");
    return f(l);
}
int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
    trap(kLock, "pthread_cond_wait");
    static const auto f = reinterpret_cast<int (*)(pthread_cond_t*, pthread_mutex_t*)>(
        dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    return f(c, m);
}
int pthread_cond_timedwait(pthread_cond_t* c, pthread_mutex_t* m, const timespec* t) {
    trap(kLock, "pthread_cond_timedwait");
    static const auto f = reinterpret_cast<int (*)(pthread_cond_t*, pthread_mutex_t*, const timespec*)>(
        dlvsym(RTLD_NEXT, "pthread_cond_timedwait", "GLIBC_2.3.2"));
    return f(c, m, t);
}
int pthread_cond_clockwait(pthread_cond_t* c, pthread_mutex_t* m, clockid_t clock, const timespec* t) {
    trap(kLock, "pthread_cond_clockwait");
    static const auto f = real<int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*)>(
        "pthread_cond_clockwait");
    return f(c, m, clock, t);
}
int pthread_spin_lock(pthread_spinlock_t* l) {
    trap(kLock, "pthread_spin_lock");
    static const auto f = real<int (*)(pthread_spinlock_t*)>("pthread_spin_lock");
    return f(l);
}
int sem_wait(sem_t* s) {
    trap(kLock, "sem_wait");
    static const auto f = real<int (*)(sem_t*)>("sem_wait");
    return f(s);
}
int sem_timedwait(sem_t* s, const timespec* t) {
    trap(kLock, "sem_timedwait");
    static const auto f = real<int (*)(sem_t*, const timespec*)>("sem_timedwait");
    return f(s, t);
}
}

// operator new and delete go to malloc and free above; they are trapped here as well so that the
// test does not depend on how the C++ library builds them.
void* operator new(std::size_t n) {
    trap(kAlloc, "operator new");
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    trap(kAlloc, "operator new[]");
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    trap(kAlloc, "operator new");
    return __libc_malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    trap(kAlloc, "operator new (aligned)");
    if (void* p = __libc_memalign(static_cast<std::size_t>(a), n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p) trap(kFree, "operator delete");
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    if (p) trap(kFree, "operator delete[]");
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    if (p) trap(kFree, "operator delete");
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    if (p) trap(kFree, "operator delete[]");
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    if (p) trap(kFree, "operator delete (aligned)");
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    if (p) trap(kFree, "operator delete (aligned)");
    __libc_free(p);
}

// ---- the tests ------------------------------------------------------------------------------

namespace {

constexpr int kRate = 8000;
constexpr int kPeriod = 64;

std::vector<std::int16_t> tone(double hz, double amplitude, int n) {
    std::vector<std::int16_t> t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        t[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return t;
}

// The device's thread: renders periods one after another, each inside the trap, on a clock of
// its own (a period per call, far faster than the device would), until told to stop.
class AudioThread {
  public:
    explicit AudioThread(audio::VoiceMixer& mixer) : mixer_(mixer), thread_([this] { run(); }) {}
    ~AudioThread() { stop(); }
    void stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // While held, the device takes nothing (as when it starts late): what is handed over meanwhile
    // is all there at the next callback.
    void hold(bool held) { held_ = held; }
    long periods() const { return periods_.load(); }
    long loudPeriods() const { return loud_.load(); }
    // Waits (outside the trap) until the callback has rendered `n` more periods.
    void runFor(long n) const {
        const long until = periods_.load() + n;
        while (periods_.load() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

  private:
    void run() {
        std::vector<std::int16_t> out(kPeriod);
        const auto t0 = std::chrono::steady_clock::now();
        std::int64_t at = 0;
        while (!done_.load()) {
            if (held_.load()) {
                std::this_thread::yield();
                continue;
            }
            const auto now = t0 + std::chrono::microseconds(at * 1'000'000 / kRate);
            insideCallback = true;
            mixer_.render(out.data(), kPeriod, now);
            insideCallback = false;
            at += kPeriod;
            bool loud = false;
            for (std::int16_t v : out)
                loud = loud || v != 0;
            loud_ += loud ? 1 : 0;
            ++periods_;
            if (periods_ % 16 == 0) std::this_thread::yield();
        }
    }

    audio::VoiceMixer& mixer_;
    std::atomic<bool> done_{false}, held_{false};
    std::atomic<long> periods_{0}, loud_{0};
    std::thread thread_;
};

class CallbackTrap : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k = 0; k < kTraps; ++k) {
            trapped[static_cast<std::size_t>(k)] = 0;
            firstTrapped[static_cast<std::size_t>(k)] = nullptr;
        }
    }
    void expectNothingTrapped() {
        for (std::size_t k = 0; k < kTraps; ++k) {
            const char* first = firstTrapped[k].load();
            EXPECT_EQ(trapped[k].load(), 0)
                << kTrapNames[k] << " in the callback, the first in " << (first ? first : "-");
        }
    }
};

// The traps see what the callback's thread does inside it, and nothing outside it.
TEST_F(CallbackTrap, SeesAnAllocationAFreeAndALockOnTheMarkedThread) {
    std::mutex m;
    insideCallback = true;
    auto* p = new std::vector<int>(10);
    delete p;
    m.lock();
    m.unlock();
    insideCallback = false;
    EXPECT_GE(trapped[kAlloc].load(), 1);
    EXPECT_GE(trapped[kFree].load(), 1);
    EXPECT_GE(trapped[kLock].load(), 1);
    const long before = trapped[kAlloc].load();
    std::thread([] { delete new int(3); }).join();
    EXPECT_EQ(trapped[kAlloc].load(), before) << "another thread is not trapped";
}

// The noise recording (a 240 KB one, as "ВЧ" is) replaced, silenced, paused and resumed over and
// over while the callback plays it: the recording the callback was playing is freed outside it.
TEST_F(CallbackTrap, NoiseChanges) {
    audio::VoiceMixer mixer(kRate, kPeriod);
    AudioThread audio(mixer);
    for (int i = 0; i < 200; ++i) {
        // The mixer's is the only hold on each recording: the setter lets go of it at once.
        mixer.setNoise(std::make_shared<const std::vector<std::int16_t>>(tone(300.0 + i, 3000.0, 120000)));
        audio.runFor(3);
        if (i % 3 == 0) mixer.stopNoise();
        if (i % 5 == 0) mixer.setNoiseLoop(i % 10 == 0);
        audio.runFor(1);
        mixer.playNoise();
        if (i % 7 == 0) mixer.setNoise(nullptr);
        audio.runFor(1);
    }
    mixer.setNoise(nullptr);
    audio.runFor(4);
    audio.stop();
    EXPECT_GT(audio.loudPeriods(), 200) << "the callback played the noise";
    expectNothingTrapped();
}

// Three hundred sounds handed over at once, sidetone and received ones, on a clean band and with
// the receiver on: all of them are mixed and let go of without the callback growing a list.
TEST_F(CallbackTrap, ThreeHundredVoices) {
    for (bool receiverOn : {false, true}) {
        SetUp();
        audio::VoiceMixer mixer(kRate, kPeriod);
        if (receiverOn) {
            audio::Receiver r;
            r.conditions = band::presets()[4].conditions; // "Аврора"
            mixer.setReceiver(r);
        }
        AudioThread audio(mixer);
        std::vector<std::shared_ptr<band::Fading>> paths;
        for (int k = 0; k < 8; ++k)
            paths.push_back(
                std::make_shared<band::Fading>(band::PathSetting{1.0, 0.0}, band::PathSetting{20.0, 0.0}, k));
        std::vector<std::vector<std::int16_t>> sounds;
        for (int v = 0; v < 300; ++v)
            sounds.push_back(tone(400.0 + v, 100.0, 4000 + 7 * v));
        for (int round = 0; round < 3; ++round) {
            audio.hold(true);
            const std::int64_t at = mixer.position() + kRate / 10;
            for (int v = 0; v < 300; ++v) {
                std::optional<audio::Reception> reception;
                if (v % 3 != 0)
                    reception =
                        audio::Reception{v % 2 ? paths[static_cast<std::size_t>(v % 8)] : nullptr, 0.01f};
                mixer.schedule(sounds[static_cast<std::size_t>(v)], at + v, reception);
            }
            audio.hold(false);
            audio.runFor(kRate * 2 / kPeriod);
        }
        audio.stop();
        EXPECT_GT(audio.loudPeriods(), 50) << (receiverOn ? "receiver on" : "clean band");
        expectNothingTrapped();
        // The sounds the callback is done with go with the next hand-over, not in the callback.
        mixer.schedule(tone(500.0, 100.0, 10), mixer.position() + 100);
    }
}

// The operator's own key: levers pressed and let go as fast as a paddle goes, the key's settings
// changed under it (iambic and straight, another tone and level, off and on again), on a clean
// band and with the receiver on: the keyer, its sidetone and its edges never allocate or lock.
TEST_F(CallbackTrap, OwnKey) {
    for (bool receiverOn : {false, true}) {
        SetUp();
        audio::VoiceMixer mixer(kRate, kPeriod);
        if (receiverOn) {
            audio::Receiver r;
            r.conditions = band::presets()[4].conditions;
            mixer.setReceiver(r);
        }
        AudioThread audio(mixer);
        std::vector<keyer::Edge> edges;
        for (int i = 0; i < 300; ++i) {
            if (i % 50 == 0) {
                audio::OwnKeySettings s;
                s.on = i % 150 != 100;
                s.keyer = {i % 100 == 0 ? keyer::Mode::IambicB : keyer::Mode::Straight, 20.0 + i % 30, 50,
                           kRate};
                s.toneHz = 500 + i;
                s.amplitude = static_cast<std::int16_t>(8000 + 10 * i);
                s.hang = 800;
                mixer.configureOwnKey(s);
            }
            mixer.ownLever(i % 3 ? keyer::Lever::Dot : keyer::Lever::Dash, true);
            audio.runFor(2);
            mixer.ownLever(i % 3 ? keyer::Lever::Dot : keyer::Lever::Dash, false);
            audio.runFor(1);
            edges.clear();
            mixer.takeOwnKeyEdges(edges);
        }
        audio.stop();
        EXPECT_GT(audio.loudPeriods(), 100) << (receiverOn ? "receiver on" : "clean band");
        expectNothingTrapped();
    }
}

// A pile-up of six loud callers, each over its own faded path, round after round, handed over
// from a planning thread; callers leave and new ones (new paths) come; the preset is changed under
// it, from the clean band (the callers' sum limited) to faded ones, and the stream stopped and
// restarted as an idle device is.
TEST_F(CallbackTrap, PileUp) {
    audio::VoiceMixer mixer(kRate, kPeriod);
    AudioThread audio(mixer);
    std::vector<std::shared_ptr<band::Fading>> callers(6);
    int made = 0;
    for (int round = 0; round < 24; ++round) {
        if (round % 6 == 0) {
            audio::Receiver r;
            r.conditions =
                band::presets()[static_cast<std::size_t>((round / 6) % band::presets().size())].conditions;
            if (!r.conditions.clean()) r.conditions.qsbShare = std::max(r.conditions.qsbShare, 0.5);
            r.seed = static_cast<std::uint64_t>(round);
            mixer.setReceiver(r);
        }
        const std::int64_t at = mixer.position() + kRate / 8;
        for (std::size_t k = 0; k < callers.size(); ++k) {
            if (!callers[k] || (round + k) % 4 == 0) // the worked caller leaves, another comes
                callers[k] = std::make_shared<band::Fading>(
                    band::PathSetting{0.6, 1.0}, band::PathSetting{k % 2 ? 30.0 : 0.0, 0.0}, ++made);
            if ((round + k) % 5 == 2) continue; // sits a round out
            mixer.schedule(tone(500.0 + 40.0 * static_cast<double>(k), 30000.0, 4000),
                           at + static_cast<std::int64_t>(800 + 900 * k),
                           audio::Reception{callers[k], 0.5f, true});
        }
        mixer.schedule(tone(600.0, 8000.0, 3000), at - 3000); // the operator's CQ
        audio.runFor(at / kPeriod - mixer.position() / kPeriod + 9000 / kPeriod);
        if (round % 8 == 7) mixer.deviceStopped();
    }
    audio.stop();
    EXPECT_GT(audio.loudPeriods(), 500);
    expectNothingTrapped();
}

} // namespace
