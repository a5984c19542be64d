// The automatic writing wizard beside the library reads it cannot avoid, on
// synthetic libraries of 1,000, 10,000 and 50,000 wizard pieces (70 of them
// in the chosen category: 60 middles, 5 openings, 5 closings):
//   WizardOpenAndBuild/N: the model created and shown for the middle part
//     alone with 50 remembered paragraphs (the index read and filtered, the
//     first paragraph previewed), then the 50-paragraph middle built and
//     the essay written into an editor;
//   Anchor_LoadIndexAndEntries/N: loadArchiveEntry of the index and of the
//     same 51 entries, nothing else.
// Goal: within 2x of the anchor, and linear in the library size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "core/archive/EntryLoader.hpp"
#include "core/archive/VyVP.hpp"
#include "core/compose/WizardMemory.hpp"
#include "core/compose/WizardModel.hpp"
#include "core/editor/MemoryEditor.hpp"
#include "core/text/Gbk.hpp"

namespace {

using namespace pelora;
using pelora::bench::scratchDir;

std::string gbk(const std::string& utf8) {
    return *utf8ToGbk(utf8);
}

constexpr int kChosenMiddles = 60;
constexpr int kChosenEnds = 5;
constexpr int kBuilt = 50;

struct Library {
    std::string path;
    std::vector<std::string> titles;  // the chosen category's middles
    std::vector<std::string> entries; // their entry names
};

// Pieces of the other categories cycle through every genre, theme and
// category of the selectors and through the three parts.
const Library& library(int pieces) {
    static std::map<int, Library> built;
    if (auto it = built.find(pieces); it != built.end()) {
        return it->second;
    }
    Library lib;
    const std::string folder = scratchDir() + "wizard" + std::to_string(pieces) + "/";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> parts{"段落", "开头", "结尾"};
    const std::vector<std::string> others{"记叙文-记人-老师-", "记叙文-记事-学校-", "说明文-说物-建筑-",
                                          "议论文-论证-热门话题-", "记叙文-写景-风景-"};
    const std::string chosen = "记叙文-记人-家庭-";
    std::string index;
    std::vector<std::string> files;
    auto add = [&](const std::string& part, const std::string& key, const std::string& title) {
        const std::string name = gbk(part + "-" + key + title + ".zwd");
        const std::string text = gbk("这是" + title + "的一段文字，写的是家里的一件小事。\r\n") +
                                 gbk("第二行接着写下去，直到这一段写完为止。\r\n");
        std::ofstream(folder + name, std::ios::binary) << text;
        files.push_back(folder + name);
        index += name + "|" + gbk(title) + "\r\n";
        return name;
    };
    for (int i = 0; i < kChosenMiddles; ++i) {
        const std::string title = "家庭段落" + std::to_string(i);
        lib.entries.push_back(add("段落", chosen, title));
        lib.titles.push_back(gbk(title));
    }
    for (int i = 0; i < kChosenEnds; ++i) {
        add("开头", chosen, "开头" + std::to_string(i));
        add("结尾", chosen, "结尾" + std::to_string(i));
    }
    for (int i = kChosenMiddles + 2 * kChosenEnds; i < pieces; ++i) {
        add(parts[static_cast<std::size_t>(i) % parts.size()],
            others[static_cast<std::size_t>(i) % others.size()], "片段" + std::to_string(i));
    }
    std::ofstream(folder + "TWDLKW.ZWK", std::ios::binary) << index;
    files.push_back(folder + "TWDLKW.ZWK");
    lib.path = scratchDir() + "wizard" + std::to_string(pieces) + ".VYL";
    std::ofstream(lib.path).close();
    VyVP writer;
    writer.openArchive(lib.path);
    writer.addFiles(files);
    std::filesystem::remove_all(folder);
    return built.emplace(pieces, std::move(lib)).first->second;
}

class NullView : public WizardView {
public:
    void setPaneText(Pane, const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    std::string paneText(Pane) const override { return {}; }
    void message(const std::string&, const std::string&, Icon) override { ++messages; }
    bool confirm(const std::string&, const std::string&) override { return false; }
    bool confirmReplacingWriting() override { return true; }
    void beginProgress(int) override {}
    void setProgress(int, const std::string&) override {}
    void endProgress() override {}
    int messages = 0;
};

void BM_WizardOpenAndBuild(benchmark::State& state) {
    const Library& lib = library(static_cast<int>(state.range(0)));
    VyVP archive;
    archive.openArchive(lib.path);
    ArchiveEntrySource source(archive);
    NullView view;
    WizardMemory memory;
    for (int i = 0; i < kBuilt; ++i) {
        memory.middleTitles.add(lib.titles[static_cast<std::size_t>(i)]);
    }
    const WizardRequest request =
        WizardRequest::forSelection(WizardMode::MiddleOnly, gbk("记叙文"), gbk("记人"), gbk("家庭"));
    for (auto _ : state) {
        MemoryEditor editor;
        WizardModel model(request, source, view, memory, editor);
        model.create();
        model.show();
        model.confirmMiddleClicked();
        if (!model.finished() || view.messages != 0) {
            state.SkipWithError("the wizard did not finish");
            break;
        }
        benchmark::DoNotOptimize(editor.textLength());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WizardOpenAndBuild)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The anchor: the reads alone, the index and the same 51 entries (the first
// middle, previewed at opening, and the 50 built).
void BM_Anchor_LoadIndexAndEntries(benchmark::State& state) {
    const Library& lib = library(static_cast<int>(state.range(0)));
    VyVP archive;
    archive.openArchive(lib.path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadArchiveEntry(archive, "TWDLKW.ZWK").count());
        benchmark::DoNotOptimize(loadArchiveEntry(archive, lib.entries.front()).count());
        for (int i = 0; i < kBuilt; ++i) {
            benchmark::DoNotOptimize(
                loadArchiveEntry(archive, lib.entries[static_cast<std::size_t>(i)]).count());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Anchor_LoadIndexAndEntries)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
