// Renders ten seconds of what the receiver makes of a faded station in static, for the README's
// picture (scripts/band-spectrogram): a station sending its call again and again, keyed by the
// trainer's own Morse generator, on a path with deep, slow QSB; synthetic band noise with
// thunderstorm crashes; all of it through the 500 Hz CW filter and the AGC, as the trainer's
// receive chain hears it. Writes a 16-bit mono WAV at 8000 samples per second. No sound device:
// the Morse sounds are caught as they are handed to the player.
//
// Usage: band_spectrogram OUT.wav

#include "audio/sound.h"
#include "audio/wave.h"
#include "audio/wave_player.h"
#include "band/band_noise.h"
#include "band/band_power.h"
#include "band/conditions.h"
#include "band/fading.h"
#include "band/qrn.h"
#include "band/receive_chain.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kSeconds = 10;
constexpr int kBlock = 128; // the audio callback's period

// Keeps the samples of every image handed to it instead of playing them.
class Catcher : public audio::WavePlayer {
  public:
    void playImage(const std::uint8_t* image, std::size_t bytes) override {
        constexpr std::size_t header = 44;
        for (std::size_t i = header; i + 1 < bytes; i += 2) {
            std::int16_t s;
            std::memcpy(&s, image + i, sizeof s);
            samples.push_back(s);
        }
    }
    void shutdown() override {}
    std::vector<std::int16_t> samples;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
        return 2;
    }
    const std::size_t total = static_cast<std::size_t>(kRate) * kSeconds;

    // The conditions: the summer storm preset, with the station's path in deep (Rayleigh) QSB.
    band::Conditions c;
    for (const band::Preset& p : band::presets())
        if (p.name == "Летняя гроза (QRN)") c = p.conditions;
    const double pitch = 600.0; // the operator's pitch, the filter's centre
    const double snrDb = 12.0;
    const band::PathSetting qsb{0.4, 0.0};
    const double wpm = 22.0;

    // The station: its call, 600 ms apart, as it answers CQ after CQ; keyed at a nominal
    // amplitude and brought to its drawn strength below.
    Catcher catcher;
    audio::installWavePlayer(&catcher);
    const std::int16_t keyed = 10000;
    std::vector<float> station;
    while (station.size() < total) {
        SoundBld::Sound sound;
        sound.SoundGen(QStringLiteral("UA3ABC"), 6, 1200.0 / wpm, static_cast<std::int32_t>(pitch), keyed, 5);
        catcher.samples.resize(catcher.samples.size() + kRate * 6 / 10, 0);
        for (std::int16_t s : catcher.samples)
            station.push_back(static_cast<float>(s));
        catcher.samples.clear();
    }
    audio::installWavePlayer(nullptr);
    station.resize(total);

    // Noise of this power in 500 Hz: the station stands snrDb over it (tone over noise in 500 Hz
    // at the receiver's input).
    const double noise500 = 125000.0;
    const float gain = static_cast<float>(band::toneAmplitude(snrDb, noise500) / keyed);
    for (float& s : station)
        s *= gain;
    band::Fading path(qsb, band::PathSetting{}, 20261220);
    band::BandNoise noise(7, noise500, !c.filterOn);
    // The seed is one whose ten seconds hold what the storm preset gives on average: 30 a
    // minute, five in ten seconds, of them a click or two and the rest crashes.
    band::Qrn qrn(c.qrnPerMinute, c.qrnLevelDb, noise500, 26);
    band::ReceiveChain chain(c, pitch, 12000.0f);

    std::vector<std::int16_t> out(total);
    std::vector<float> block(kBlock);
    for (std::size_t at = 0; at < total; at += kBlock) {
        const int n = static_cast<int>(std::min<std::size_t>(kBlock, total - at));
        path.process(station.data() + at, n);
        noise.generate(block.data(), n);
        qrn.addTo(block.data(), n);
        for (int i = 0; i < n; ++i)
            block[static_cast<std::size_t>(i)] += station[at + static_cast<std::size_t>(i)];
        chain.process(block.data(), n);
        for (int i = 0; i < n; ++i)
            out[at + static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                std::clamp(std::lround(block[static_cast<std::size_t>(i)]), -32768L, 32767L));
    }

    const QByteArray image =
        WaveBld::Wave::buildImage(out.data(), static_cast<std::int32_t>(out.size()), kRate);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d s: UA3ABC at %.0f WPM, %+.0f dB SNR, QSB %.2f Hz spread K %.0f; %s filter %d Hz, AGC %s; "
                "QRN %.0f/min at %.0f dB: %lld events\n",
                kSeconds, wpm, snrDb, qsb.spreadHz, qsb.ricianK, c.filterOn ? "CW" : "no", c.filterWidthHz,
                c.agcOn ? "on" : "off", c.qrnPerMinute, c.qrnLevelDb, static_cast<long long>(qrn.events()));
    return 0;
}
