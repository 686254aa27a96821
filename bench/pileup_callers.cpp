// A pile-up of six callers through the mixer's callback, as the trainer runs it. Round after round
// the operator calls CQ (the sidetone), the callers that are still there answer 100 to 800 ms
// after its end (some sit a round out), the operator sends a call and the report, the worked
// caller answers with its exchange and leaves, and a new caller takes its place (its path through
// the band made when it first calls, often where the one let go was); the operator then takes 0.5 to 6 s
// before the next CQ. Each caller's path is drawn as the trainer draws it at the preset (so some callers fade
// and some do not), and where the preset has interference, the band's QRM plan sounds its stations over their
// own paths. The sounds of a round are handed over ahead of their places, outside the timed callbacks, and
// the hand-over is timed on its own (it is where a path is advanced over its station's silence).
// Ten minutes of sound per preset, and one more run at "Аврора" with every caller faded.
//
// Figures: the callback's share of one core; its worst call by the thread's own CPU time and by
// the clock, and the 99.99th percentile, as shares of the 8 ms period (goal: the worst at most 5 %
// at every preset); a round's hand-over on the planning thread. And the cost of one round's
// rendering on the planning thread (goal: the whole at most 3 % of one core).
//
//     ./build/bench/bench_pileup_callers

#include "audio/sound.h"
#include "audio/timeline.h"
#include "audio/voice_mixer.h"
#include "audio/wave_player.h"
#include "band/conditions.h"
#include "band/fading.h"
#include "band/qrm.h"
#include "band/random.h"
#include "band/station_band.h"
#include "support/recording_player.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 8000;
constexpr int kPeriod = 64;
constexpr int kCallers = 6;
constexpr double kWorstGoalPct = 5.0;
const char* const kCalls[] = {"UA3ABC", "DL1XYZ", "RA9QQ", "OH2BH", "K1ABC",
                              "SP5MNO", "R7AA",   "UN7ZZ", "EW1TT"};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// A text as the trainer's tone generator renders it.
std::vector<std::int16_t> render(const std::string& text, int wpm, int pitch, int volume) {
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    SoundBld::Sound sound;
    const QString t = QString::fromStdString(text);
    sound.SoundGen(t, static_cast<std::int32_t>(t.size()), 1200.0 / wpm, pitch,
                   static_cast<std::int16_t>(volume), 4);
    return capture.plays().empty() ? std::vector<std::int16_t>{} : capture.plays().front().samples;
}

struct Caller {
    band::StationBand band;
    std::shared_ptr<band::Fading> path; // made when the caller first calls, as the trainer does
    std::vector<std::int16_t> call, exchange;
};

class PileUp {
  public:
    PileUp(const band::Conditions& conditions, bool everyCallerFaded, std::uint64_t seed)
        : conditions_(conditions), everyFaded_(everyCallerFaded), random_(seed) {
        for (int k = 0; k < kCallers; ++k)
            callers_.push_back(newCaller());
        cq_ = render("CQ TEST UA1AAA", 30, 600, 20000);
        report_ = render("5NN 123", 30, 600, 20000);
        tu_ = render("TU UA1AAA", 30, 600, 20000);
        if (conditions_.qrmMeanIntervalS > 0.0)
            qrm_ =
                std::make_unique<band::QrmSource>(conditions_, seed + 1, [] { return std::string("DL5XX"); });
    }

    // Hands over what starts before `horizon`; returns the hand-overs' wall time.
    double handOver(audio::VoiceMixer& mixer, std::int64_t horizon) {
        const auto w0 = std::chrono::steady_clock::now();
        while (nextRound_ < horizon)
            round(mixer);
        band::QrmTransmission t;
        while (qrm_ && qrm_->next(horizon, t)) {
            auto& path = interfererPaths_[t.interferer];
            if (!path && (t.qsb.spreadHz > 0.0 || t.flutter.spreadHz > 0.0))
                path = std::make_shared<band::Fading>(t.qsb, t.flutter, 100 + t.interferer);
            mixer.schedule(render(t.text, t.wpm, static_cast<int>(600 + t.pitchOffsetHz), 15000),
                           t.startSample, audio::Reception{path, 0.4f});
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }

  private:
    Caller newCaller() {
        const std::string call = kCalls[next_++ % std::size(kCalls)];
        const int wpm = 24 + static_cast<int>(random_.uniform() * 14);
        const int pitch = 450 + static_cast<int>(random_.uniform() * 300);
        const int volume = 10922 + static_cast<int>(random_.uniform() * (32767 - 10922));
        Caller c;
        c.call = render(call + " " + call, wpm, pitch, volume);
        c.exchange = render("5NN 0" + std::to_string(10 + next_ % 90), wpm, pitch, volume);
        band::StationBand s =
            band::drawStationBand(conditions_, 600.0, pitch, [this] { return random_.uniform(); });
        if (everyFaded_) {
            s.qsb = {conditions_.qsbSpreadMaxHz, conditions_.qsbRicianK};
            if (conditions_.flutterShare > 0.0) s.flutter = {conditions_.flutterSpreadMaxHz, 0.0};
            s.pathSeed = next_;
        }
        c.band = s;
        return c;
    }

    std::int64_t ms(double lo, double hi) {
        return static_cast<std::int64_t>(random_.uniform(lo, hi) * kRate / 1000);
    }

    void round(audio::VoiceMixer& mixer) {
        std::int64_t at = nextRound_;
        mixer.schedule(cq_, at);
        at += static_cast<std::int64_t>(cq_.size());
        std::int64_t end = at;
        int worked = -1;
        for (int k = 0; k < kCallers; ++k) {
            if (random_.uniform() < 0.25) continue; // sits this round out
            const std::int64_t start = at + ms(100, 800);
            Caller& c = callers_[static_cast<std::size_t>(k)];
            if (!c.path && c.band.faded())
                c.path = std::make_shared<band::Fading>(c.band.qsb, c.band.flutter, c.band.pathSeed);
            mixer.schedule(c.call, start, audio::Reception{c.path, 0.6f, true});
            end = std::max(end, start + static_cast<std::int64_t>(c.call.size()));
            if (worked < 0) worked = k;
        }
        at = end + ms(300, 1500);
        if (worked >= 0) {
            Caller& c = callers_[static_cast<std::size_t>(worked)];
            mixer.schedule(report_, at);
            at += static_cast<std::int64_t>(report_.size()) + ms(100, 300);
            mixer.schedule(c.exchange, at, audio::Reception{c.path, 0.6f});
            at += static_cast<std::int64_t>(c.exchange.size()) + ms(100, 500);
            mixer.schedule(tu_, at);
            at += static_cast<std::int64_t>(tu_.size());
            c = newCaller(); // the worked caller leaves (its path let go), a new one joins
        }
        nextRound_ = at + ms(500, 6000);
    }

    band::Conditions conditions_;
    bool everyFaded_;
    band::Random random_;
    int next_ = 0;
    std::vector<Caller> callers_;
    std::vector<std::int16_t> cq_, report_, tu_;
    std::unique_ptr<band::QrmSource> qrm_;
    std::shared_ptr<band::Fading> interfererPaths_[64];
    std::int64_t nextRound_ = kRate / 4;
};

void PileUpCallback(benchmark::State& state) {
    const auto& preset = band::presets()[static_cast<std::size_t>(state.range(0))];
    const bool everyFaded = state.range(1) != 0;
    audio::Receiver receiver;
    receiver.conditions = preset.conditions;
    receiver.pitchHz = 600.0;
    receiver.seed = 11;
    audio::VoiceMixer mixer(kRate, kPeriod);
    mixer.setReceiver(receiver);
    PileUp pile(preset.conditions, everyFaded, 5);

    std::vector<std::int16_t> out(kPeriod);
    std::vector<double> cpuTimes;
    cpuTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    const auto t0 = std::chrono::steady_clock::now();
    std::int64_t position = 0, worstAt = 0;
    double worstWall = 0.0, worstCpu = 0.0, total = 0.0, handOver = 0.0, worstHandOver = 0.0;
    for (auto _ : state) {
        // The planning threads hand their sounds over about half a second ahead.
        if (position % (kRate / 10) == 0) {
            const double h = pile.handOver(mixer, position + kRate / 2);
            handOver += h;
            worstHandOver = std::max(worstHandOver, h);
        }
        const auto now = t0 + std::chrono::microseconds(position * 1'000'000 / kRate);
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        mixer.render(out.data(), kPeriod, now);
        const double cpu = threadCpuSeconds() - c0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        benchmark::DoNotOptimize(out.data());
        worstWall = std::max(worstWall, wall);
        if (cpu > worstCpu) {
            worstCpu = cpu;
            worstAt = position;
        }
        cpuTimes.push_back(cpu);
        total += cpu;
        position += kPeriod;
    }
    const double periodS = static_cast<double>(kPeriod) / kRate;
    const double worstPct = 100.0 * worstCpu / periodS;
    char label[200];
    std::snprintf(label, sizeof label, "%s%s: worst callback %.2f %% of the period (goal <= %.0f %%) %s",
                  preset.name.c_str(), everyFaded ? ", every caller faded" : "", worstPct, kWorstGoalPct,
                  worstPct <= kWorstGoalPct ? "met" : "MISSED");
    state.SetLabel(label);
    state.counters["core_share_pct"] = 100.0 * total / static_cast<double>(state.iterations()) / periodS;
    state.counters["worst_cpu_period_pct"] = worstPct;
    state.counters["worst_clock_period_pct"] = 100.0 * worstWall / periodS;
    state.counters["worst_cpu_at_s"] = static_cast<double>(worstAt) / kRate;
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["p9999_cpu_period_pct"] =
        100.0 * cpuTimes[static_cast<std::size_t>(0.9999 * static_cast<double>(cpuTimes.size() - 1))] /
        periodS;
    state.counters["handover_worst_ms"] = 1000.0 * worstHandOver;
    state.counters["handover_core_share_pct"] =
        100.0 * handOver / (static_cast<double>(state.iterations()) * periodS);
}

void Presets(benchmark::internal::Benchmark* b) {
    for (int preset = 0; preset < static_cast<int>(band::presets().size()); ++preset)
        b->Args({preset, 0});
    b->Args({4, 1}); // "Аврора", every caller over QSB and flutter: the heaviest
}
BENCHMARK(PileUpCallback)
    ->Apply(Presets)
    ->Iterations(10 * 60 * kRate / kPeriod)
    ->Unit(benchmark::kMicrosecond);

// One round on the planning thread: six calls rendered by the tone generator and handed over
// without waiting (to a player that keeps them, as the mixer would).
void PileUpRoundRender(benchmark::State& state) {
    support::RecordingPlayer capture(0.0);
    support::ScopedPlayer installed(capture);
    double total = 0.0;
    for (auto _ : state) {
        const auto w0 = std::chrono::steady_clock::now();
        for (int c = 0; c < kCallers; ++c) {
            audio::PlacedScope placed(audio::StreamTime((100 + 110 * c) * 1000));
            SoundBld::Sound sound;
            const QString call = QString::fromLatin1(kCalls[c]);
            sound.SoundGen(call, static_cast<std::int32_t>(call.size()), 46 - 2 * c, 500 + 30 * c, 20000, 4);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        state.PauseTiming();
        capture.clear();
        state.ResumeTiming();
    }
    // A round every three seconds of sound at the most.
    state.counters["core_share_pct_at_3s_rounds"] =
        100.0 * total / static_cast<double>(state.iterations()) / 3.0;
}
BENCHMARK(PileUpRoundRender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
