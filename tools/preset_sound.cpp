// Renders what the operator hears of a preset, through the trainer's own mixer callback (the
// receiver, its band noise, static, interference, the band's mute while the operator sends):
// the operator calls CQ (the sidetone, the band muted), then a station drawn as the preset draws
// it answers with its call and exchange, again and again; the preset's interferers come and go
// as its plan has them. Writes a 16-bit mono WAV at 8000 samples per second and prints the
// sound's loudness (its RMS in dB of full scale while the operator listens). No sound device.
//
// Usage: preset_sound OUT.wav PRESET-INDEX [SECONDS]

#include "audio/reception.h"
#include "audio/sound.h"
#include "audio/voice_mixer.h"
#include "audio/wave.h"
#include "audio/wave_player.h"
#include "band/band_power.h"
#include "band/conditions.h"
#include "band/fading.h"
#include "band/qrm.h"
#include "band/random.h"
#include "band/station_band.h"

#include <QFile>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kPeriod = 64;
constexpr double kPitch = 600.0;
constexpr std::int16_t kKeyed = 10000;

// Keeps the samples of every image handed to it instead of playing them.
class Catcher : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t* image, std::size_t bytes) override {
        samples.clear();
        for (std::size_t i = 44; i + 1 < bytes; i += 2) {
            std::int16_t s;
            std::memcpy(&s, image + i, sizeof s);
            samples.push_back(s);
        }
    }
    void shutdown() override {}
    std::vector<std::int16_t> samples;
};

std::vector<std::int16_t> keyed(Catcher& catcher, const std::string& text, double wpm, double hz,
                                std::int16_t amplitude) {
    SoundBld::Sound sound;
    const QString t = QString::fromStdString(text);
    sound.SoundGen(t, static_cast<std::int32_t>(t.size()), 1200.0 / wpm,
                   static_cast<std::int32_t>(std::lround(hz)), amplitude, 5);
    return catcher.samples;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.wav PRESET-INDEX [SECONDS]\n", argv[0]);
        return 2;
    }
    const int index = std::atoi(argv[2]);
    const auto& presets = band::presets();
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        std::fprintf(stderr, "preset index 0..%zu\n", presets.size() - 1);
        return 2;
    }
    const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;
    const std::int64_t total = static_cast<std::int64_t>(kRate) * seconds;
    const band::Conditions c = presets[static_cast<std::size_t>(index)].conditions;

    Catcher catcher;
    audio::installWavePlayer(&catcher);
    audio::VoiceMixer mixer(kRate, kPeriod);
    audio::Receiver receiver;
    receiver.conditions = c;
    // "Эфир: Выкл.": under any preset but the clean band the receiver brings its own noise.
    if (!c.clean()) receiver.conditions.synthNoise = true;
    receiver.pitchHz = kPitch;
    receiver.seed = 2027;
    mixer.setReceiver(receiver);

    // The station, drawn as the preset draws it.
    band::Random random(static_cast<std::uint64_t>(index) * 7919 + 3);
    band::StationBand sb;
    sb.pitchHz = kPitch + 50.0;
    if (!c.clean()) sb = band::drawStationBand(c, kPitch, kPitch + 50.0, [&] { return random.uniform(); });
    std::shared_ptr<band::Fading> path;
    if (sb.faded()) path = std::make_shared<band::Fading>(sb.qsb, sb.flutter, sb.pathSeed);
    float gain = 1.0f;
    if (sb.snrDb)
        gain = static_cast<float>(
            band::toneAmplitude(*sb.snrDb,
                                mixer.bandNoisePower500(sb.pitchHz).value_or(audio::kSynthNoisePower500)) /
            kKeyed);

    // The operator's CQ: the sidetone, the band muted under it.
    const std::vector<std::int16_t> cq = keyed(catcher, "CQ TEST DL0DW", 28.0, kPitch, 9000);
    mixer.schedule(cq, 0);
    const std::int64_t cqEnd = static_cast<std::int64_t>(cq.size());
    std::int64_t at = cqEnd + kRate / 5;
    for (int k = 0; at < total; ++k) {
        const std::vector<std::int16_t> s =
            keyed(catcher, k % 2 ? "UA3ABC 5NN 123" : "UA3ABC", 26.0, sb.pitchHz, kKeyed);
        mixer.schedule(s, at, audio::Reception{path, gain});
        at += static_cast<std::int64_t>(s.size()) + kRate * 7 / 10;
    }
    // The preset's interferers, as its plan has them.
    if (c.qrmMeanIntervalS > 0.0) {
        band::QrmSource plan(
            c, 99, [] { return std::string("OK1XYZ"); }, kRate);
        band::QrmTransmission t;
        std::vector<std::shared_ptr<band::Fading>> paths;
        while (plan.next(total, t)) {
            const double hz = kPitch + t.pitchOffsetHz;
            const float g = static_cast<float>(
                band::toneAmplitude(t.snrDb,
                                    mixer.bandNoisePower500(hz).value_or(audio::kSynthNoisePower500)) /
                kKeyed);
            std::shared_ptr<band::Fading> p;
            if (t.qsb.spreadHz > 0.0 || t.flutter.spreadHz > 0.0)
                p = std::make_shared<band::Fading>(t.qsb, t.flutter,
                                                   1000 + static_cast<std::uint64_t>(t.interferer));
            mixer.schedule(keyed(catcher, t.text, t.wpm, hz, kKeyed), t.startSample,
                           audio::Reception{p, g, false, true});
        }
    }
    audio::installWavePlayer(nullptr);

    std::vector<std::int16_t> out(static_cast<std::size_t>(total));
    const auto t0 = std::chrono::steady_clock::now();
    mixer.setBandHeard(false);
    for (std::int64_t p = 0; p < total; p += kPeriod) {
        if (p >= cqEnd) mixer.setBandHeard(true);
        const int frames = static_cast<int>(std::min<std::int64_t>(kPeriod, total - p));
        mixer.render(out.data() + p, frames, t0 + std::chrono::microseconds(p * 1'000'000 / kRate));
    }

    double power = 0.0;
    for (std::int64_t i = cqEnd; i < total; ++i)
        power += static_cast<double>(out[static_cast<std::size_t>(i)]) * out[static_cast<std::size_t>(i)];
    power /= static_cast<double>(total - cqEnd);
    const QByteArray image =
        WaveBld::Wave::buildImage(out.data(), static_cast<std::int32_t>(out.size()), kRate);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d s, station %+.1f dB SNR at %.0f Hz; loudness while listening %.1f dBFS\n",
                presets[static_cast<std::size_t>(index)].name.c_str(), seconds, sb.snrDb.value_or(0.0),
                sb.pitchHz, 10.0 * std::log10(std::max(power, 1e-9) / (32768.0 * 32768.0)));
    return 0;
}
