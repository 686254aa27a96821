// Matching the operator's call against the pile: a pile of six callers, as it is done after
// every call the operator sends, and a list the size of MASTER.SCP (the installed file when
// there is one, else as many made-up calls), for a check over every call heard in contests.
// Each copy kind is timed: the exact call, a partial with "?", a near miss, and nothing like
// any call. Also the reading of MASTER.SCP and its three warm-up lists.
//
//     ./build/bench/bench_pileup_match

#include "pileup/call_match.h"
#include "pileup/real_calls.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <iostream>
#include <random>

namespace {

std::vector<QString> madeUp(int count) {
    std::mt19937 rnd(5);
    const char* prefixes[] = {"UA", "RA", "DL", "OK", "SP", "G", "F", "K", "W", "JA", "VK", "OH", "EA", "I"};
    std::vector<QString> out;
    for (int i = 0; i < count; ++i) {
        QString c = QString::fromLatin1(prefixes[rnd() % std::size(prefixes)]);
        c += QChar(u'0' + int(rnd() % 10));
        for (unsigned n = 1 + rnd() % 3; n > 0; --n)
            c += QChar(u'A' + int(rnd() % 26));
        out.push_back(c);
    }
    return out;
}

const std::vector<QString>& masterList() {
    static const std::vector<QString> calls = [] {
        const pileup::RealCalls r = pileup::RealCalls::load();
        if (!r.available()) return madeUp(85000);
        return std::vector<QString>(r.all().begin(), r.all().end());
    }();
    return calls;
}

const std::vector<QString> pileOfSix = {QStringLiteral("UA3ABC"), QStringLiteral("DL1XYZ"),
                                        QStringLiteral("RA9AB"),  QStringLiteral("K1A"),
                                        QStringLiteral("OH2BH"),  QStringLiteral("UA3ABD")};

// The copies by kind, for the pile and for the big list (whose middle call is taken).
QString copyFor(int kind, const std::vector<QString>& calls) {
    const QString call = calls[calls.size() / 2];
    switch (kind) {
    case 0:
        return call;
    case 1:
        return call.left(3) + u'?';
    case 2:
        return call.left(call.size() - 1) + u'Q';
    default:
        return QStringLiteral("QQQQQQ");
    }
}

const char* kindName(int kind) {
    static const char* const names[] = {"exact", "partial", "near miss", "no match"};
    return names[kind];
}

void RankPile(benchmark::State& state, const std::vector<QString>& calls) {
    const QString copy = copyFor(int(state.range(0)), calls);
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<pileup::Match> m = pileup::rankMatches(copy, calls);
        found = m.size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::string(kindName(int(state.range(0)))) + ", " + std::to_string(found) + " met of " +
                   std::to_string(calls.size()));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(calls.size()));
}

void PileOfSix(benchmark::State& state) {
    RankPile(state, pileOfSix);
}
BENCHMARK(PileOfSix)->DenseRange(0, 3);

void MasterScpSized(benchmark::State& state) {
    RankPile(state, masterList());
}
BENCHMARK(MasterScpSized)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void ReadMasterScp(benchmark::State& state) {
    QFile f(QString::fromLatin1(pileup::installedMasterScp));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("MASTER.SCP is not installed");
        return;
    }
    const QByteArray text = f.readAll();
    qsizetype n = 0;
    for (auto _ : state) {
        n = pileup::RealCalls::parse(text).all().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(std::to_string(n) + " calls");
}
BENCHMARK(ReadMasterScp)->Unit(benchmark::kMillisecond);

void WarmUpLists(benchmark::State& state) {
    const pileup::RealCalls r = pileup::RealCalls::load();
    const score::CountryFile countries = score::CountryFile::load();
    if (!r.available() || countries.empty()) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    const auto area = pileup::Area(state.range(0));
    qsizetype n = 0;
    for (auto _ : state) {
        n = r.area(area, countries).size();
        benchmark::DoNotOptimize(n);
    }
    static const char* const names[] = {"Russia", "Europe", "World"};
    state.SetLabel(std::string(names[state.range(0)]) + ": " + std::to_string(n) + " calls");
}
BENCHMARK(WarmUpLists)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
