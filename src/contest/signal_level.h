#pragma once
// How loud a received signal is rendered. A station (or an interferer) drawn at a signal-to-noise
// ratio gets the amplitude that stands that far over the band noise the operator hears in 500 Hz
// around its pitch (band_power.h). The tone generator renders 16-bit samples, so an amplitude
// beyond what they hold is rendered at full scale and the rest is carried as the reception's gain,
// which the receiver applies in floating point before its chain.

#include <cstdint>

namespace audio {
class WavePlayer;
}

namespace contest {

// The band noise power in 500 Hz taken when the player cannot tell it (a player without a
// receiver, or no noise playing): about the level of the trainer's noise recordings there, which
// lie near 4.7e6 (low band) and 3.5e5 (high band) at 600 Hz on the 16-bit scale.
inline constexpr double kUnknownNoisePower500 = 1.0e6;

// The level signals are rendered at when their amplitude does not fit 16 bits.
inline constexpr std::int16_t kFullScaleRender = 32767;

// The noise power the operator hears in 500 Hz around centreHz: what the player says, or
// kUnknownNoisePower500 when it does not know (or knows of no noise). Call without mtx held.
double heardNoisePower500(audio::WavePlayer* player, double centreHz);

struct RenderLevel {
    std::int16_t vol = 0; // the tone generator's amplitude
    float gain = 1.0f;    // applied on reception
};

// The rendering of a tone of the given peak amplitude: the amplitude itself while it fits 16 bits
// (at least 1), full scale with the rest as gain beyond that.
RenderLevel renderLevel(double amplitude);

// Both at once: a signal snrDb over the noise heard around its pitch.
RenderLevel levelFor(audio::WavePlayer* player, double snrDb, double pitchHz);

} // namespace contest
