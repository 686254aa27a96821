#include "band/fading.h"

#include <liquid/liquid.h>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace band {

namespace {

constexpr unsigned kHilbertSemiLength = 12;
constexpr double kRatePerSpread = 40.0; // Doppler-rate samples per hertz of spread
// Doppler-rate steps of a skip drawn one by one, exactly as the path would have run; beyond,
// only the white noise still inside the filter is drawn.
constexpr std::int64_t kExactSteps = 8192;
// Audio samples of a skip whose Doppler phase is stepped as next() steps it (bit for bit);
// beyond, it is moved on in one product.
constexpr std::int64_t kExactSamples = 1 << 16;
// Zeros that leave the Hilbert transformer's memory all zeros (its length is 4 m + 1); a skip
// feeds this many plus the rest of its length modulo 4, keeping the transformer's phase.
constexpr std::int64_t kHilbertFlush = 64;
static_assert(kHilbertFlush >= 4 * kHilbertSemiLength + 1 && kHilbertFlush % 4 == 0);

} // namespace

PathGain::PathGain(PathSetting setting, std::uint64_t seed, double sampleRate) : random_(seed) {
    const double k = std::max(0.0, setting.ricianK);
    steady_ = static_cast<float>(std::sqrt(k / (k + 1.0)));
    scattered_ = static_cast<float>(std::sqrt(1.0 / (k + 1.0)));
    const double sigma = setting.spreadHz / 2.0;
    const double rate = kRatePerSpread * setting.spreadHz;
    step_ = rate / sampleRate;
    // The filter's amplitude response is the square root of the Doppler spectrum,
    // exp(-f^2 / (4 s^2)), whose impulse response is exp(-4 pi^2 s^2 t^2); cut where it is
    // below e^-14.
    const int half = static_cast<int>(std::ceil(0.6 / sigma * rate));
    double energy = 0.0;
    for (int i = -half; i <= half; ++i) {
        const double t = i / rate;
        const double h = std::exp(-4.0 * std::numbers::pi * std::numbers::pi * sigma * sigma * t * t);
        taps_.push_back(static_cast<float>(h));
        energy += h * h;
    }
    for (float& t : taps_)
        t = static_cast<float>(t / std::sqrt(energy));
    // A full history from the start: the process is stationary from its first sample.
    history_.resize(taps_.size());
    for (auto& w : history_)
        w = {static_cast<float>(random_.gaussian() * std::numbers::sqrt2 / 2.0),
             static_cast<float>(random_.gaussian() * std::numbers::sqrt2 / 2.0)};
    g0_ = draw();
    g1_ = draw();
}

void PathGain::push() {
    history_[head_] = {static_cast<float>(random_.gaussian() * std::numbers::sqrt2 / 2.0),
                       static_cast<float>(random_.gaussian() * std::numbers::sqrt2 / 2.0)};
    head_ = (head_ + 1) % history_.size();
}

std::complex<float> PathGain::draw() {
    // Newest white sample in, the filter's output out.
    push();
    std::complex<float> sum = 0.0f;
    std::size_t j = head_;
    for (float tap : taps_) {
        sum += tap * history_[j];
        if (++j == history_.size()) j = 0;
    }
    return steady_ + scattered_ * sum;
}

std::complex<float> PathGain::next() {
    const auto f = static_cast<float>(phase_);
    const std::complex<float> g = g0_ + f * (g1_ - g0_);
    phase_ += step_;
    while (phase_ >= 1.0) {
        phase_ -= 1.0;
        g0_ = g1_;
        g1_ = draw();
    }
    return g;
}

void PathGain::skip(std::int64_t n) {
    if (n <= 0) return;
    std::int64_t steps = 0;
    if (n <= kExactSamples) {
        for (std::int64_t i = 0; i < n; ++i) {
            phase_ += step_;
            while (phase_ >= 1.0) {
                phase_ -= 1.0;
                ++steps;
            }
        }
    } else {
        const double moved = phase_ + static_cast<double>(n) * step_;
        steps = static_cast<std::int64_t>(std::floor(moved));
        phase_ = moved - static_cast<double>(steps);
    }
    if (steps == 0) return;
    if (steps == 1) {
        g0_ = g1_;
        g1_ = draw();
        return;
    }
    // Only the last two steps' gains are ever read; the white noise before them only has to be
    // in the history.
    std::int64_t pushes = steps - 2;
    if (pushes > kExactSteps)
        pushes = std::min<std::int64_t>(pushes, static_cast<std::int64_t>(history_.size()));
    for (std::int64_t i = 0; i < pushes; ++i)
        push();
    g0_ = draw();
    g1_ = draw();
}

struct Fading::Liquid {
    firhilbf q = nullptr;
    ~Liquid() {
        if (q) firhilbf_destroy(q);
    }
};

Fading::Fading(PathSetting qsb, PathSetting flutter, std::uint64_t seed, double sampleRate)
    : hilbert_(std::make_unique<Liquid>()) {
    Random seeds(seed);
    const std::uint64_t qsbSeed = seeds.fork();
    const std::uint64_t flutterSeed = seeds.fork();
    gains_.reserve(2);
    if (qsb.spreadHz > 0.0) gains_.emplace_back(qsb, qsbSeed, sampleRate);
    if (flutter.spreadHz > 0.0) gains_.emplace_back(flutter, flutterSeed, sampleRate);
    hilbert_->q = firhilbf_create(kHilbertSemiLength, 60.0f);
}

Fading::~Fading() = default;

int Fading::delay() {
    // The transformer's 4 m + 1 taps are centred on its 2 m-th.
    return 2 * static_cast<int>(kHilbertSemiLength);
}

void Fading::process(float* samples, int n) {
    for (int i = 0; i < n; ++i) {
        std::complex<float> analytic;
        firhilbf_r2c_execute(hilbert_->q, samples[i], &analytic);
        std::complex<float> g = 1.0f;
        for (auto& p : gains_)
            g *= p.next();
        samples[i] = (g * analytic).real();
    }
}

void Fading::skip(std::int64_t n) {
    if (n <= 0) return;
    const std::int64_t zeros = n <= kHilbertFlush + 3 ? n : kHilbertFlush + n % 4;
    for (std::int64_t i = 0; i < zeros; ++i) {
        std::complex<float> analytic;
        firhilbf_r2c_execute(hilbert_->q, 0.0f, &analytic);
    }
    for (auto& p : gains_)
        p.skip(n);
}

} // namespace band
