#pragma once
// A WAV player for tests: keeps every image it is given (samples, rate, thread, times) and
// takes the sound's length to return, scaled so that tests can run faster than real time.
//
// It keeps a stream on its own clock, as the real output does: a sound asked for at a stream
// position starts there (the play first waits for it), unless that has already passed. Each
// play returns a small hand-over lead before its end, and the clock never falls behind the
// end of a sound that has returned, so with a time scale below 1 the stream runs ahead of the
// wall clock by the sounds' saved time, and waits between sounds stay exact on it.
//
// It keeps how each sound was played (received or the sidetone) and the receivers it is given,
// and reports a band noise power a test sets.

#include "audio/wave_player.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct RecordedPlay {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    std::thread::id thread;
    // start: when the sound begins (at its stream position); end: when its last sample is
    // heard (a hand-over lead after the play returns), or when shutdown cut it short.
    std::chrono::steady_clock::time_point start, end;
    bool finished = false;
    // Where the sound lies on the player's stream.
    audio::StreamTime streamStart{0}, streamEnd{0};
    // How it was played: received (a station's, with its path and gain) or as the sidetone.
    bool received = false;
    audio::Reception reception;
    bool scheduled = false; // placed with scheduleImageAt: no thread waited for it
};

class RecordingPlayer : public audio::WavePlayer {
  public:
    // How far ahead of its stream position a sound must be handed over; a play returns as
    // long before its end.
    static constexpr std::chrono::milliseconds kLead{20};

    // timeScale 1.0: each play blocks for its sound's real length; 0.1: a tenth of it; 0: not at all.
    explicit RecordingPlayer(double timeScale = 1.0);

    // Records a well-formed image and blocks for its scaled length; a malformed image is
    // neither recorded nor waited for.
    void playImage(const std::uint8_t* image, std::size_t bytes) override;
    std::optional<audio::StreamTime> playImageAt(const std::uint8_t* image, std::size_t bytes,
                                                 std::optional<audio::StreamTime> at) override;
    // Records the image at its place at once and returns at once: nobody waits for it.
    std::optional<audio::StreamTime> scheduleImageAt(const std::uint8_t* image, std::size_t bytes,
                                                     audio::StreamTime at) override;
    std::optional<audio::StreamTime> streamNow() override;
    std::chrono::steady_clock::time_point handOverTime(audio::StreamTime at) override;
    // Every pending and later play returns at once (later ones are still recorded).
    void shutdown() override;

    // Keeps every receiver it is given.
    void setReceiver(const audio::Receiver& receiver) override;
    std::vector<audio::Receiver> receivers() const;
    // Keeps whether the band is heard, with the stream position each change came at.
    void setBandHeard(bool heard) override;
    std::vector<std::pair<bool, audio::StreamTime>> bandHeard() const;
    // Keeps every level of the operator's own sounds it is given.
    void setSidetoneLevel(double gain) override;
    std::vector<double> sidetoneLevels() const;
    // The band noise it reports: the power set here (empty at first: unknown); it keeps the
    // centres it was asked about.
    std::optional<double> bandNoisePower500(double centreHz) override;
    void setBandNoisePower500(std::optional<double> power);
    std::vector<double> noiseAskedAt() const;

    std::vector<RecordedPlay> plays() const;
    void clear();
    // True once at least n plays (since the last clear) have returned.
    bool waitForPlays(std::size_t n, std::chrono::milliseconds timeout) const;

  private:
    using Clock = std::chrono::steady_clock;
    std::size_t finishedCount() const;
    audio::StreamTime streamAt(Clock::time_point t) const; // mutex_ held
    Clock::time_point wallAt(audio::StreamTime s) const;   // mutex_ held

    const double timeScale_;
    const Clock::time_point origin_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedPlay> plays_;
    audio::StreamTime ahead_{0};   // how far the stream runs ahead of the wall clock
    std::uint64_t generation_ = 0; // bumped by clear(), so plays in flight leave the new list alone
    bool shutdown_ = false;
    std::vector<audio::Receiver> receivers_;
    std::vector<std::pair<bool, audio::StreamTime>> bandHeard_;
    std::vector<double> sidetoneLevels_;
    std::optional<double> noisePower_;
    std::vector<double> noiseAskedAt_;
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
