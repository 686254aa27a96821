// What the received sounds are heard in, set from the other threads: the background noise
// recording (measured once as it is heard) and the receiver built for the conditions.
#include "audio/voice_mixer.h"

#include <algorithm>
#include <utility>

namespace audio {

void VoiceMixer::setNoise(std::shared_ptr<const std::vector<std::int16_t>> recording) {
    std::unique_lock config(configMutex_);
    if (recording != measured_) {
        // Measured once per recording, as it is heard (at the noise player's volume), and
        // outside the mixer's lock: the callback never waits for it.
        std::optional<band::Spectrum> spectrum;
        if (recording && !recording->empty()) {
            std::vector<float> heard(recording->size());
            for (std::size_t i = 0; i < heard.size(); ++i)
                heard[i] = static_cast<float>(heardNoise(*recording, i));
            spectrum = band::welch(heard.data(), heard.size(), static_cast<double>(rate_));
        }
        noiseSpectrum_ = std::move(spectrum);
        measured_ = recording;
        // The static's level follows the noise it stands over.
        if (!receiverAsked_.conditions.clean() && !receiverAsked_.conditions.synthNoise &&
            receiverAsked_.conditions.qrnPerMinute > 0.0)
            rebuildReceiverLocked();
    }
    config.unlock();
    reclaim();
    auto* next =
        new NoiseHandOver{recording && !recording->empty() ? std::move(recording) : nullptr, 0, nullptr};
    NoiseHandOver* notTaken = nullptr;
    {
        std::lock_guard lock(mutex_);
        next->generation = ++noiseGeneration_;
        noiseSet_ = next->recording != nullptr;
        noiseState_.store(next->generation << 1 | (shutdownLocked_ ? 0 : 1), std::memory_order_release);
        notTaken = noise_.offer(next);
    }
    delete notTaken;
    wake();
}

void VoiceMixer::setNoiseLoop(bool loop) {
    noiseLoop_.store(loop, std::memory_order_relaxed);
}

void VoiceMixer::playNoise() {
    {
        std::lock_guard lock(mutex_);
        if (!shutdownLocked_) noiseState_.fetch_or(1);
    }
    wake();
}

void VoiceMixer::stopNoise() {
    noiseState_.fetch_and(~std::uint64_t{1});
}

void VoiceMixer::setBandHeard(bool heard) {
    bandHeard_.store(heard, std::memory_order_relaxed);
}

void VoiceMixer::setSidetoneLevel(double gain) {
    sidetoneLevel_.store(static_cast<float>(std::clamp(gain, 0.0, 4.0)), std::memory_order_relaxed);
}

void VoiceMixer::setReceiver(const Receiver& receiver) {
    reclaim();
    std::lock_guard config(configMutex_);
    receiverAsked_ = receiver;
    rebuildReceiverLocked();
}

std::optional<double> VoiceMixer::recordingPower500Locked(double centreHz) const {
    if (!noiseSpectrum_) return std::nullopt;
    return noiseSpectrum_->bandPower(centreHz - band::kSnrBandHz / 2.0, centreHz + band::kSnrBandHz / 2.0);
}

void VoiceMixer::rebuildReceiverLocked() {
    auto* next = new ReceiverHandOver;
    if (!receiverAsked_.conditions.clean()) {
        const double power =
            receiverAsked_.conditions.synthNoise
                ? kSynthNoisePower500
                : recordingPower500Locked(receiverAsked_.pitchHz).value_or(kSynthNoisePower500);
        next->set = std::make_unique<ReceiverSet>(receiverAsked_, power, kAgcReference, rate_);
    }
    delete receiver_.offer(next); // one the callback has not taken is freed here
}

std::optional<double> VoiceMixer::bandNoisePower500(double centreHz) const {
    std::lock_guard config(configMutex_);
    if (receiverAsked_.conditions.synthNoise) return kSynthNoisePower500;
    return recordingPower500Locked(centreHz);
}

} // namespace audio
