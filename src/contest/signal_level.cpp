/*
 * Turns a signal-to-noise ratio into a tone amplitude and gain: levelFor() takes the noise around
 * the pitch, has the band code compute the amplitude, and splits that with renderLevel().
 */
#include "contest/signal_level.h"

#include "audio/wave_player.h"
#include "band/band_power.h"

#include <algorithm>
#include <cmath>

namespace contest {

double heardNoisePower500(audio::WavePlayer* player, double centreHz) {
    if (player == nullptr) return kUnknownNoisePower500;
    const std::optional<double> p = player->bandNoisePower500(centreHz);
    // No noise at all would make every signal infinitely strong: taken as unknown.
    if (!p || !std::isfinite(*p) || *p <= 0.0) return kUnknownNoisePower500;
    return *p;
}

// An amplitude of 65534 gives volume 32767 and gain 2; 0.3 rounds to 0 and is raised to 1.
RenderLevel renderLevel(double amplitude) {
    if (!std::isfinite(amplitude) || amplitude <= 0.0) return {1, 1.0f};
    if (amplitude <= kFullScaleRender)
        return {static_cast<std::int16_t>(std::max(1L, std::lround(amplitude))), 1.0f};
    return {kFullScaleRender, static_cast<float>(amplitude / kFullScaleRender)};
}

RenderLevel levelFor(audio::WavePlayer* player, double snrDb, double pitchHz) {
    return renderLevel(band::toneAmplitude(snrDb, heardNoisePower500(player, pitchHz)));
}

} // namespace contest
