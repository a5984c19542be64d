// Opening the windows of the extras, as the pupil waits for them. Every
// window is built, centred, shown until the platform has exposed and
// painted it, and closed (QT_QPA_PLATFORM=offscreen unless set otherwise).
//
// In this process, with the real library:
//   DayTip_Open:       每日一贴 (DayTipDialog::open): the tips entry read
//                      and deciphered in memory, the first tip drawn, the
//                      window shown;
//   Anchor_AboutOpen:  the About window opened the same way.
//   Goal: DayTip_Open within 1.5× of the anchor.
//
// In a fresh process each time (bench_extras_probe), from the start of the
// process to its window shown:
//   Alone_DreamGame:   the game alone, as `pelora --dream` runs it;
//   Anchor_BareDialog: a bare QDialog of the game's size;
//   Anchor_ChineseLine: the same dialog with one line of Chinese in 宋体,
//                      to show what the first use of the font costs.
//   Goal: Alone_DreamGame within 1.3× of Anchor_BareDialog. Each figure
//   comes with its minimum over the repetitions, the least disturbed by
//   other work on the machine.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "SpawnSupport.hpp"
#include "app/extras/DayTipDialog.hpp"
#include "app/shell/AboutDialog.hpp"
#include "app/shell/DialogRunner.hpp"
#include "core/archive/VyVP.hpp"

namespace {

using namespace pelora;

class ShowAndClose : public DialogRunner {
public:
    int run(QDialog& dialog) override {
        dialog.show();
        while (dialog.windowHandle() == nullptr || !dialog.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        dialog.close();
        return 0;
    }
};

VyVP& library() {
    static VyVP archive;
    if (!archive.isOpen()) {
        archive.openArchive(PELORA_BENCH_LIBRARY);
    }
    return archive;
}

void DayTip_Open(benchmark::State& state) {
    const WindowContext context{nullptr, &library(), nullptr, QStringLiteral("佩罗拉")};
    bool autoLoad = true;
    for (auto _ : state) {
        DayTipDialog::open(context, autoLoad);
    }
}
BENCHMARK(DayTip_Open)->Unit(benchmark::kMillisecond);

void Anchor_AboutOpen(benchmark::State& state) {
    for (auto _ : state) {
        AboutDialog about(QStringLiteral("佩罗拉"), nullptr);
        centreOver(&about, nullptr);
        runDialog(about);
    }
}
BENCHMARK(Anchor_AboutOpen)->Unit(benchmark::kMillisecond);

// Seconds from spawning the probe to the byte it writes when shown; the
// process is then waited for outside the measurement.
double timeToShown(const char* mode) {
    const auto start = std::chrono::steady_clock::now();
    const bench::Spawned child = bench::spawnWithOutput({PELORA_EXTRAS_PROBE, mode});
    if (child.pid == 0) {
        return -1;
    }
    char shown = 0;
    const bool got = ::read(child.output, &shown, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(child.output);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return got ? std::chrono::duration<double>(end - start).count() : -1;
}

void runProbe(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        const double seconds = timeToShown(mode);
        if (seconds < 0) {
            state.SkipWithError("the probe did not show its window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void Alone_DreamGame(benchmark::State& state) {
    runProbe(state, "dream");
}

void Anchor_BareDialog(benchmark::State& state) {
    runProbe(state, "bare");
}

void Anchor_ChineseLine(benchmark::State& state) {
    runProbe(state, "label");
}

// Fresh processes vary with the machine's load: the minimum as well.
BENCHMARK(Alone_DreamGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ComputeStatistics("min", bench::minimum);
BENCHMARK(Anchor_BareDialog)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ComputeStatistics("min", bench::minimum);
BENCHMARK(Anchor_ChineseLine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ComputeStatistics("min", bench::minimum);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    DialogRunner::install(new ShowAndClose);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
