#include "band/conditions.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace band {

bool Conditions::clean() const {
    return !filterOn && !synthNoise && !snrOn && !agcOn && qsbShare <= 0.0 && flutterShare <= 0.0 &&
           qrnPerMinute <= 0.0 && qrmMeanIntervalS <= 0.0 && !noiseBlanker && imperfectShare <= 0.0 &&
           carpetSignals <= 0;
}

double Conditions::sidetoneGain() const {
    return sidetoneDb == 0.0 ? 1.0 : std::pow(10.0, std::clamp(sidetoneDb, -30.0, 6.0) / 20.0);
}

double Conditions::tuneSpanHz() const {
    return filterOn ? std::min(std::clamp(filterWidthHz, 150, 1000) / 3.0, 150.0) : 0.0;
}

Conditions Conditions::clamped() const {
    Conditions c = *this;
    c.filterWidthHz = std::clamp(c.filterWidthHz, 150, 1000);
    c.snrMinDb = std::clamp(c.snrMinDb, -10.0, 40.0);
    c.snrMaxDb = std::clamp(c.snrMaxDb, c.snrMinDb, 40.0);
    c.agcHangMs = std::clamp(c.agcHangMs, 0.0, 1000.0);
    c.sidetoneDb = std::clamp(c.sidetoneDb, -30.0, 6.0);
    c.imperfectShare = std::clamp(c.imperfectShare, 0.0, 1.0);
    c.carpetSignals = std::clamp(c.carpetSignals, 0, 30);
    c.qsbShare = std::clamp(c.qsbShare, 0.0, 1.0);
    c.qsbSpreadMinHz = std::clamp(c.qsbSpreadMinHz, 0.05, 2.0);
    c.qsbSpreadMaxHz = std::clamp(c.qsbSpreadMaxHz, c.qsbSpreadMinHz, 2.0);
    c.qsbRicianK = std::clamp(c.qsbRicianK, 0.0, kSteadyK);
    c.flutterShare = std::clamp(c.flutterShare, 0.0, 1.0);
    c.flutterSpreadMinHz = std::clamp(c.flutterSpreadMinHz, 10.0, 40.0);
    c.flutterSpreadMaxHz = std::clamp(c.flutterSpreadMaxHz, c.flutterSpreadMinHz, 40.0);
    c.qrnPerMinute = std::clamp(c.qrnPerMinute, 0.0, 120.0);
    c.qrnLevelDb = std::clamp(c.qrnLevelDb, 0.0, 40.0);
    if (c.qrmMeanIntervalS > 0.0) c.qrmMeanIntervalS = std::clamp(c.qrmMeanIntervalS, 30.0, 600.0);
    return c;
}

namespace {

std::vector<Preset> makePresets() {
    std::vector<Preset> list;

    // Nothing added: the trainer as it always sounded.
    list.push_back({QT_TRANSLATE_NOOP("band", "Чистый эфир"), Conditions{}});

    // An open band in the evening: a 500 Hz filter, stations well above the noise, now and
    // then a slow shallow fade, a distant crash a minute, someone asking "QRL?" every few minutes.
    Conditions good;
    good.filterOn = true;
    good.filterWidthHz = 500;
    good.snrOn = true;
    good.snrMinDb = 10.0;
    good.snrMaxDb = 30.0;
    good.agcOn = true;
    good.qsbShare = 0.3;
    good.qsbSpreadMinHz = 0.1;
    good.qsbSpreadMaxHz = 0.3;
    good.qsbRicianK = 5.0;
    good.qrnPerMinute = 1.0;
    good.qrnLevelDb = 10.0;
    good.qrmMeanIntervalS = 300.0;
    list.push_back({QT_TRANSLATE_NOOP("band", "Хорошее прохождение"), good});

    // A band just opening or a low-power field: stations from just under the noise to
    // +12 dB, heard through a 400 Hz filter, many of them fading slowly.
    Conditions weak;
    weak.filterOn = true;
    weak.filterWidthHz = 400;
    weak.snrOn = true;
    weak.snrMinDb = -3.0;
    weak.snrMaxDb = 12.0;
    weak.agcOn = true;
    weak.qsbShare = 0.5;
    weak.qsbSpreadMinHz = 0.1;
    weak.qsbSpreadMaxHz = 0.5;
    weak.qsbRicianK = 2.0;
    list.push_back({QT_TRANSLATE_NOOP("band", "Слабые сигналы"), weak});

    // Long paths in the grey line: every station fades, deep (Rayleigh) and from slow swells
    // to a fade every couple of seconds; words drop out and come back.
    Conditions qsb;
    qsb.filterOn = true;
    qsb.filterWidthHz = 500;
    qsb.snrOn = true;
    qsb.snrMinDb = 6.0;
    qsb.snrMaxDb = 25.0;
    qsb.agcOn = true;
    qsb.qsbShare = 1.0;
    qsb.qsbSpreadMinHz = 0.2;
    qsb.qsbSpreadMaxHz = 1.0;
    qsb.qsbRicianK = 0.0;
    list.push_back({QT_TRANSLATE_NOOP("band", "Замирания (QSB)"), qsb});

    // Polar paths under an aurora: most stations buzz with 10-40 Hz flutter and fade fast,
    // tones turn rough and hard to copy at speed; a wider 600 Hz filter lets the flutter through.
    Conditions aurora;
    aurora.filterOn = true;
    aurora.filterWidthHz = 600;
    aurora.snrOn = true;
    aurora.snrMinDb = 3.0;
    aurora.snrMaxDb = 20.0;
    aurora.agcOn = true;
    aurora.qsbShare = 0.4;
    aurora.qsbSpreadMinHz = 0.5;
    aurora.qsbSpreadMaxHz = 2.0;
    aurora.qsbRicianK = 1.0;
    aurora.flutterShare = 0.8;
    aurora.flutterSpreadMinHz = 10.0;
    aurora.flutterSpreadMaxHz = 40.0;
    list.push_back({QT_TRANSLATE_NOOP("band", "Аврора"), aurora});

    // A summer afternoon with thunderstorms in range: a crash or a click every couple of
    // seconds, 20 dB over the noise; the AGC keeps them from deafening the operator.
    Conditions storm;
    storm.filterOn = true;
    storm.filterWidthHz = 500;
    storm.snrOn = true;
    storm.snrMinDb = 6.0;
    storm.snrMaxDb = 25.0;
    storm.agcOn = true;
    storm.qsbShare = 0.3;
    storm.qsbSpreadMinHz = 0.1;
    storm.qsbSpreadMaxHz = 0.6;
    storm.qsbRicianK = 3.0;
    storm.qrnPerMinute = 30.0;
    storm.qrnLevelDb = 20.0;
    list.push_back({QT_TRANSLATE_NOOP("band", "Летняя гроза (QRN)"), storm});

    // A crowded contest weekend: a narrow 300 Hz filter, a carpet of sixteen weak signals in the
    // 2 kHz around, and another station on or near the frequency every 45 s asking "QRL?",
    // calling CQ or working someone.
    Conditions crowded;
    crowded.filterOn = true;
    crowded.filterWidthHz = 300;
    crowded.snrOn = true;
    crowded.snrMinDb = 6.0;
    crowded.snrMaxDb = 30.0;
    crowded.agcOn = true;
    crowded.qsbShare = 0.3;
    crowded.qsbSpreadMinHz = 0.1;
    crowded.qsbSpreadMaxHz = 0.6;
    crowded.qsbRicianK = 4.0;
    crowded.qrnPerMinute = 2.0;
    crowded.qrnLevelDb = 10.0;
    crowded.qrmMeanIntervalS = 45.0;
    crowded.carpetSignals = 16;
    list.push_back({QT_TRANSLATE_NOOP("band", "Тесно на диапазоне (QRM)"), crowded});

    return list;
}

} // namespace

const std::vector<Preset>& presets() {
    static const std::vector<Preset> list = makePresets();
    return list;
}

} // namespace band
