#!/usr/bin/env python3
"""Writes the two air-noise recordings of Dashwell, Data/low.wav and Data/hig.wav, and
measures how far the weakest station stands above them.

    python3 tools/make_noise.py          # write both files (from the top of the repository)
    python3 tools/make_noise.py --snr    # only measure the files as they are

Python 3 standard library only; fixed seeds, so a second run writes the very same files.

  low.wav  a dark, dense hiss: band noise rolled off above about 1 kHz, with a slow swell.
  hig.wav  a brighter, thinner hiss with the occasional crash of static.

Both are 16-bit mono at 8000 samples per second, 15 s long, and loop without a click: the
recording is generated half a second longer and its tail is cross-faded into its start, so
that the last sample runs on into the first.

The measure: the weakest station is a tone of amplitude 10922; the player mixes the noise at
half its level (volume 50 of 100). For pitches 500 to 900 Hz the tone's power is compared
with the noise power in a 500 Hz band around the pitch (Welch average over the whole loop).
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 8000
SECONDS = 15
FADE = RATE // 2
N = RATE * SECONDS
WEAKEST = 10922
NOISE_GAIN = 0.5
BAND = 500.0


class Biquad:
    """A second-order filter section (the usual audio-cookbook forms)."""

    def __init__(self, kind, freq, q=0.7071, gain_db=0.0):
        w = 2.0 * math.pi * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        a = 10.0 ** (gain_db / 40.0)
        if kind == "lowpass":
            b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
            den = (1 + alpha, -2 * cw, 1 - alpha)
        elif kind == "highpass":
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
            den = (1 + alpha, -2 * cw, 1 - alpha)
        else:  # peak
            b = (1 + alpha * a, -2 * cw, 1 - alpha * a)
            den = (1 + alpha / a, -2 * cw, 1 - alpha / a)
        self.b = [x / den[0] for x in b]
        self.a = [den[1] / den[0], den[2] / den[0]]

    def run(self, xs):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        out = []
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        return out


def chain(xs, *sections):
    for s in sections:
        xs = s.run(xs)
    return xs


def white(rng, count):
    return [rng.gauss(0.0, 1.0) for _ in range(count)]


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs))


def scaled(xs, target):
    k = target / rms(xs)
    return [x * k for x in xs]


def loop(xs):
    """N samples out of N + FADE: the tail is faded into the start with equal power."""
    out = xs[:N]
    for i in range(FADE):
        t = 0.5 * math.pi * i / FADE
        out[i] = xs[i] * math.sin(t) + xs[N + i] * math.cos(t)
    return out


def swell(xs, depth, cycles):
    """A slow rise and fall of the level, periodic over the loop."""
    out = []
    for i, x in enumerate(xs):
        phase = 2.0 * math.pi * i / N
        m = 1.0 + depth * (0.6 * math.sin(cycles[0] * phase) + 0.4 * math.sin(cycles[1] * phase + 1.0))
        out.append(x * m)
    return out


def low_noise():
    rng = random.Random(8101)
    xs = white(rng, N + FADE + 2000)
    xs = chain(xs, Biquad("highpass", 120.0), Biquad("lowpass", 900.0, 0.8), Biquad("lowpass", 1400.0))
    xs = loop(xs[2000:])  # skip the filters' settling
    xs = scaled(xs, 3000.0)
    return swell(xs, 0.18, (2, 5))


def crash(rng, length):
    """One crash of static: a sharp onset and a ragged decay."""
    burst = chain(white(rng, length), Biquad("lowpass", 2200.0), Biquad("highpass", 150.0))
    tau = rng.uniform(0.012, 0.060) * RATE
    peak = rng.uniform(2.5, 7.0)
    out = []
    for i, x in enumerate(burst):
        onset = min(1.0, i / (0.002 * RATE))
        out.append(x * peak * onset * math.exp(-i / tau) * (0.6 + 0.4 * rng.random()))
    return out


def high_noise():
    rng = random.Random(8202)
    xs = white(rng, N + FADE + 2000)
    xs = chain(xs, Biquad("highpass", 350.0), Biquad("peak", 2300.0, 0.9, 6.0), Biquad("lowpass", 3400.0))
    xs = loop(xs[2000:])
    xs = scaled(xs, 1900.0)
    # Crashes every second or two, clear of the cross-faded start and of the end.
    t = FADE + int(rng.uniform(0.3, 1.0) * RATE)
    while t < N - RATE // 3:
        count = 2 if rng.random() < 0.3 else 1
        for k in range(count):
            length = RATE // 4
            start = t + k * int(rng.uniform(0.03, 0.09) * RATE)
            for i, c in enumerate(crash(rng, length)):
                if start + i < N - RATE // 4:
                    xs[start + i] += c * 1900.0
        t += int(rng.uniform(0.7, 2.4) * RATE)
    return swell(xs, 0.10, (3, 7))


def to_pcm(xs):
    return [max(-32767, min(32767, int(round(x)))) for x in xs]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2
        rate = w.getframerate()
        data = w.readframes(w.getnframes())
    return rate, list(struct.unpack("<%dh" % (len(data) // 2), data))


def fft(re, im):
    """In-place radix-2 transform of lists whose length is a power of two."""
    n = len(re)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            re[i], re[j] = re[j], re[i]
            im[i], im[j] = im[j], im[i]
    size = 2
    while size <= n:
        ang = -2.0 * math.pi / size
        wr, wi = math.cos(ang), math.sin(ang)
        for start in range(0, n, size):
            cr, ci = 1.0, 0.0
            half = size // 2
            for k in range(start, start + half):
                tr = re[k + half] * cr - im[k + half] * ci
                ti = re[k + half] * ci + im[k + half] * cr
                re[k + half], im[k + half] = re[k] - tr, im[k] - ti
                re[k], im[k] = re[k] + tr, im[k] + ti
                cr, ci = cr * wr - ci * wi, cr * wi + ci * wr
        size *= 2


def band_power(samples, rate, low, high, seg=1024):
    """Mean power of the samples between low and high Hz (Welch, Hann window, half overlap)."""
    window = [0.5 - 0.5 * math.cos(2.0 * math.pi * i / seg) for i in range(seg)]
    wsum = sum(w * w for w in window)
    k_lo = int(math.ceil(low * seg / rate))
    k_hi = int(math.floor(high * seg / rate))
    total, count = 0.0, 0
    for start in range(0, len(samples) - seg + 1, seg // 2):
        re = [samples[start + i] * window[i] for i in range(seg)]
        im = [0.0] * seg
        fft(re, im)
        total += sum(re[k] * re[k] + im[k] * im[k] for k in range(k_lo, k_hi + 1))
        count += 1
    return 2.0 * total / (count * seg * wsum)


def snr_report(paths):
    tone = WEAKEST * WEAKEST / 2.0
    worst = None
    for path in paths:
        rate, samples = read_wav(path)
        figures = []
        for pitch in range(500, 901, 50):
            noise = band_power(samples, rate, pitch - BAND / 2, pitch + BAND / 2) * NOISE_GAIN ** 2
            figures.append((pitch, 10.0 * math.log10(tone / noise)))
        line = " ".join("%d:%.1f" % f for f in figures)
        low = min(f[1] for f in figures)
        print("%s  %.1f s  rms %.0f  SNR dB by pitch  %s  (lowest %.1f)"
              % (os.path.basename(path), len(samples) / rate, rms(samples), line, low))
        worst = low if worst is None else min(worst, low)
    print("weakest station above the noise: at least %.1f dB" % worst)
    return worst


def main(argv):
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = [os.path.join(top, "Data", "low.wav"), os.path.join(top, "Data", "hig.wav")]
    if "--snr" not in argv:
        os.makedirs(os.path.dirname(paths[0]), exist_ok=True)
        write_wav(paths[0], to_pcm(low_noise()))
        write_wav(paths[1], to_pcm(high_noise()))
    return 0 if snr_report(paths) >= 10.0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
