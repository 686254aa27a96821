#pragma once
// The band conditions the operator chooses: the receiver's CW filter and AGC, the band noise,
// how strong the stations come in, their fading, static and interference. Everything off (the
// first preset, "Чистый эфир") is the trainer as it always sounded.

#include <string>
#include <vector>

namespace band {

struct Conditions {
    // The receiver's CW filter around the operator's pitch.
    bool filterOn = false;
    int filterWidthHz = 500; // 150..1000

    // Band noise "Синтез" instead of a recording.
    bool synthNoise = false;

    // Station strength drawn as a signal-to-noise ratio (dB, the noise in a 500 Hz band),
    // uniform in [snrMinDb, snrMaxDb], both within -10..+40.
    bool snrOn = false;
    double snrMinDb = 6.0;
    double snrMaxDb = 25.0;

    // Receiver AGC: a 3 ms look-ahead, about 200 ms release, after a peak is held for the hang
    // time (0..1000 ms).
    bool agcOn = false;
    double agcHangMs = 0.0;

    // QSB: the share of stations (0..1) whose path fades, their spread drawn uniform in
    // [qsbSpreadMinHz, qsbSpreadMaxHz] (0.05..2 Hz), and the depth as a Rician K factor
    // (0: full Rayleigh fading; the larger, the steadier; kSteadyK and above: no fading).
    double qsbShare = 0.0;
    double qsbSpreadMinHz = 0.1;
    double qsbSpreadMaxHz = 0.6;
    double qsbRicianK = 1.0;

    // Auroral flutter: the share of stations (0..1) and the spread range (10..40 Hz).
    double flutterShare = 0.0;
    double flutterSpreadMinHz = 10.0;
    double flutterSpreadMaxHz = 40.0;

    // QRN: static crashes and clicks per minute of sound (0: none), and their level as the
    // peak power over the band noise in a 500 Hz band, in dB.
    double qrnPerMinute = 0.0;
    double qrnLevelDb = 15.0;

    // QRM: the mean interval between interfering stations in seconds (0: none; 30..600).
    double qrmMeanIntervalS = 0.0;

    // "Загрузка диапазона": the weak signals on the band around the operator, in the 2 kHz around
    // the pitch (0..30; see carpet.h).
    int carpetSignals = 0;

    // The share of stations (0..1) keyed imperfectly: drifting or chirping, clicking, heavy or
    // light, rough or from a bug (see keying.h).
    double imperfectShare = 0.0;

    // "Подавитель импульсных помех": the receiver's noise blanker, ahead of the CW filter.
    bool noiseBlanker = false;
    // "Прослушивание между знаками (QSK)": the band is heard while the operator sends too.
    // Off, the band (its noise, static and interference) is muted while the operator sends,
    // as the noise always was.
    bool qskListening = false;

    // "Уровень самоконтроля": the level of the operator's own sounds (the sidetone), in dB from
    // the trainer's own (-30..+6). Part of no band: at any value the band stays clean.
    double sidetoneDb = 0.0;
    // The sidetone's level as a gain on its samples (1 at 0 dB).
    double sidetoneGain() const;

    // With the filter on, stations are tuned in near the pitch: each one's pitch is drawn
    // within ± this many Hz of it (a third of the width, at most 150 Hz); 0 with the filter off.
    double tuneSpanHz() const;

    // True when nothing is on: the received sound is the trainer's own, sample for sample.
    bool clean() const;
    // The same settings with every value brought into its allowed range.
    Conditions clamped() const;

    bool operator==(const Conditions&) const = default;
};

// A Rician K from which on a path counts as steady (no fading at all).
inline constexpr double kSteadyK = 1000.0;

struct Preset {
    std::string name;
    Conditions conditions;
};

// The presets in the order the operator sees them; the first is "Чистый эфир" (all off).
const std::vector<Preset>& presets();

} // namespace band
