// Start-up to the first painted frame, forkdraw against a bare Qt program, each run as a child
// process so that every start is a cold start of the toolkit.
#include "Benchmarks.h"
#include "ChildProcess.h"
#include "PaintWatch.h"
#include "Summary.h"
#include "TApplication.h"
#include "Unit1.h"
#include "qt/FormWindow.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// The same icon the program sets, compiled in the same way.
#include "forkdraw.xpm"

namespace {

constexpr int kStarts = 9;

void Register(const char* name, const std::filesystem::path& program, const char* arguments) {
    benchmark::RegisterBenchmark(name,
                                 [program, arguments](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const auto printed = NumbersPrintedBy(program, arguments);
                                         if (!printed) {
                                             state.SkipWithError("the child did not start");
                                             break;
                                         }
                                         state.SetIterationTime(printed->front() / 1e9);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kStarts)
        ->DisplayAggregatesOnly();
}

} // namespace

void RegisterStartupBenchmarks(const std::filesystem::path& self,
                               const std::filesystem::path& bareQt) {
    Register(names::startupForkdraw, self, " --startup");
    Register(names::startupBareQt, bareQt, "");
    Register("startup/bare_qt_with_label", bareQt, " --label");
}

int RunStartupChild() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The clock starts where main starts the program: Initialize constructs the QApplication.
    const auto start = std::chrono::steady_clock::now();
    Application->Initialize();
    Application->SetIcon(forkdraw_xpm);
    Application->CreateForm(Form1);
    TForm* const main = Application->MainForm();
    if (main == nullptr) {
        return 1;
    }
    PaintWatch watch(main->Win().Area());
    main->Show();
    if (!watch.WaitForFirstPaint(30)) {
        std::fputs("forkdraw: no frame was painted\n", stderr);
        return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
    std::fflush(stdout);
    // The figure is out; the forms need no orderly end in a process that ends here.
    std::_Exit(0);
}
