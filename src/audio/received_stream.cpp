#include "audio/received_stream.h"

#include "band/band_power.h"
#include "band/fading.h"
#include "band/random.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
// Where the loudest received peak is put with the AGC off: under the soft limiter's ceiling, with
// room for the sidetone's edges.
constexpr double kHeadroomPeak = 30000.0;
} // namespace

ReceiverSet::ReceiverSet(const Receiver& receiver, double noisePower500, float agcReference, int rate)
    : conditions(receiver.conditions.clamped()),
      chain(conditions, receiver.pitchHz, agcReference, static_cast<double>(rate)) {
    band::Random seeds(receiver.seed);
    const std::uint64_t noiseSeed = seeds.fork();
    const std::uint64_t staticSeed = seeds.fork();
    const std::uint64_t carpetSeed = seeds.fork();
    if (conditions.carpetSignals > 0)
        carpet = std::make_unique<band::Carpet>(conditions.carpetSignals, receiver.pitchHz, noisePower500,
                                                carpetSeed, static_cast<double>(rate));
    // White before the filter; with the filter off, a receiver's 2.4 kHz pass band.
    if (conditions.synthNoise)
        synth = std::make_unique<band::BandNoise>(noiseSeed, kSynthNoisePower500, !conditions.filterOn,
                                                  static_cast<double>(rate));
    const double heardHz = conditions.filterOn ? conditions.filterWidthHz : 2400.0;
    const double noiseHeard = noisePower500 * heardHz / band::kSnrBandHz;
    if (conditions.snrOn && !conditions.agcOn) {
        // The loudest station's peak and the noise's sharpest (4 deviations).
        const double peak =
            band::toneAmplitude(conditions.snrMaxDb, noisePower500) + 4.0 * std::sqrt(noiseHeard);
        gain = static_cast<float>(std::min(1.0, kHeadroomPeak / peak));
    } else if (conditions.snrOn) {
        const double a =
            band::toneAmplitude((conditions.snrMinDb + conditions.snrMaxDb) / 2.0, noisePower500);
        const double heard = noiseHeard + 0.42 * a * a / 2.0;
        gain = static_cast<float>(std::clamp(std::sqrt(kListeningPower / heard), 0.25, 16.0));
    }
    if (conditions.qrnPerMinute > 0.0)
        qrn = std::make_unique<band::Qrn>(conditions.qrnPerMinute, conditions.qrnLevelDb, noisePower500,
                                          staticSeed, static_cast<double>(rate), !conditions.filterOn);
}

ReceivedStream::ReceivedStream(int maxCount) {
    const auto size = static_cast<std::size_t>(maxCount);
    out_.resize(size);
    carry_.resize(size);
    scratch_.resize(size);
    band_.resize(size);
}

std::int64_t ReceivedStream::earliestStart(std::int64_t first, bool faded) const {
    const std::int64_t taken = carriedFrom_ == first ? renderedUntil_ : first;
    return taken + (faded ? band::Fading::delay() : 0);
}

int ReceivedStream::takeCarry(std::int64_t first, int count) {
    if (carriedFrom_ != first || carried_ > count) return 0;
    std::copy_n(carry_.begin(), carried_, out_.begin());
    return carried_;
}

void ReceivedStream::keepCarry(std::int64_t first, int frames, int count) {
    carried_ = count - frames;
    std::copy_n(out_.begin() + frames, carried_, carry_.begin());
    carriedFrom_ = first + frames;
    renderedUntil_ = first + count;
}

namespace {

// Adds the part of a voice that lies in [from, from + n), times its gain, to out.
void addVoice(const ReceivedVoice& v, std::int64_t from, int n, float* out) {
    const float gain = v.reception->gain;
    const std::int64_t lo = std::max(from, v.start);
    const std::int64_t hi = std::min(from + n, v.end());
    const std::int16_t* s = v.samples->data();
    for (std::int64_t p = lo; p < hi; ++p)
        out[p - from] += gain * static_cast<float>(s[p - v.start]);
}

} // namespace

void ReceivedStream::renderRegion(ReceiverSet& set, const ReceivedVoice* voices, int voiceCount,
                                  std::int64_t from, int n, bool bandHeard, float* region) {
    ++renders_;
    const int delay = band::Fading::delay();
    float* bandSound = band_.data();
    std::fill_n(bandSound, n, 0.0f);
    auto to = [&](const ReceivedVoice& v) { return v.reception->band ? bandSound : region; };
    for (int i = 0; i < voiceCount; ++i)
        if (!voices[i].reception->path) addVoice(voices[i], from, n, to(voices[i]));
    // Each path once, with all of its station's sounds that it carries now, fed ahead by its
    // delay so that its output lands on the sounds' own places.
    for (int i = 0; i < voiceCount; ++i) {
        band::Fading* path = voices[i].reception->path.get();
        PathFeed* feed = voices[i].feed;
        if (!path || !feed || feed->region == renders_)
            continue; // none, or fed already with an earlier sound of its station
        feed->region = renders_;
        const std::int64_t inFrom = from + delay;
        // A path heard for the first time starts where it is fed.
        if (feed->fedUntil < 0) feed->fedUntil = inFrom;
        if (feed->fedUntil < inFrom) path->skip(inFrom - feed->fedUntil);
        float* x = scratch_.data();
        std::fill_n(x, n, 0.0f);
        for (int j = i; j < voiceCount; ++j)
            if (voices[j].reception->path.get() == path) addVoice(voices[j], inFrom, n, x);
        path->process(x, n);
        float* out = to(voices[i]);
        for (int k = 0; k < n; ++k)
            out[k] += x[k];
        feed->fedUntil = inFrom + n;
    }
    if (set.synth) {
        float* x = scratch_.data();
        set.synth->generate(x, n);
        for (int k = 0; k < n; ++k)
            bandSound[k] += x[k];
    }
    if (set.qrn) set.qrn->addTo(bandSound, n);
    if (set.carpet) set.carpet->addTo(bandSound, n);
    addBand(bandHeard, n, region);
    if (set.gain != 1.0f)
        for (int k = 0; k < n; ++k)
            region[k] *= set.gain;
    set.chain.process(region, n);
}

void ReceivedStream::addBand(bool heard, int n, float* region) {
    // 40 samples (5 ms at the trainer's 8 kHz) from heard to muted: no click where the operator
    // starts or stops sending.
    constexpr float kStep = 1.0f / 40.0f;
    const float target = heard ? 1.0f : 0.0f;
    for (int k = 0; k < n; ++k) {
        if (bandGain_ != target)
            bandGain_ = heard ? std::min(1.0f, bandGain_ + kStep) : std::max(0.0f, bandGain_ - kStep);
        region[k] += bandGain_ * band_[static_cast<std::size_t>(k)];
    }
}

} // namespace audio
