#pragma once
// The mixer behind the audio output: every sound being played is a voice placed on one
// stream of samples; the device callback takes the sum of the voices (and the background
// noise) through a soft limiter. Sounds from different threads therefore sound together.
//
// Timing: the mixer counts the samples the device has taken, and its clock follows that
// count (see StreamClock). A sound asked for at a stream position starts exactly there if
// that is still ahead of the device; otherwise, and when no position is given, it starts as
// early as is safe: at the next callback's first sample, or, when that callback is about to
// come, the callbacks' measured jitter after the present. Its player is released a hand-over
// lead before the sound's end (one period, the jitter margin and room to render what comes
// next), so that the next sound of the same thread can be placed end to end with it.
//
// The callback never waits: the lock is held only to hand voices over and read settings.
//
// Received sounds: a voice played with a Reception is a station heard through the receiver.
// While the receiver is clean (the start-up state) every voice is summed as it always was, in
// whole numbers, sample for sample. Otherwise the received voices (each times its gain, over
// its station's path), the band noise (the recording, or the synthetic noise) and the static
// are summed as a float stream and put through the receive chain; the operator's own sounds
// (the sidetone) are added after it, untouched, and all of it goes through the soft limiter.
// A receiver is built by setReceiver, outside the callback, and swapped in.

#include "audio/received_stream.h"
#include "audio/reception.h"
#include "audio/soft_limiter.h"
#include "audio/stream_clock.h"
#include "band/band_power.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace audio {

class VoiceMixer {
  public:
    using Clock = std::chrono::steady_clock;
    // Sees every buffer the device takes, with the time it was taken (for measurements).
    using Tap = std::function<void(const std::int16_t* samples, int frames, Clock::time_point when)>;

    // The stored volume of the noise player, of 100.
    static constexpr int kNoiseVolume = 50;
    // The peak the receiver's AGC holds received signals to: a quarter of full scale below it
    // (-6 dBFS), where today's stations peak at -9.5 to 0 dBFS; the band noise's peaks and the
    // sidetone over a held station then still fit within 16 bits, so the soft limiter stays out
    // of the way of what the AGC does.
    static constexpr float kAgcReference = 16384.0f;

    // rate: samples per second; period: frames the device takes per callback.
    VoiceMixer(int rate, int period);

    // Plays the samples (at the mixer's rate), the first at stream position `at` when given
    // and still ahead, and returns a hand-over lead before their end (at once after shutdown).
    // Gives the stream position just after the last sample.
    // With a reception, the sound is received (see above); without, it is the sidetone.
    std::int64_t play(std::vector<std::int16_t> samples, std::optional<std::int64_t> at = std::nullopt,
                      std::optional<Reception> reception = std::nullopt);
    // Places a sound that no thread waits for (at `at`, or at the next callback's first
    // sample once that has passed) and returns at once with the position after its end.
    std::int64_t schedule(std::vector<std::int16_t> samples, std::int64_t at,
                          std::optional<Reception> reception = std::nullopt);
    // Every pending and later play returns at once; the noise stops for good.
    void shutdown();
    // Returns once no play is in progress (after shutdown, at once).
    void waitUntilIdle();

    // The background noise: one looping recording. A new recording starts from its beginning
    // (nullptr: silence); stop and play pause and resume it where it was.
    void setNoise(std::shared_ptr<const std::vector<std::int16_t>> recording);
    void setNoiseLoop(bool loop);
    void playNoise();
    void stopNoise();

    // The receiver for the received sounds from now on. Built here, on the caller's thread;
    // the callback takes it over at its next period and the one it gave up is freed here or
    // at the next change.
    void setReceiver(const Receiver& receiver);
    // The band noise's power in 500 Hz around centreHz as it is heard: the synthetic noise's
    // (kSynthNoisePower500) when the receiver has it, otherwise the recording's at the level it
    // plays at, measured once when the recording is set. Empty without either.
    std::optional<double> bandNoisePower500(double centreHz) const;

    // The device callback: fills `frames` samples taken at `now`.
    void render(std::int16_t* out, int frames, Clock::time_point now);

    // Samples taken by the device so far.
    std::int64_t position() const;
    // The stream position being heard at `when`.
    double positionAt(Clock::time_point when);
    // The wall time by which a sound meant to start at `at` must be handed over.
    Clock::time_point handOverTime(std::int64_t at);
    // How far ahead of the present a sound must be handed over, in samples.
    int handOverLead() const;
    // Samples per second as the device really runs.
    double deviceRate() const;

    // Called (without the mixer's lock) whenever something is about to sound, so that a
    // stopped device can be started again.
    void setWake(std::function<void()> wake);
    // True when nothing has sounded since `quiet` ago: no play in progress, no noise.
    bool quietFor(Clock::duration quiet, Clock::time_point now) const;
    // The device is stopped: the stream keeps its time by the clock, and the next callback
    // continues from where the clock has got to by then.
    void deviceStopped();
    // There is no device at all: sounds are timed by the clock alone.
    void runWithoutDevice();

    void setTap(Tap tap);

  private:
    struct Voice {
        std::vector<std::int16_t> samples;
        std::int64_t start = 0;
        std::optional<Reception> reception;   // none: the sidetone
        std::atomic<long long> firstHeard{0}; // when its first sample was in the stream (timing probe)
    };
    struct Noise {
        std::shared_ptr<const std::vector<std::int16_t>> recording;
        std::size_t next = 0;
        bool playing = false;
        bool loop = true;
        std::uint64_t generation = 0; // a new recording
    };

    void wake();
    int marginLocked() const;
    std::int64_t earliestLocked(Clock::time_point now);
    void mixVoices(std::int64_t first, int count, std::int64_t taken);
    // Adds `count` samples of noise from noise.next on; `frames` of them are taken (noise.next
    // moves on by as many). True when a recording that does not loop has reached its end.
    bool mixNoise(Noise& noise, int frames, int count);
    // The received stream through the receiver, the sidetone after it.
    bool mixReceived(Noise& noise, std::int64_t first, int frames, int count);
    // Moves the voices that are done from active_ to finished_ (as many as it holds).
    template <class Done> void retire(Done done);
    std::vector<std::shared_ptr<Voice>> takeRetiredLocked();
    std::shared_ptr<Voice> placeLocked(std::vector<std::int16_t> samples, std::optional<std::int64_t> at,
                                       std::optional<Reception> reception);
    // Builds the receiver for receiver_ and hands it to the callback (configMutex_ held).
    void rebuildReceiverLocked();
    std::optional<double> recordingPower500Locked(double centreHz) const;

    const int rate_;
    const int period_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    StreamClock clock_;
    std::int64_t position_ = 0;
    bool restartStream_ = false;
    Clock::time_point lastSound_;
    std::vector<std::shared_ptr<Voice>> pending_;
    Noise noise_;
    std::shared_ptr<const Tap> tap_;
    // Voices the callback has done with, freed by the next play, schedule or setReceiver (a
    // sound's samples, a station's last hold on its path) rather than in the callback.
    std::vector<std::shared_ptr<Voice>> retired_;
    std::shared_ptr<const std::function<void()>> wake_;
    bool shutdown_ = false;
    int inFlight_ = 0;
    // The receiver handed over: taken by the callback at its next period, when it has given
    // the last one it gave up back (outgoing_), which the next setReceiver frees.
    std::unique_ptr<ReceiverSet> incoming_;
    std::unique_ptr<ReceiverSet> outgoing_;
    bool receiverChanged_ = false;

    // The receiver asked for and the band noise's measured spectrum; held while a receiver is
    // built, never by the callback. Taken before mutex_ when both are.
    mutable std::mutex configMutex_;
    Receiver receiver_;
    std::shared_ptr<const std::vector<std::int16_t>> measured_; // the recording noiseSpectrum_ is of
    std::optional<band::Spectrum> noiseSpectrum_;

    // Owned by the callback thread alone.
    std::vector<std::shared_ptr<Voice>> active_;
    std::vector<std::shared_ptr<Voice>> finished_; // done with, not yet handed to retired_
    std::vector<std::int32_t> sum_;
    std::vector<std::int32_t> noiseAhead_;
    SoftLimiter limiter_;
    std::unique_ptr<ReceiverSet> set_; // null: the receiver is clean
    ReceivedStream received_;
    std::vector<ReceivedVoice> receivedVoices_;
};

} // namespace audio
