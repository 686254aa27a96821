#include "audio/sound.h"

#include "audio/wave.h"

#include <algorithm>
#include <cmath>

namespace SoundBld {

const char mix[43] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/?=.,*";
const char* const codeMix[42] = {
    ".-",    "-...",  "-.-.",  "-..",   ".",      "..-.",  "--.",    "....",   "..",    ".---",  "-.-",
    ".-..",  "--",    "-.",    "---",   ".--.",   "--.-",  ".-.",    "...",    "-",     "..-",   "...-",
    ".--",   "-..-",  "-.--",  "--..",  "-----",  ".----", "..---",  "...--",  "....-", ".....", "-....",
    "--...", "---..", "----.", "-..-.", "..--..", "-...-", ".-.-.-", "--..--", ".-.-.",
};

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kTableSize = 42;

// The table entry of c, or -1. Exact 16-bit match: no case folding.
int tableIndex(QChar c) {
    for (int k = 0; k < kTableSize; ++k)
        if (c.unicode() == static_cast<unsigned char>(mix[k])) return k;
    return -1;
}

void appendSilence(std::vector<std::int16_t>& samples, std::int32_t count) {
    if (count > 0) samples.resize(samples.size() + static_cast<std::size_t>(count), 0);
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
struct Keyer {
    std::vector<std::int16_t>& samples;
    double& phase;
    double delta;
    std::int32_t frontLen;
    std::int32_t ampStep;
    std::int32_t peak;

    void tone(std::int32_t a) {
        phase = delta + phase;
        samples.push_back(static_cast<std::int16_t>(static_cast<std::int32_t>(std::sin(phase) * a)));
    }

    void element(std::int32_t nominal) {
        for (std::int32_t a = 0; a < peak; a += ampStep)
            tone(a);
        for (std::int32_t i = 0; i < nominal - 2 * frontLen; ++i)
            tone(peak);
        for (std::int32_t a = peak; a > 0; a -= ampStep)
            tone(a);
    }
};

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
    Keyer keyer{samples, phase, delta, frontLen, ampStep, ampStep * (amplitude / ampStep)};

    // Never read past the text, whatever count the caller passes.
    const qsizetype count = std::clamp<qsizetype>(sizeTxt, 0, cwData.size());
    for (qsizetype i = 0; i < count; ++i) {
        curSymb = cwData[i];
        if (curSymb == QChar(u' ')) {
            appendSilence(samples, wordGap);
            continue;
        }
        const int k = tableIndex(curSymb);
        if (k < 0) continue;
        symbCode = QString::fromLatin1(codeMix[k]);
        for (QChar element : symbCode) {
            keyer.element(element == QChar(u'.') ? dotLen : dashLen);
            appendSilence(samples, dotLen);
        }
        appendSilence(samples, symbGap);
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
    Keyer keyer{samples, phase, delta, frontLen, ampStep, ampStep * (amplitude / ampStep)};

    const int k = tableIndex(symb);
    if (k >= 0) {
        for (const char* element = codeMix[k]; *element != '\0'; ++element) {
            appendSilence(samples, dotLen);
            keyer.element(*element == '.' ? dotLen : dashLen);
        }
    }
    if (speed) appendSilence(samples, dotLen);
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
}

} // namespace SoundBld
