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
// The callback never waits, frees or allocates: it takes no lock at all. Sounds, the noise
// recording, the receiver and the tap are handed to it through lock-free lists (HandOverStack)
// and atomic values; what it is done with it hands back the same way, and the next play,
// schedule or setting frees it on its own thread. The stream clock it keeps is read by the
// other threads whole through a sequence lock. The mixer's lock is held by those other threads
// only, among themselves.
//
// Received sounds: a voice played with a Reception is a station heard through the receiver.
// While the receiver is clean (the start-up state) every voice is summed as it always was, in
// whole numbers, sample for sample, and a reception changes nothing (no gain, no path: the band
// is off) but for a pile-up's callers: while one sounds, the received sounds' sum is held to what
// one station reaches at its loudest (CallersLimiter), so that six callers at once stay under full
// scale. Otherwise the received voices (each times its gain, over
// its station's path), the band noise (the recording, or the synthetic noise) and the static
// are summed as a float stream and put through the receive chain; the operator's own sounds
// (the sidetone) are added after it, untouched, and all of it goes through the soft limiter.
// A receiver is built by setReceiver, outside the callback, and swapped in. The received stream
// runs a few milliseconds ahead of the limiter's look-ahead (see ReceivedStream): a received
// sound handed over too late for its place starts up to 7 ms later instead of losing its start.

#include "audio/handover.h"
#include "audio/own_key.h"
#include "audio/received_stream.h"
#include "audio/reception.h"
#include "audio/soft_limiter.h"
#include "audio/stream_clock.h"
#include "band/band_power.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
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
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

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
    // The operator's own sounds (the sidetone voices) handed over so far stop from the next
    // buffer on, each falling to silence over kCutFade samples (no click); their plays return
    // as their fall ends. Received sounds go on. Any thread.
    void cutSidetone();
    static constexpr int kCutFade = 40; // 5 ms at 8000 samples a second
    static constexpr std::int64_t kNoCut = INT64_MAX;
    // Returns once no play is in progress (after shutdown, at once).
    void waitUntilIdle();

    // The background noise: one looping recording. A new recording starts from its beginning
    // (nullptr: silence); stop and play pause and resume it where it was.
    void setNoise(std::shared_ptr<const std::vector<std::int16_t>> recording);
    void setNoiseLoop(bool loop);
    void playNoise();
    void stopNoise();
    // Whether the band is heard now: off while the operator sends, the receiver mutes everything
    // it hears but the stations' own sounds (the band noise, static, interference), unless its
    // conditions listen between the elements (QSK). On at start.
    void setBandHeard(bool heard);
    // The level of the operator's own sounds (every voice played without a reception: the
    // trainer's CQ, call and TU, a keyer's sidetone), a gain on their samples from the next
    // buffer on. At 1 (the start) they are summed as they always were, sample for sample.
    void setSidetoneLevel(double gain);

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
    // There is no device, or none yet: sounds are timed by the clock alone, and a device opened
    // later starts where the clock has got to. Only while no callback runs (before the device is
    // first opened, or with none at all).
    void runWithoutDevice();

    void setTap(Tap tap);

    // The operator's own key (own_key.h): its settings and its levers from one thread (the
    // window's), each lever at the stream position heard now; its edges taken back by one thread.
    // Off at start: nothing of it sounds or mutes.
    void configureOwnKey(const OwnKeySettings& s);
    void ownLever(keyer::Lever which, bool down);
    void takeOwnKeyEdges(std::vector<keyer::Edge>& out) { ownKey_.takeEdges(out); }

  private:
    struct Voice {
        std::vector<std::int16_t> samples;
        std::atomic<std::int64_t> start{0};   // the callback may move it later, never earlier
        std::optional<Reception> reception;   // none: the sidetone
        std::shared_ptr<PathFeed> feed;       // with a path: how far the stream has fed it
        std::atomic<long long> firstHeard{0}; // when its first sample was in the stream (timing probe)
        std::shared_ptr<Voice> self;          // the mixer's hold, let go once the callback is done
        Voice* next = nullptr;                // on a hand-over list
        // The operator's own sound stopped (cutSidetone): it falls to silence over kCutFade
        // samples from here on (kNoCut: it plays to its end). Set by the callback only.
        std::atomic<std::int64_t> cutAt{kNoCut};
        std::uint64_t cutsBefore = 0; // the cuts asked for before it was handed over
        // Where it ends on the stream: its last sample, or the end of its fall.
        std::int64_t endAt() const;
        // The gain of its sample at p: 1, or on the fall after a cut.
        float gainAt(std::int64_t p) const;
    };
    // The noise recording as handed to the callback (recording null: silence).
    struct NoiseHandOver {
        std::shared_ptr<const std::vector<std::int16_t>> recording;
        std::uint64_t generation = 0;
        NoiseHandOver* next = nullptr;
    };
    struct ReceiverHandOver {
        std::unique_ptr<ReceiverSet> set; // null: the receiver is clean
        ReceiverHandOver* next = nullptr;
    };
    struct TapHandOver {
        Tap tap;
        TapHandOver* next = nullptr;
    };
    // Swaps a handed-over T in for the callback's current one, handing the old one back.
    template <class T> struct Handed {
        std::atomic<T*> incoming{nullptr};
        HandOverStack<T> givenBack;
        T* current = nullptr; // the callback's

        // Other threads: the next one. Gives back an earlier one the callback has not taken, for
        // the caller to free.
        T* offer(T* next) { return incoming.exchange(next, std::memory_order_acq_rel); }
        // The callback: takes the newest one offered, if any.
        void take() {
            if (incoming.load(std::memory_order_relaxed) == nullptr) return;
            if (T* next = incoming.exchange(nullptr, std::memory_order_acquire)) {
                if (current) givenBack.push(current);
                current = next;
            }
        }
        // Other threads: frees what the callback has given back.
        void reclaim() {
            for (T* n = givenBack.takeAll(); n;) {
                T* next = n->next;
                delete n;
                n = next;
            }
        }
        ~Handed() {
            reclaim();
            delete incoming.load();
            delete current;
        }
    };

    // The sample the noise player plays at index i of its recording, at its volume.
    static std::int32_t heardNoise(const std::vector<std::int16_t>& recording, std::size_t i) {
        return recording[i] * kNoiseVolume / 100;
    }
    void wake();
    // A received sound of an imperfect station, keyed again by its transmitter and hand (on the
    // playing thread).
    void keyAgain(std::vector<std::int16_t>& samples, const std::optional<Reception>& reception) const;
    // The mixer's lock held (for all of these).
    int marginLocked() const;
    void syncClockLocked();
    std::int64_t earliestLocked(Clock::time_point now);
    std::shared_ptr<PathFeed> feedLocked(const std::shared_ptr<band::Fading>& path);
    // Where the stream has certainly not got to yet in its next render, as a path's input.
    std::int64_t feedTargetLocked();
    // Frees what the callback has given back (without the lock).
    void reclaim();
    // Hands a voice to the callback: advances its path over the silence when it is idle, then
    // places it (at `at` when given and still ahead; `placed`: no earlier than the stream's end
    // so far, else as early as is safe) and queues it.
    // Gives the start it was placed at.
    std::int64_t handOver(const std::shared_ptr<Voice>& voice, std::optional<std::int64_t> at, bool placed);

    // The callback's own.
    // The voices on a clean band, summed in whole numbers (a pile-up's callers limited).
    void mixVoices(std::int64_t first, int frames, int count);
    // Adds `count` samples of noise from noiseNext_ on; `frames` of them are taken (noiseNext_
    // moves on by as many). True when a recording that does not loop has reached its end.
    bool mixNoise(bool playing, int frames, int count);
    // The received stream through the receiver, the sidetone after it.
    bool mixReceived(ReceiverSet& set, bool playing, std::int64_t first, int frames, int count);
    // Hands the voices that are done back (out of active_).
    template <class Done> void retire(Done done);
    void retireVoice(Voice* voice);
    // Takes the voices handed over into active_ (received: the receiver is on).
    void takePending(std::int64_t first, bool received);
    void retireEverything();

    const int rate_;
    const int period_;
    mutable std::mutex mutex_; // never taken by the callback
    std::condition_variable released_;
    StreamClock readerClock_;     // the callback's clock as the other threads read it
    std::uint64_t clockSeen_ = 0; // the last write of it taken over
    std::shared_ptr<const std::function<void()>> wake_;
    int inFlight_ = 0;
    bool shutdownLocked_ = false;
    bool noiseSet_ = false; // a recording (not silence) is the noise
    std::uint64_t noiseGeneration_ = 0;
    // Each station path's feed, by the path (its owner block, so a path freed and another made at
    // its address are told apart).
    std::map<std::weak_ptr<band::Fading>, std::shared_ptr<PathFeed>,
             std::owner_less<std::weak_ptr<band::Fading>>>
        feeds_;

    // Shared with the callback.
    SeqPublished<StreamClock> published_;
    std::atomic<std::int64_t> position_{0};
    std::atomic<bool> restartStream_{false};
    std::atomic<bool> shutdown_{false};
    std::atomic<Clock::rep> lastSound_;
    std::atomic<int> pendingCount_{0};
    HandOverStack<Voice> pending_;
    HandOverStack<Voice> retired_; // the callback's done voices, freed by the next play or schedule
    // The noise: generation << 1 | playing (the callback clears playing where a recording that
    // does not loop ends, as long as no other recording has come meanwhile).
    std::atomic<std::uint64_t> noiseState_{0};
    std::atomic<bool> noiseLoop_{true};
    std::atomic<bool> bandHeard_{true};
    std::atomic<float> sidetoneLevel_{1.0f};
    // One sample of the operator's own sound at p, at its level (and on its fall after a cut).
    static std::int32_t sidetoneSample(const Voice& voice, std::int64_t p, bool cut, float level);
    Handed<NoiseHandOver> noise_;
    Handed<ReceiverHandOver> receiver_;
    Handed<TapHandOver> tap_;

    // The receiver asked for and the band noise's measured spectrum; held while a receiver is
    // built, never by the callback. Taken before mutex_ when both are.
    mutable std::mutex configMutex_;
    Receiver receiverAsked_;
    std::shared_ptr<const std::vector<std::int16_t>> measured_; // the recording noiseSpectrum_ is of
    std::optional<band::Spectrum> noiseSpectrum_;
    void rebuildReceiverLocked(); // configMutex_ held
    std::optional<double> recordingPower500Locked(double centreHz) const;

    // Owned by the callback thread alone.
    StreamClock clock_;
    std::vector<Voice*> active_;
    std::atomic<std::uint64_t> cuts_{0}; // cutSidetone calls so far
    Voice* backlog_ = nullptr;           // taken over but not yet room for among active_ (in order)
    Voice* backlogTail_ = nullptr;
    std::size_t noiseNext_ = 0;
    std::vector<std::int32_t> sum_;
    std::vector<std::int32_t> receivedSum_; // a clean band's received sounds, while callers sound
    SoftLimiter limiter_;
    CallersLimiter callersLimiter_;
    ReceivedStream received_;
    std::vector<ReceivedVoice> receivedVoices_;
    OwnKey ownKey_;
    std::atomic<bool> ownKeyOn_{false}; // the device stays open while the key is on
    bool ownSending_ = false;           // this buffer: the operator's key mutes the band
};

} // namespace audio
