// What a pupil waits for in the writing window, each beside a bare Qt 6
// program doing the same from the same run:
//   Startup_*       spawning `pelora` to its main window shown and painted,
//                   beside a bare QMainWindow with the same menus and bars;
//   Open_*          `pelora DOCUMENT` with a 5 MB GBK text, to the window and
//                   its first screen shown and to the event loop idle, with
//                   the peak memory, beside a bare QTextEdit program;
//   ReplaceAll_*    全部替换 of a word found 51,152 times in that text, in the
//                   window (until the command returns, then until all layout
//                   work is done), the caret staying at the top where the
//                   pupil left it; the same through the step-by-step engine
//                   that 全部替换 ran before (find, replace, select the next
//                   match, to the last one); beside `sed` over the same bytes.
// The fresh processes run on the display in the environment (run under
// xvfb-run for the X11 figures); the window in this process is offscreen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "SpawnSupport.hpp"
#include "app/MainWindow.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/Prompter.hpp"
#include "core/editor/TextSearch.hpp"
#include "core/text/Gbk.hpp"

namespace {

using namespace pelora;

constexpr int kReplacedWords = 51'152;

// About 5 MB of GBK: paragraphs of pupils' prose, "我们" in each sentence.
const std::string& largeDocumentPath() {
    static const std::string path = [] {
        const char* sentences[] = {
            "春天来了，我们在公园里看见柳树发芽，小草从泥土里探出头来。",
            "放学以后，我们一起去图书馆借书，每个人都选了一本喜欢的故事书。",
            "老师告诉我们，认真观察生活，才能写出真实动人的作文。",
            "秋天的田野一片金黄，我们帮爷爷收稻谷，累得满头大汗却很快乐。",
        };
        std::string utf8;
        int words = 0;
        int sentence = 0;
        while (words < kReplacedWords) {
            for (int i = 0; i < 6 && words < kReplacedWords; ++i, ++words) {
                utf8 += sentences[sentence++ % 4];
            }
            utf8 += "\n";
        }
        while (utf8.size() < 7'000'000) {
            utf8 += "窗外的小鸟在枝头唱歌，阳光洒在书桌上，暖洋洋的。\n";
        }
        const std::string gbk = *utf8ToGbk(utf8);
        const std::string file = bench::scratchDir() + "large.txt";
        std::ofstream(file, std::ios::binary) << gbk;
        return file;
    }();
    return path;
}

struct ProbeRun {
    double shownSeconds = -1;
    double idleSeconds = -1;
    double peakMegabytes = 0;
};

// Spawns the probe (or any program) and waits for it; the probe reports its
// shown and idle times on its standard output.
ProbeRun runProcess(std::vector<std::string> args) {
    ProbeRun run;
    const auto start = std::chrono::steady_clock::now();
    const bench::Spawned child = bench::spawnWithOutput(std::move(args));
    if (child.pid == 0) {
        return run;
    }
    std::string out;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(child.output, buffer, sizeof buffer)) > 0) {
        out.append(buffer, std::size_t(got));
    }
    ::close(child.output);
    int status = 0;
    rusage usage{};
    ::wait4(child.pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    std::istringstream lines(out);
    std::string key;
    long long at = 0;
    while (lines >> key >> at) {
        (key == "shown" ? run.shownSeconds : run.idleSeconds) = double(at - startNs) / 1e9;
    }
    if (out.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        // Not a probe: the whole run.
        run.shownSeconds = run.idleSeconds = std::chrono::duration<double>(end - start).count();
    }
    return run;
}

void runProbe(benchmark::State& state, std::vector<std::string> args, bool untilIdle) {
    args.insert(args.begin(), PELORA_WINDOW_PROBE);
    double peak = 0;
    for (auto _ : state) {
        const ProbeRun run = runProcess(args);
        if (run.shownSeconds < 0 || run.idleSeconds < 0) {
            state.SkipWithError("the probe did not show its window");
            break;
        }
        state.SetIterationTime(untilIdle ? run.idleSeconds : run.shownSeconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void Startup_Program(benchmark::State& state) {
    runProbe(state, {"program"}, false);
}
void Startup_AnchorBareWindow(benchmark::State& state) {
    runProbe(state, {"bare"}, false);
}
void Open_ProgramShown(benchmark::State& state) {
    runProbe(state, {"program", largeDocumentPath()}, false);
}
void Open_ProgramIdle(benchmark::State& state) {
    runProbe(state, {"program", largeDocumentPath()}, true);
}
void Open_AnchorBareTextEditShown(benchmark::State& state) {
    runProbe(state, {"bare-text", largeDocumentPath()}, false);
}
void Open_AnchorBareTextEditIdle(benchmark::State& state) {
    runProbe(state, {"bare-text", largeDocumentPath()}, true);
}

class Silent : public Prompter {
public:
    void message(QWidget*, const QString&, const QString&, Icon) override {}
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void beep() override {}
};

// 全部替换 through the replace bar of a shown window holding the document,
// or (stepByStep) through the engine's loop on the same editor.
void ReplaceAll(benchmark::State& state, bool untilLaidOut, bool stepByStep = false) {
    static Silent silent;
    Prompter::install(&silent);
    std::ifstream in(largeDocumentPath(), std::ios::binary);
    const std::string gbk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MainWindow window;
    window.show();
    RichEditor* editor = window.richEditor();
    ReplaceBar* bar = window.replaceBar();
    bar->findTextEdit()->setEditText(QStringLiteral("我们"));
    bar->replaceTextEdit()->setEditText(QStringLiteral("咱们"));
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->setPlainText(gbk);
        editor->setSelection(0, 0);
        // Laid out to the end, as after a while with the document open.
        benchmark::DoNotOptimize(editor->document()->pageCount());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (stepByStep) {
            class Quiet : public SearchFeedback {
            public:
                void notFound(const std::string&) override {}
            } quiet;
            SearchOptions options;
            TextSearch engine;
            engine.replaceAll(*editor, *utf8ToGbk("我们"), *utf8ToGbk("咱们"), options, quiet);
        } else {
            bar->allReplaceBtn()->click();
        }
        if (untilLaidOut) {
            // Until the layout has reached the end of the text.
            benchmark::DoNotOptimize(editor->document()->pageCount());
        }
        state.PauseTiming();
        const std::string after = editor->getPlainText();
        const std::string word = *utf8ToGbk("咱们");
        replaced = 0;
        for (std::size_t at = after.find(word); at != std::string::npos; at = after.find(word, at + 2)) {
            ++replaced;
        }
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
    window.close();
    Prompter::install(nullptr);
}

void ReplaceAll_InWindow(benchmark::State& state) {
    ReplaceAll(state, false);
}
void ReplaceAll_InWindowLaidOut(benchmark::State& state) {
    ReplaceAll(state, true);
}
void ReplaceAll_InWindowStepByStep(benchmark::State& state) {
    ReplaceAll(state, false, true);
}

void ReplaceAll_AnchorSed(benchmark::State& state) {
    const std::string copy = bench::scratchDir() + "sed.txt";
    std::ifstream in(largeDocumentPath(), std::ios::binary);
    const std::string gbk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string script = "s/" + *utf8ToGbk("我们") + "/" + *utf8ToGbk("咱们") + "/g";
    for (auto _ : state) {
        std::ofstream(copy, std::ios::binary) << gbk;
        const ProbeRun run = runProcess({"env", "LC_ALL=C", "sed", "-i", script, copy});
        if (run.shownSeconds < 0) {
            state.SkipWithError("sed failed");
            break;
        }
        state.SetIterationTime(run.shownSeconds);
    }
}

#define PELORA_SPAWNED(name, iterations)                                                                     \
    BENCHMARK(name)                                                                                          \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(iterations)                                                                             \
        ->Repetitions(3)                                                                                     \
        ->ComputeStatistics("min", bench::minimum)

PELORA_SPAWNED(Startup_Program, 10);
PELORA_SPAWNED(Startup_AnchorBareWindow, 10);
PELORA_SPAWNED(Open_ProgramShown, 3);
PELORA_SPAWNED(Open_ProgramIdle, 3);
PELORA_SPAWNED(Open_AnchorBareTextEditShown, 3);
PELORA_SPAWNED(Open_AnchorBareTextEditIdle, 3);
PELORA_SPAWNED(ReplaceAll_AnchorSed, 5);
BENCHMARK(ReplaceAll_InWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAll_InWindowLaidOut)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAll_InWindowStepByStep)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Settings, layout and desktop files of every window go to scratch
    // folders, for the spawned processes too.
    const std::string home = bench::scratchDir();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
    // The daily tip would come before the window; it is measured by
    // bench_extras.
    ::mkdir((home + "config").c_str(), 0700);
    ::mkdir((home + "config/pelora").c_str(), 0700);
    std::ofstream(home + "config/pelora/pelora.ini", std::ios::binary)
        << "[Pelora]\r\nWriteMode=1\r\nAutoLoadDayTip=0\r\n";
    // This process's window is offscreen; the probes use the environment's
    // display.
    std::vector<char*> qtArgs = {argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen")};
    int qtArgc = int(qtArgs.size());
    QApplication app(qtArgc, qtArgs.data());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
