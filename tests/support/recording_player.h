#pragma once
// A WAV player for tests: keeps every image it is given (samples, rate, thread, times) and
// takes the sound's length to return, scaled so that tests can run faster than real time.

#include "audio/wave_player.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

struct RecordedPlay {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    std::thread::id thread;
    std::chrono::steady_clock::time_point start, end; // end: when the play returned (planned end until then)
    bool finished = false;
};

class RecordingPlayer : public audio::WavePlayer {
  public:
    // timeScale 1.0: each play blocks for its sound's real length; 0.1: a tenth of it; 0: not at all.
    explicit RecordingPlayer(double timeScale = 1.0);

    // Records a well-formed image and blocks for its scaled length; a malformed image is
    // neither recorded nor waited for.
    void playImage(const std::uint8_t* image, std::size_t bytes) override;
    // Every pending and later play returns at once (later ones are still recorded).
    void shutdown() override;

    std::vector<RecordedPlay> plays() const;
    void clear();
    // True once at least n plays (since the last clear) have returned.
    bool waitForPlays(std::size_t n, std::chrono::milliseconds timeout) const;

  private:
    std::size_t finishedCount() const;

    const double timeScale_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedPlay> plays_;
    std::uint64_t generation_ = 0; // bumped by clear(), so plays in flight leave the new list alone
    bool shutdown_ = false;
};

// Installs a player for WaveBld::Wave::SaveWave while in scope, then puts back the one before.
class ScopedPlayer {
  public:
    explicit ScopedPlayer(audio::WavePlayer& player);
    ~ScopedPlayer();
    ScopedPlayer(const ScopedPlayer&) = delete;
    ScopedPlayer& operator=(const ScopedPlayer&) = delete;

  private:
    audio::WavePlayer* previous_;
};

} // namespace support
