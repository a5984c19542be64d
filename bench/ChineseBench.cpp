// Throughput of the Chinese text utilities, each beside an outside anchor
// measured on the same input in the same run:
//
//  - VyCode::gbToBig5 on 100 MB of GB2312 text, beside glibc's iconv
//    (GB2312 to BIG5) called in this process, and pelora-text gb2big5
//    beside the iconv program on a file of the same bytes;
//  - HzSpell::hzSpellOf on 10 MB of Chinese text, beside pinyinString of the
//    npm package @napi-rs/pinyin in node, when PELORA_NAPI_PINYIN names the
//    node_modules folder it is installed in (npm install @napi-rs/pinyin),
//    and `pelora-text pinyin` reading the same text from standard input, in
//    GBK and in UTF-8, beside hzSpellOf in this process;
//  - utf8ToStrictGbk, which the tool's UTF-8 input goes through, on the
//    same text in UTF-8, beside glibc's iconv (UTF-8 to GBK) in this process.
//
// The GB2312 text uses only characters that Big5 also has, so that iconv
// converts every one of them rather than stopping at the first simplified
// character; the pinyin text uses all 6763 GB2312 characters.
#include "core/chinese/HzSpell.hpp"
#include "core/chinese/VyCode.hpp"
#include "core/text/Gbk.hpp"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelora;
namespace fs = std::filesystem;

constexpr std::size_t kConversionBytes = 100u << 20;
constexpr std::size_t kPinyinBytes = 10u << 20;

bool iconvConverts(iconv_t cd, const std::string& in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    return iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
}

// The GB2312 characters (B0A1..F7FE), those iconv can turn into Big5 when
// `convertibleOnly` is set.
std::vector<std::string> gb2312Characters(bool convertibleOnly) {
    iconv_t cd = iconv_open("BIG5", "GB2312");
    std::vector<std::string> chars;
    for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail >= 0xFA) {
                continue;
            }
            std::string c{static_cast<char>(lead), static_cast<char>(trail)};
            if (!convertibleOnly || iconvConverts(cd, c)) {
                chars.push_back(c);
            }
        }
    }
    iconv_close(cd);
    return chars;
}

// Lines of 40 random characters, a full-width comma or full stop, CR LF.
std::string chineseText(std::size_t size, bool convertibleOnly) {
    const std::vector<std::string> chars = gb2312Characters(convertibleOnly);
    std::mt19937 random(20020618);
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string text;
    text.reserve(size + 64);
    while (text.size() < size) {
        for (int i = 0; i < 40; ++i) {
            text += chars[pick(random)];
        }
        text += random() % 2 ? "\xA3\xAC" : "\xA1\xA3";
        text += "\r\n";
    }
    return text;
}

const std::string& conversionText() {
    static const std::string text = chineseText(kConversionBytes, true);
    return text;
}

const std::string& pinyinText() {
    static const std::string text = chineseText(kPinyinBytes, false);
    return text;
}

const std::string& pinyinTextUtf8() {
    static const std::string text = gbkToUtf8Lossy(pinyinText());
    return text;
}

std::int64_t hanziIn(const std::string& text) {
    return static_cast<std::int64_t>(text.size() / 44 * 40);
}

// A scratch file holding `data`, removed at exit.
fs::path scratchFile(const std::string& name, const std::string& data) {
    const fs::path path =
        fs::temp_directory_path() / ("pelora-bench-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    static std::vector<fs::path> files;
    if (files.empty()) {
        std::atexit([] {
            for (const fs::path& f : files) {
                std::error_code ec;
                fs::remove(f, ec);
            }
        });
    }
    files.push_back(path);
    return path;
}

double secondsOf(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto stop = std::chrono::steady_clock::now();
    if (status != 0) {
        return -1;
    }
    return std::chrono::duration<double>(stop - start).count();
}

// Into one output string kept across iterations, as iconv below writes into
// one buffer.
void BM_GbToBig5(benchmark::State& state) {
    const std::string& text = conversionText();
    std::string out;
    for (auto _ : state) {
        VyCode::gbToBig5(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GbToBig5)->Unit(benchmark::kMillisecond);

// A new string each time: the first touch of 100 MB of fresh pages costs
// about as much as the conversion.
void BM_GbToBig5NewString(benchmark::State& state) {
    const std::string& text = conversionText();
    for (auto _ : state) {
        std::string out = VyCode::gbToBig5(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GbToBig5NewString)->Unit(benchmark::kMillisecond);

void BM_Big5ToGb(benchmark::State& state) {
    const std::string big5 = VyCode::gbToBig5(conversionText());
    std::string out;
    for (auto _ : state) {
        VyCode::big5ToGb(big5, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(big5.size()));
}
BENCHMARK(BM_Big5ToGb)->Unit(benchmark::kMillisecond);

// glibc's converter on the same bytes, into an output buffer made once.
void BM_IconvLibraryGb2312ToBig5(benchmark::State& state) {
    const std::string& text = conversionText();
    std::string out(text.size() + 16, '\0');
    iconv_t cd = iconv_open("BIG5", "GB2312");
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(text.data());
        std::size_t srcLeft = text.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IconvLibraryGb2312ToBig5)->Unit(benchmark::kMillisecond);

// The iconv program on a file of the same bytes, as `iconv -f GB2312 -t
// BIG5 FILE` on a command line.
void BM_IconvProgramGb2312ToBig5(benchmark::State& state) {
    const std::string& text = conversionText();
    static const fs::path file = scratchFile("gb2312.txt", text);
    const std::string command = "iconv -f GB2312 -t BIG5 '" + file.string() + "' > /dev/null";
    for (auto _ : state) {
        const double seconds = secondsOf(command);
        if (seconds < 0) {
            state.SkipWithError("iconv program failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IconvProgramGb2312ToBig5)->UseManualTime()->Unit(benchmark::kMillisecond);

// pelora-text on the same file, found beside this benchmark in the build
// tree: the converter as a program, reading and writing a piece at a time.
void BM_PeloraTextProgramGbToBig5(benchmark::State& state) {
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "pelora-text";
    if (!fs::exists(tool)) {
        state.SkipWithError("pelora-text is not beside the benchmark");
        return;
    }
    const std::string& text = conversionText();
    static const fs::path file = scratchFile("gb2312-tool.txt", text);
    const std::string command = "'" + tool.string() + "' gb2big5 '" + file.string() + "' > /dev/null";
    for (auto _ : state) {
        const double seconds = secondsOf(command);
        if (seconds < 0) {
            state.SkipWithError("pelora-text failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PeloraTextProgramGbToBig5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HzSpellOf(benchmark::State& state) {
    const std::string& text = pinyinText();
    for (auto _ : state) {
        std::string out = HzSpell::hzSpellOf(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * hanziIn(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HzSpellOf)->Unit(benchmark::kMillisecond);

// The processor time (user and system) of a command and its children: what
// the in-process benchmarks count too, so that the two compare on a machine
// busy with other work, where wall time would mostly measure waiting.
double childCpuSecondsOf(const std::string& command) {
    auto used = [] {
        rusage r{};
        getrusage(RUSAGE_CHILDREN, &r);
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double before = used();
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    return used() - before;
}

// The tool spells the text line by line from standard input (a file, not
// a terminal), as a script pipes it; the UTF-8 form also pays the
// conversion to GBK. Timed in processor time, as BM_HzSpellOf is.
void peloraTextPinyin(benchmark::State& state, bool utf8) {
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "pelora-text";
    if (!fs::exists(tool)) {
        state.SkipWithError("pelora-text is not beside the benchmark");
        return;
    }
    const std::string& text = pinyinText();
    static const fs::path gbkFile = scratchFile("pinyin-tool-gbk.txt", text);
    static const fs::path utf8File = scratchFile("pinyin-tool-utf8.txt", pinyinTextUtf8());
    const std::string command = "'" + tool.string() + "' pinyin" + (utf8 ? "" : " --gbk") + " < '" +
                                (utf8 ? utf8File : gbkFile).string() + "' > /dev/null";
    for (auto _ : state) {
        const double seconds = childCpuSecondsOf(command);
        if (seconds < 0) {
            state.SkipWithError("pelora-text failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * hanziIn(text));
}
void BM_PeloraTextProgramPinyinGbk(benchmark::State& state) {
    peloraTextPinyin(state, false);
}
BENCHMARK(BM_PeloraTextProgramPinyinGbk)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_PeloraTextProgramPinyinUtf8(benchmark::State& state) {
    peloraTextPinyin(state, true);
}
BENCHMARK(BM_PeloraTextProgramPinyinUtf8)->UseManualTime()->Unit(benchmark::kMillisecond);

// Line by line into one buffer, as the tool converts its input.
void BM_Utf8ToStrictGbk(benchmark::State& state) {
    const std::string& text = pinyinTextUtf8();
    std::string out;
    for (auto _ : state) {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            out.clear();
            if (!appendStrictGbk(out, std::string_view(text).substr(start, end - start))) {
                state.SkipWithError("not converted");
                return;
            }
            benchmark::DoNotOptimize(out.data());
            start = end + 1;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToStrictGbk)->Unit(benchmark::kMillisecond);

// glibc's converter on the same lines, into one output buffer.
void BM_IconvLibraryUtf8ToGbk(benchmark::State& state) {
    const std::string& text = pinyinTextUtf8();
    std::string out(4096, '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    for (auto _ : state) {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* src = const_cast<char*>(text.data() + start);
            std::size_t srcLeft = end - start;
            char* dst = out.data();
            std::size_t dstLeft = out.size();
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
                state.SkipWithError("iconv failed");
                iconv_close(cd);
                return;
            }
            benchmark::DoNotOptimize(out.data());
            start = end + 1;
        }
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IconvLibraryUtf8ToGbk)->Unit(benchmark::kMillisecond);

void BM_PyHeadOf(benchmark::State& state) {
    const std::string& text = pinyinText();
    for (auto _ : state) {
        std::string out = HzSpell::pyHeadOf(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * hanziIn(text));
}
BENCHMARK(BM_PyHeadOf)->Unit(benchmark::kMillisecond);

// pinyinString of @napi-rs/pinyin (plain style, no segmentation) on the same
// text in UTF-8, timed inside node around the call alone.
void BM_NapiRsPinyinString(benchmark::State& state) {
    const char* modules = std::getenv("PELORA_NAPI_PINYIN");
    if (modules == nullptr) {
        state.SkipWithError("set PELORA_NAPI_PINYIN to the node_modules folder of @napi-rs/pinyin");
        return;
    }
    const std::string& text = pinyinText();
    static const fs::path input = scratchFile("pinyin.txt", pinyinTextUtf8());
    static const fs::path script = scratchFile("pinyin.cjs", R"(
const { pinyinString } = require(require('path').join(process.argv[2], '@napi-rs/pinyin'));
const text = require('fs').readFileSync(process.argv[3], 'utf8');
pinyinString(text.slice(0, 1000), { style: 0 });
const start = process.hrtime.bigint();
const out = pinyinString(text, { style: 0 });
const stop = process.hrtime.bigint();
if (out.length < text.length) throw new Error('short result');
console.log(Number(stop - start) / 1e9);
)");
    const fs::path result = scratchFile("pinyin.out", "");
    const std::string command = "node '" + script.string() + "' '" + modules + "' '" + input.string() +
                                "' > '" + result.string() + "'";
    for (auto _ : state) {
        if (secondsOf(command) < 0) {
            state.SkipWithError("node failed");
            break;
        }
        double seconds = 0;
        std::ifstream(result) >> seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * hanziIn(text));
}
BENCHMARK(BM_NapiRsPinyinString)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
