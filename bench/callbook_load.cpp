// Loading a large callbook: mainForm::loadFile against a plain read-and-split of the same file,
// in the same run, and the memory the loaded callbook holds. The figures that matter are the
// time ratio and the memory per byte of file printed at the end.

#include "contest/main_form.h"
#include "support/fake_ports.h"
#include "support/fake_window_thread.h"
#include "support/temp_workdir.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <iostream>
#include <malloc.h>
#include <map>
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

// The plain loop: read it all, decode it, split at line feeds and blanks.
void BM_PlainReadAndSplit(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        QFile file("big");
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        std::vector<QStringList> rows;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i + 1 < lines.size() || (i < lines.size() && !lines[i].isEmpty()); ++i)
            rows.push_back(lines[i].split(u' '));
        benchmark::DoNotOptimize(rows.data());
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
void BM_PlainRead(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        QFile file("big");
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        benchmark::DoNotOptimize(text.count(u'\n'));
    }
}

BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PlainReadAndSplit)->Unit(benchmark::kMillisecond)->Iterations(8);

// Keeps each run's time so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto load = reporter.times.find("BM_LoadFile/iterations:8");
    const auto plain = reporter.times.find("BM_PlainReadAndSplit/iterations:8");
    const auto read = reporter.times.find("BM_PlainRead/iterations:8");
    if (load != reporter.times.end() && plain != reporter.times.end())
        std::cout << "loadFile / plain read-and-split: " << load->second / plain->second
                  << " (goal: at most 1.5)\n";
    if (load != reporter.times.end() && read != reporter.times.end())
        std::cout << "loadFile / plain read: " << load->second / read->second << "\n";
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
