// Replace All and find of the editor's search engine beside sed doing the
// same replacement on the same text, at 1, 5 and 20 MB with 10,000 matches
// of a two-character word per MB (50,000 at 5 MB):
//   ReplaceAll_SameLength: 春天 → 夏天 through MemoryEditor, from the top;
//   ReplaceAll_Longer:     春天 → 春天里 (every later byte moves);
//   ReplaceAll_Up:         春天 → 夏天 searching up from the end;
//   FindOnce:              one find from the top for a word that stands
//                          only at the very end;
//   Sed_*:                 LC_ALL=C sed with s/春天/…/g on the file, as a
//                          process (start-up included).
// Reading a GBK text file for the editor at the same sizes:
//   ReadText:              PlainText::decodeUtf16 (lines, then GBK to the
//                          editor's UTF-16);
//   ReadText_AnchorIconv:  one iconv call, GB18030 to UTF-8, over the whole
//                          text. Goal: within 1.5×.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BenchSupport.hpp"
#include <iconv.h>

#include "core/document/PlainText.hpp"
#include "core/editor/MemoryEditor.hpp"
#include "core/editor/TextSearch.hpp"
#include "core/text/Gbk.hpp"

namespace {

using namespace pelora;
using pelora::bench::scratchDir;

std::string gbk(const char* utf8) {
    return *utf8ToGbk(utf8);
}

constexpr int kMatchesPerMB = 10000;

// GB2312 characters (never 春 or 天, whose lead bytes are left out), a line
// break about every 200 bytes, and 春天 about every 100 bytes, exactly
// `matches` times; the rare word 秋风 ends the text.
std::string document(std::size_t bytes, int matches) {
    std::mt19937 rng(42);
    const std::string word = gbk("春天");
    std::string s;
    s.reserve(bytes + 64);
    const std::size_t gap = bytes / static_cast<std::size_t>(matches);
    int placed = 0;
    while (s.size() + 8 < bytes) {
        if (placed < matches && s.size() >= gap * static_cast<std::size_t>(placed) + gap / 2) {
            s += word;
            ++placed;
            continue;
        }
        unsigned lead = 0xB0 + rng() % 72;
        if (lead == 0xB4 || lead == 0xCC) {
            ++lead;
        }
        s += static_cast<char>(lead);
        s += static_cast<char>(0xA1 + rng() % 94);
        if (rng() % 100 == 0) {
            s += "\r\n";
        }
    }
    while (placed < matches) {
        s += word;
        ++placed;
    }
    s += gbk("秋风");
    return s;
}

const std::string& documentOf(int mb) {
    static std::string texts[32];
    std::string& t = texts[mb];
    if (t.empty()) {
        t = document(static_cast<std::size_t>(mb) << 20, mb * kMatchesPerMB);
    }
    return t;
}

class Silent : public SearchFeedback {
public:
    void notFound(const std::string&) override {}
};

void replaceAll(benchmark::State& state, const std::string& replacement, bool up) {
    const int mb = static_cast<int>(state.range(0));
    const std::string& text = documentOf(mb);
    const std::string find = gbk("春天");
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MemoryEditor editor(text);
        if (up) {
            editor.setSelection(editor.textLength(), editor.textLength());
        }
        SearchOptions options;
        options.searchUp = up;
        TextSearch search;
        Silent silent;
        state.ResumeTiming();
        replaced = search.replaceAll(editor, find, replacement, options, silent);
    }
    if (replaced != mb * kMatchesPerMB) {
        state.SkipWithError("wrong number of replacements");
    }
    state.counters["matches"] = replaced;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReplaceAll_SameLength(benchmark::State& state) {
    replaceAll(state, gbk("夏天"), false);
}
void BM_ReplaceAll_Longer(benchmark::State& state) {
    replaceAll(state, gbk("春天里"), false);
}
void BM_ReplaceAll_Up(benchmark::State& state) {
    replaceAll(state, gbk("夏天"), true);
}

void BM_FindOnce(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<int>(state.range(0)));
    MemoryEditor editor(text);
    const std::string find = gbk("秋风");
    Silent silent;
    for (auto _ : state) {
        SearchOptions options;
        options.fromStart = true;
        TextSearch search;
        if (!search.findNextOccurrence(editor, find, {}, options, silent).found) {
            state.SkipWithError("not found");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void sed(benchmark::State& state, const char* replacement) {
    const int mb = static_cast<int>(state.range(0));
    const std::string dir = scratchDir();
    const std::string in = dir + "in" + std::to_string(mb) + ".txt";
    const std::string script = dir + "script.sed";
    {
        std::ofstream(in, std::ios::binary) << documentOf(mb);
        std::ofstream(script, std::ios::binary) << "s/" << gbk("春天") << "/" << gbk(replacement) << "/g\n";
    }
    const std::string command = "LC_ALL=C sed -f '" + script + "' '" + in + "' > '" + dir + "out.txt'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sed failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(documentOf(mb).size()));
}

void BM_Sed_SameLength(benchmark::State& state) {
    sed(state, "夏天");
}
void BM_Sed_Longer(benchmark::State& state) {
    sed(state, "春天里");
}

void BM_ReadText(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainText::decodeUtf16(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadText_AnchorIconv(benchmark::State& state) {
    const std::string& text = documentOf(static_cast<int>(state.range(0)));
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    for (auto _ : state) {
        std::string out(text.size() * 3 / 2 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        out.resize(out.size() - outLeft);
        benchmark::DoNotOptimize(out);
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

#define EDITOR_BENCH(f) BENCHMARK(f)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()

EDITOR_BENCH(BM_ReplaceAll_SameLength);
EDITOR_BENCH(BM_Sed_SameLength);
EDITOR_BENCH(BM_ReplaceAll_Longer);
EDITOR_BENCH(BM_Sed_Longer);
EDITOR_BENCH(BM_ReplaceAll_Up);
EDITOR_BENCH(BM_FindOnce);
EDITOR_BENCH(BM_ReadText);
EDITOR_BENCH(BM_ReadText_AnchorIconv);

} // namespace

BENCHMARK_MAIN();
