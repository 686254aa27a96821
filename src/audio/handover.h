#pragma once
// The pieces by which other threads hand things to the audio callback and take them back, so that
// the callback never waits for a lock, never frees and never allocates:
//   - HandOverStack: a lock-free list of nodes; any thread pushes, one thread takes them all at
//     once. Pushing and taking are a few atomic operations, never a wait. Every node is allocated
//     and freed outside the callback: the callback only moves nodes from one list to another.
//   - SeqPublished: a small value the callback writes and other threads read whole (a sequence
//     lock: the writer never waits, a reader tries again while a write is under way).

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

namespace audio {

// T has a member `T* next`, which the stack owns while the node is on it.
template <class T> class HandOverStack {
  public:
    void push(T* node) {
        T* head = head_.load(std::memory_order_relaxed);
        do {
            node->next = head;
        } while (
            !head_.compare_exchange_weak(head, node, std::memory_order_release, std::memory_order_relaxed));
    }
    // Every node pushed so far, the last pushed first.
    T* takeAll() { return head_.exchange(nullptr, std::memory_order_acquire); }
    // The same, in the order they were pushed.
    T* takeAllInOrder() {
        T* reversed = nullptr;
        for (T* n = takeAll(); n;) {
            T* next = n->next;
            n->next = reversed;
            reversed = n;
            n = next;
        }
        return reversed;
    }

  private:
    std::atomic<T*> head_{nullptr};
};

template <class T> class SeqPublished {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t kWords = (sizeof(T) + 7) / 8;
    using Words = std::array<std::uint64_t, kWords>;

  public:
    // One writer thread only.
    void write(const T& value) {
        Words words{};
        std::memcpy(words.data(), static_cast<const void*>(&value), sizeof(T));
        const std::uint64_t s = seq_.load(std::memory_order_relaxed);
        seq_.store(s + 1, std::memory_order_relaxed);
        for (std::size_t i = 0; i < kWords; ++i)
            words_[i].store(words[i], std::memory_order_release);
        seq_.store(s + 2, std::memory_order_release);
    }
    // The last value written, whole; false before the first write. `seen` is the write counter
    // the caller last read at: false too when nothing new has been written since.
    bool read(T& out, std::uint64_t& seen) const {
        for (;;) {
            const std::uint64_t s1 = seq_.load(std::memory_order_acquire);
            if (s1 == 0 || s1 == seen) return false;
            if (s1 & 1) { // a write under way (the writer may have been preempted in it)
                std::this_thread::yield();
                continue;
            }
            Words words;
            for (std::size_t i = 0; i < kWords; ++i)
                words[i] = words_[i].load(std::memory_order_acquire);
            if (seq_.load(std::memory_order_relaxed) != s1) continue;
            std::memcpy(static_cast<void*>(&out), words.data(), sizeof(T));
            seen = s1;
            return true;
        }
    }

  private:
    std::atomic<std::uint64_t> seq_{0};
    std::array<std::atomic<std::uint64_t>, kWords> words_{};
};

} // namespace audio
