#pragma once
// The received side of the mixer: the stations' sounds over their paths, the band noise, the
// static, all summed and put through the receiver's one receive chain. The mixer's callback
// owns it and runs it on every period while the receiver is not clean.
//
// The stream is rendered once per sample, a little ahead: the soft limiter looks kLookAhead
// samples past every period, and the filter, the paths and the noise have a memory, so the
// samples rendered for the look-ahead are kept and heard in the next period instead of being
// rendered again. A station's path is fed its sound Fading::delay() samples early, so that
// what it gives back lies exactly where the sound was placed. Over the silence since its last
// sound a path is advanced by the thread that hands the next sound over (see PathFeed); the
// callback only advances it over the few samples between that hand-over and its next render.
//
// Real-time safe: everything is sized when built; render() allocates nothing and takes no lock.

#include "audio/reception.h"
#include "band/band_noise.h"
#include "band/carpet.h"
#include "band/qrn.h"
#include "band/receive_chain.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

// The power in 500 Hz of the synthetic band noise (samples' scale squared), chosen so that it
// sounds about as loud as the two recordings at the level they play at: over its 2.4 kHz pass
// band it has a power of about 1.45e6 (1200 rms), between "ВЧ" (Data/low.wav, 2.27e6, 1506 rms)
// and "НЧ" (Data/hig.wav, 1.0e6, 1002 rms), near their geometric mean.
inline constexpr double kSynthNoisePower500 = 3.0e5;

// The mean power of what the operator hears of a station the trainer keys at amplitude 10000 on a
// clean band, while listening: keyed 42 % of the time (its call and exchange with their gaps,
// measured with tools/preset_sound), A^2 / 2 while keyed.
inline constexpr double kListeningPower = 0.42 * 10000.0 * 10000.0 / 2.0;

// The receiver as the callback runs it, for one Receiver: built outside the callback and
// swapped in whole.
struct ReceiverSet {
    // noisePower500: the band noise's power in 500 Hz at the pitch, as heard (sets the static's
    // level); agcReference: the peak the AGC holds received signals to.
    ReceiverSet(const Receiver& receiver, double noisePower500, float agcReference, int rate);

    band::Conditions conditions;
    band::ReceiveChain chain;
    std::unique_ptr<band::BandNoise> synth; // "Синтез" instead of the recording
    std::unique_ptr<band::Qrn> qrn;
    std::unique_ptr<band::Carpet> carpet;
    // The receiver's gain ahead of its chain, with the stations' strength drawn as an SNR (1
    // otherwise). With the AGC off it turns what is received down so that a station at the top of
    // the strength range (and the noise under it) stays under full scale: the soft limiter never
    // has to touch it. With the AGC on it brings the band up or down to the loudness of the
    // trainer's own stations on a clean band (see kListeningPower), from the noise heard in the
    // filter and a station in the middle of the strength range: switching presets keeps the
    // volume within a few dB.
    float gain = 1.0f;
};

// How far the stream has fed one station's path. The path is run by one thread at a time:
// by the audio callback while a sound over it is in the mixer (`voices` above 0), otherwise by
// the thread handing its next sound over, which advances it over the station's silence up to
// where the stream has got to (holding `handing`, which the callback never takes), so that the
// callback is left only the samples since then.
struct PathFeed {
    std::int64_t fedUntil = -1; // the input positions fed so far; -1: never fed
    std::atomic<int> voices{0}; // sounds over the path handed over and not yet done with
    std::uint64_t region = 0;   // the callback's: the render region it was last fed in
    std::mutex handing;
};

// One sound to be received: its samples at its place on the stream.
struct ReceivedVoice {
    const std::vector<std::int16_t>* samples = nullptr;
    std::int64_t start = 0;
    const Reception* reception = nullptr;
    PathFeed* feed = nullptr; // with a path: how far it has been fed

    std::int64_t end() const { return start + static_cast<std::int64_t>(samples->size()); }
};

class ReceivedStream {
  public:
    // The most samples one render may ask for.
    explicit ReceivedStream(int maxCount);

    // The earliest place for a received sound that is new at the render from `first` on:
    // received input has been taken up to the end of the last look-ahead, and a path's up to
    // its delay beyond; a sound placed before would lose its beginning.
    std::int64_t earliestStart(std::int64_t first, bool faded) const;

    // The received sound heard at [first, first + count): `frames` of them are taken now, the
    // rest are the look-ahead, kept for the next render. recordingOn: the noise recording is
    // playing; `recording` then adds it as it plays, recording(offset, n, out) the n samples at
    // first + offset on (unless the synthetic noise takes its place). bandHeard: the band (the
    // synthetic noise, static, the band's own signals) is heard; muted, it fades out within a
    // few milliseconds and in again as it comes back. Returns count samples.
    template <class Recording>
    const float* render(ReceiverSet& set, const ReceivedVoice* voices, int voiceCount, std::int64_t first,
                        int frames, int count, bool recordingOn, bool bandHeard, Recording&& recording) {
        const int carried = takeCarry(first, count);
        const int n = count - carried;
        float* region = out_.data() + carried;
        std::fill_n(region, n, 0.0f);
        if (recordingOn && !set.synth) recording(carried, n, region);
        renderRegion(set, voices, voiceCount, first + carried, n, bandHeard, region);
        keepCarry(first, frames, count);
        return out_.data();
    }

    // Forgets what was rendered ahead (the receiver went clean, or the stream jumped).
    void forget() { carriedFrom_ = -1; }

    // The end of what has been rendered (the look-ahead included): a received sound is done
    // with once this has passed its end (over a path, its end and the path's delay).
    std::int64_t renderedUntil() const { return renderedUntil_; }

  private:
    int takeCarry(std::int64_t first, int count);
    void keepCarry(std::int64_t first, int frames, int count);
    void renderRegion(ReceiverSet& set, const ReceivedVoice* voices, int voiceCount, std::int64_t from, int n,
                      bool bandHeard, float* region);
    // Adds the band's own sound (band_) to the region at the band's gain, moving the gain
    // towards heard or muted.
    void addBand(bool heard, int n, float* region);

    std::vector<float> out_;
    std::vector<float> carry_;
    std::vector<float> scratch_;
    std::vector<float> band_;
    float bandGain_ = 1.0f;
    std::int64_t carriedFrom_ = -1; // carry_ holds the stream from here on
    int carried_ = 0;
    std::int64_t renderedUntil_ = 0;
    std::uint64_t renders_ = 0;
};

} // namespace audio
