#include "audio/sound.h"

#include "audio/wave.h"

#include <algorithm>
#include <cmath>

namespace SoundBld {

namespace {

constexpr double kPi = 3.141592653589793;
// The rotation lands a few parts in 10^15 off the sine, on either side; where the sine is a
// whole step exactly (its crests at 400 or 500 Hz), a hair below would truncate one step short.
// Leaning a part in 10^12 away from zero keeps those steps where std::sin puts them.
constexpr double kAwayFromZero = 1.0 + 1e-12;

// The table entry of c, or -1. Exact 16-bit match: no case folding.
int tableIndex(QChar c) {
    return morse::tableIndex(c.unicode());
}

// The trainer always keys with edges of at least one millisecond and an amplitude well above
// the edge length. Anything less would make the per-sample step zero (and the peak a division
// by zero), so a zero edge is keyed as a one-sample edge and a zero step becomes 1.
std::int32_t edgeLength(std::int32_t samples) {
    return std::max(samples, 1);
}
std::int32_t edgeStep(std::int16_t amplitude, std::int32_t frontLen) {
    return std::max(amplitude / frontLen, 1);
}

// One element: a linear rising edge from 0, a flat top at the peak, a falling edge back down.
// The oscillator advances only on tone samples, so the pitch runs on in phase across gaps.
//
// The tone is sin(phase) with phase advanced by delta per tone sample, as the running phase
// adds up. Each element's first sample takes its sine from the phase itself; the rest turn
// a unit vector by delta per sample (a rotation: two multiply-adds instead of a sine), which
// stays within a millionth of a step of 16 bits of the sine over the longest element.
// Silence is already in place (the store is zeroed to its full length first).
struct Keyer {
    std::int16_t* out;
    double& phase;
    double delta;
    double cosDelta;
    double sinDelta;
    std::int32_t frontLen;
    std::int32_t ampStep;
    std::int32_t peak;

    // Tone samples of an element of nominal length `nominal`, edges included.
    std::int64_t length(std::int32_t nominal) const {
        const std::int64_t edge = peak > 0 ? (peak + ampStep - 1) / ampStep : 0;
        return 2 * edge + std::max<std::int64_t>(nominal - 2 * frontLen, 0);
    }

    // Keys the element at `at`; gives the index after it.
    std::size_t element(std::size_t at, std::int32_t nominal) {
        const std::int32_t flat = std::max(nominal - 2 * frontLen, 0);
        double p = delta + phase;
        double s = std::sin(p);
        double c = std::cos(p);
        std::int16_t* o = out + at;
        const auto tone = [&](std::int32_t a) {
            *o++ = static_cast<std::int16_t>(static_cast<std::int32_t>(s * kAwayFromZero * a));
            const double next = s * cosDelta + c * sinDelta;
            c = c * cosDelta - s * sinDelta;
            s = next;
            phase = p;
            p = delta + p;
        };
        for (std::int32_t a = 0; a < peak; a += ampStep)
            tone(a);
        for (std::int32_t i = 0; i < flat; ++i)
            tone(peak);
        for (std::int32_t a = peak; a > 0; a -= ampStep)
            tone(a);
        return static_cast<std::size_t>(o - out);
    }
};

Keyer keyerFor(double& phase, double delta, std::int32_t frontLen, std::int32_t ampStep,
               std::int16_t amplitude) {
    return Keyer{nullptr,         phase,    delta,   std::cos(delta),
                 std::sin(delta), frontLen, ampStep, ampStep * (amplitude / ampStep)};
}

// The store a thread renders into, handed from sound to sound: a transmission's samples are
// built without growing a fresh buffer (and faulting its pages in) each time.
thread_local std::vector<std::int16_t> t_spare;

// Makes `samples` an all-silent store of `count` samples, in the thread's spare one when that
// is large enough.
void silentStore(std::vector<std::int16_t>& samples, std::size_t count) {
    samples.clear();
    if (samples.capacity() < count && t_spare.capacity() >= count) samples.swap(t_spare);
    samples.assign(count, 0);
}

} // namespace

Sound::Sound() : phase(0.0), rate(8000) {}

void Sound::SoundGen(const QString& cwData, std::int32_t sizeTxt, double dPoint_ms, std::int32_t frequency,
                     std::int16_t amplitude, std::int32_t front_ms) {
    samples.clear();
    dotLen = static_cast<std::int32_t>(rate * dPoint_ms / 1000.0);
    dashLen = 3 * dotLen;
    wordGap = 5 * dotLen;
    symbGap = 2 * dotLen;
    frontLen = edgeLength((rate * front_ms) / 1000);
    ampStep = edgeStep(amplitude, frontLen);
    const double delta = static_cast<double>(2 * frequency) * kPi / rate;
    Keyer keyer = keyerFor(phase, delta, frontLen, ampStep, amplitude);

    // Never read past the text, whatever count the caller passes.
    const qsizetype count = std::clamp<qsizetype>(sizeTxt, 0, cwData.size());
    // The sound's length first, so that the store is made once, silent, and the tones keyed
    // into it.
    const auto gap = [](std::int32_t n) { return std::max<std::int64_t>(n, 0); };
    std::int64_t total = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QChar c = cwData[i];
        if (c == QChar(u' ')) {
            total += gap(wordGap);
            continue;
        }
        const int k = tableIndex(c);
        if (k < 0) continue;
        for (const char* element = codeMix[k]; *element != '\0'; ++element)
            total += keyer.length(*element == '.' ? dotLen : dashLen) + gap(dotLen);
        total += gap(symbGap);
    }
    silentStore(samples, static_cast<std::size_t>(total));
    keyer.out = samples.data();

    std::size_t at = 0;
    for (qsizetype i = 0; i < count; ++i) {
        curSymb = cwData[i];
        if (curSymb == QChar(u' ')) {
            at += static_cast<std::size_t>(gap(wordGap));
            continue;
        }
        const int k = tableIndex(curSymb);
        if (k < 0) continue;
        symbCode = QString::fromLatin1(codeMix[k]);
        for (QChar element : symbCode) {
            at = keyer.element(at, element == QChar(u'.') ? dotLen : dashLen);
            at += static_cast<std::size_t>(gap(dotLen));
        }
        at += static_cast<std::size_t>(gap(symbGap));
    }
    play();
}

void Sound::oneSymbGen(QChar symb, double dPoint_ms, double frequency, std::int16_t amplitude,
                       std::int32_t front_ms, bool speed) {
    samples.clear();
    const double dot = rate * dPoint_ms / 1000.0;
    dotLen = static_cast<std::int32_t>(dot);
    dashLen = static_cast<std::int32_t>(dot * 3.0);
    frontLen = edgeLength(static_cast<std::int32_t>((rate * front_ms) / 1000.0));
    ampStep = edgeStep(amplitude, frontLen);
    const double delta = frequency * 2.0 * kPi / rate;
    Keyer keyer = keyerFor(phase, delta, frontLen, ampStep, amplitude);

    const auto gap = static_cast<std::size_t>(std::max(dotLen, 0));
    const int k = tableIndex(symb);
    std::int64_t total = speed ? static_cast<std::int64_t>(gap) : 0;
    if (k >= 0)
        for (const char* element = codeMix[k]; *element != '\0'; ++element)
            total += static_cast<std::int64_t>(gap) + keyer.length(*element == '.' ? dotLen : dashLen);
    silentStore(samples, static_cast<std::size_t>(total));
    keyer.out = samples.data();

    std::size_t at = 0;
    if (k >= 0)
        for (const char* element = codeMix[k]; *element != '\0'; ++element)
            at = keyer.element(at + gap, *element == '.' ? dotLen : dashLen);
    play();
}

void Sound::play() {
    const auto tone = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; });
    silentTail = tone == samples.rend() ? -1 : static_cast<std::int32_t>(tone - samples.rbegin());
    if (dropSilentTail && silentTail > 0) {
        samples.resize(samples.size() - static_cast<std::size_t>(silentTail));
        silentTail = 0;
    }
    WaveBld::Wave wave;
    wave.SaveWave(samples.data(), static_cast<std::int32_t>(samples.size()), rate);
    samples.clear();
    // The larger store goes on to the thread's next sound.
    if (samples.capacity() > t_spare.capacity()) samples.swap(t_spare);
}

} // namespace SoundBld
