// A callbook of 100 MB of empty lines (a file gone wrong, or made so on purpose): every line is
// a row, so the loaded callbook counts 10^8 rows, but empty rows hold no memory of their own.
// Prints the time loadFile takes and the heap the loaded callbook holds, beside their goals.

#include "contest/main_form.h"
#include "support/fake_ports.h"
#include "support/fake_window_thread.h"
#include "support/temp_workdir.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <iostream>
#include <malloc.h>
#include <memory>

namespace {

constexpr int emptyLines = 100'000'000;

struct Fixture {
    testing_support::TempWorkdir dir;
    testing_support::FakeWindowThread windowThread;
    std::unique_ptr<mainForm> form;

    Fixture() {
        dir.writeStartupCallbook();
        dir.write("empty", QByteArray(emptyLines, '\n'));
        dir.write("tiny", "RA1A\n");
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

void BM_LoadEmptyLines(benchmark::State& state) {
    mainForm& form = *fixture().form;
    for (auto _ : state) {
        form.loadFile("empty");
        benchmark::DoNotOptimize(&form.callBook);
    }
    if (form.stringFile != emptyLines) state.SkipWithError("wrong number of rows");
}
BENCHMARK(BM_LoadEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Fixture& f = fixture();
    f.form->loadFile("tiny");
    malloc_trim(0);
    const double before = static_cast<double>(mallinfo2().uordblks);
    f.form->loadFile("empty");
    const double after = static_cast<double>(mallinfo2().uordblks);
    std::cout << "100 MB of empty lines: " << f.form->stringFile << " rows, the callbook holds "
              << f.form->callBook.bytesHeld() << " bytes; heap after loading " << (after - before) / 1e6
              << " MB (goal: under 1 MB)\n";
    benchmark::Shutdown();
    return 0;
}
