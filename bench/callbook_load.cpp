// Loading a large callbook: mainForm::loadFile against a lean read-and-split of the same file
// (read whole, decode, split at line feeds into views) and a bare read, in the same run, and the memory the
// loaded callbook holds. The figures that matter are printed at the end: the time ratios as
// min / median / max over rounds that time the three one after the other, and the memory per
// byte of file.

#include "contest/main_form.h"
#include "support/fake_ports.h"
#include "support/fake_window_thread.h"
#include "support/temp_workdir.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

constexpr int lineCount = 1'000'000;

// A million lines in the shape of the shipped callbooks: callsign;exchange, some with a remark.
QByteArray generatedCallbook() {
    std::mt19937 rnd(1);
    const char* prefixes[] = {"RA", "RK", "RN", "RU", "RV", "RW", "RX", "RZ", "UA", "UB", "UI", "R"};
    const char* regions[] = {"MA", "MO", "SP", "LO", "NN", "KR", "NS", "PK", "SV", "TA"};
    QByteArray text;
    text.reserve(lineCount * 20);
    for (int i = 0; i < lineCount; ++i) {
        text += prefixes[rnd() % std::size(prefixes)];
        text += char('0' + rnd() % 10);
        for (unsigned n = 1 + rnd() % 3; n > 0; --n)
            text += char('A' + rnd() % 26);
        text += ';';
        text += regions[rnd() % std::size(regions)];
        if (rnd() % 4 == 0) text += " op Ivan";
        text += '\n';
    }
    return text;
}

struct Fixture {
    testing_support::TempWorkdir dir;
    testing_support::FakeWindowThread windowThread;
    std::unique_ptr<mainForm> form;

    Fixture() {
        dir.writeStartupCallbook();
        dir.write("big", generatedCallbook());
        contest::Ports ports;
        ports.windowThread = &windowThread;
        ports.seed = 1;
        form = std::make_unique<mainForm>(ports);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LoadFile(benchmark::State& state) {
    mainForm& form = *fixture().form;
    for (auto _ : state) {
        form.loadFile("big");
        benchmark::DoNotOptimize(&form.callBook);
    }
    if (form.stringFile != lineCount) state.SkipWithError("wrong number of rows");
}

// The lean loop: read it all, decode it, split it at line feeds into views of the text (no copy
// of a line).
std::size_t readAndSplit() {
    QFile file("big");
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringView> lines;
    for (QStringView line : QStringView(text).tokenize(u'\n', Qt::SkipEmptyParts))
        lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
    return lines.size();
}

void BM_PlainReadAndSplit(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        if (readAndSplit() != lineCount) {
            state.SkipWithError("wrong number of lines");
            return;
        }
}

// Heap bytes in use (mallinfo2) and the resident size of the process (/proc/self/status).
struct Memory {
    double heap = 0, rss = 0;
};

Memory memoryNow() {
    Memory m;
    m.heap = static_cast<double>(mallinfo2().uordblks);
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                m.rss = line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return m;
}

// What the callbook holds once loaded: the memory taken by loading the big file into a form
// whose callbook was emptied first, beside the same file kept as a list of fields per line
// (the layout a plain split gives).
struct MemoryFigures {
    double fileBytes = 0;
    Memory loaded, fieldLists;
};

MemoryFigures measureMemory() {
    MemoryFigures out;
    Fixture& f = fixture();
    out.fileBytes = static_cast<double>(QFile("big").size());
    f.dir.write("tiny", "RA1A\n");
    f.form->loadFile("tiny");
    malloc_trim(0);
    Memory before = memoryNow();
    f.form->loadFile("big");
    Memory after = memoryNow();
    out.loaded = {after.heap - before.heap, after.rss - before.rss};
    f.form->loadFile("tiny");
    malloc_trim(0);
    before = memoryNow();
    {
        QFile file("big");
        if (!file.open(QIODevice::ReadOnly)) return out;
        std::vector<QStringList> rows;
        {
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
                rows.push_back(line.split(u' '));
        }
        malloc_trim(0);
        after = memoryNow();
        benchmark::DoNotOptimize(rows.data());
    }
    out.fieldLists = {after.heap - before.heap, after.rss - before.rss};
    return out;
}

// Barely more than reading: the file read whole, decoded, and its line feeds counted.
qsizetype plainRead() {
    QFile file("big");
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromUtf8(file.readAll());
    return text.count(u'\n');
}

void BM_PlainRead(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead());
}

BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PlainReadAndSplit)->Unit(benchmark::kMillisecond)->Iterations(8);

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

template <class F> double seconds(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The ratios: the three timed one after the other in each round.
    mainForm& form = *fixture().form;
    std::vector<double> vsSplit, vsRead;
    for (int round = 0; round < 7; ++round) {
        const double load = seconds([&] { form.loadFile("big"); });
        const double split = seconds([] { readAndSplit(); });
        const double read = seconds([] { benchmark::DoNotOptimize(plainRead()); });
        vsSplit.push_back(load / split);
        vsRead.push_back(load / read);
    }
    const Spread a = spread(vsSplit), b = spread(vsRead);
    std::printf(
        "loadFile / lean read-and-split: min %.2f, median %.2f, max %.2f (goal: at most 1.5), 7 rounds\n",
        a.min, a.median, a.max);
    std::printf("loadFile / bare read: min %.2f, median %.2f, max %.2f\n", b.min, b.median, b.max);
    const MemoryFigures m = measureMemory();
    std::cout << "callbook file: " << m.fileBytes / 1e6 << " MB\n"
              << "loaded callbook: heap " << m.loaded.heap / 1e6 << " MB (" << m.loaded.heap / m.fileBytes
              << " x the file; goal: at most 5), resident " << m.loaded.rss / 1e6 << " MB ("
              << m.loaded.rss / m.fileBytes << " x)\n"
              << "as lists of fields: heap " << m.fieldLists.heap / 1e6 << " MB ("
              << m.fieldLists.heap / m.fileBytes << " x), resident " << m.fieldLists.rss / 1e6 << " MB ("
              << m.fieldLists.rss / m.fileBytes << " x)\n";
    benchmark::Shutdown();
    return 0;
}
