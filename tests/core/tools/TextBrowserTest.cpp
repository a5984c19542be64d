#include "core/tools/TextBrowser.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {

void PrintTo(const TextBrowser::Outcome& o, std::ostream* os) {
    *os << "{record " << o.record << (o.endOfScan ? ", end of scan}" : "}");
}

namespace {

using test::gbk;

// A record told by its two searched fields and its text; other fields (the
// Tang poems' source when it is not searched) hold "src".
struct Piece {
    const char* first;  // the field of mode 0
    const char* second; // the field of mode 1
    const char* text = "text";
};

// Every kind's line for the same pieces, laid out by the kinds table.
LineList linesFor(BrowserKind kind, const std::vector<Piece>& pieces) {
    const BrowserKindInfo& info = browserKind(kind);
    LineList lines;
    for (const Piece& p : pieces) {
        std::vector<std::string> fields(static_cast<std::size_t>(info.fieldCount), "src");
        fields[static_cast<std::size_t>(info.modes[0].field)] = gbk(p.first);
        fields[static_cast<std::size_t>(info.modes[1].field)] = gbk(p.second);
        if (info.textBox.field != info.modes[0].field) {
            fields[static_cast<std::size_t>(info.textBox.field)] = gbk(p.text);
        }
        std::string line;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            line += (f == 0 ? "" : "|") + fields[f];
        }
        lines.add(line);
    }
    return lines;
}

const std::vector<Piece> kPieces = {
    {"静夜思", "李白", "床前明月光，疑是地上霜。"}, // the sayings keep no text
    {"春晓", "孟浩然"},
    {"月下独酌", "李白"},
    {"Abc", "李白"},
    {"登鹳雀楼", "王之涣"},
};

std::string kindName(BrowserKind kind) {
    switch (kind) {
    case BrowserKind::TangPoems:
        return "TangPoems";
    case BrowserKind::SongLyrics:
        return "SongLyrics";
    case BrowserKind::YuanSongs:
        return "YuanSongs";
    case BrowserKind::Sayings:
        return "Sayings";
    }
    return "";
}

class TextBrowserTest : public testing::TestWithParam<BrowserKind> {
protected:
    TextBrowser browser{GetParam()};
    void load(const std::vector<Piece>& pieces = kPieces) { browser.load(linesFor(GetParam(), pieces)); }
    TextBrowser::Outcome find(const char* keyword, bool next = false) {
        return browser.find(gbk(keyword), next);
    }
    void type(const char* keyword) { browser.keywordChanged(gbk(keyword)); }
    static TextBrowser::Outcome found(int record) { return {record, false}; }
    static TextBrowser::Outcome endOfScan() { return {-1, true}; }
};

TEST_P(TextBrowserTest, secondModeFirstNextThenEndOfScan) {
    load();
    browser.setMode(1);
    EXPECT_EQ(find("李白"), found(0));
    EXPECT_TRUE(browser.nextEnabled());
    EXPECT_EQ(browser.shown(), 0);
    EXPECT_EQ(find("李白", true), found(2));
    EXPECT_EQ(find("李白", true), found(3));
    // 3 is not the last record: the scan runs to the end.
    EXPECT_EQ(find("李白", true), endOfScan());
    EXPECT_FALSE(browser.nextEnabled());
    EXPECT_EQ(browser.searchPosition(), 0);
    EXPECT_EQ(browser.shown(), 3);
}

TEST_P(TextBrowserTest, onlyWholeEntriesInTheirOwnCaseMatchInAModeWithoutParts) {
    load();
    if (browser.info().modes[0].partsToo) {
        // The titles take parts; the authors do not.
        browser.setMode(1);
        EXPECT_FALSE(browser.info().modes[1].partsToo);
        EXPECT_EQ(find("李"), endOfScan());
        EXPECT_EQ(find("孟浩然"), found(1));
        return;
    }
    EXPECT_EQ(find("静夜"), endOfScan());
    EXPECT_EQ(find("abc"), endOfScan());
    EXPECT_EQ(find("Abc"), found(3));
    EXPECT_EQ(find("李白"), endOfScan()); // mode 0 searches the first field only
}

struct TitlePartRow {
    const char* name;
    const char* typed;
    std::vector<int> found; // "查找", then each "下一个" until the end of the scan
};

class TitleParts : public testing::TestWithParam<std::tuple<BrowserKind, TitlePartRow>> {};

TEST_P(TitleParts, wholeTitlesFirstThenTitlesHoldingTheText) {
    const auto& [kind, row] = GetParam();
    TextBrowser browser(kind);
    std::vector<Piece> pieces = {{"水调歌头·明月几时有", "苏轼"},
                                 {"念奴娇·赤壁怀古", "苏轼"},
                                 {"水调歌头", "某人"},
                                 {"Abc·水调歌头", "某人"}};
    browser.load(linesFor(kind, pieces));
    std::vector<int> found;
    TextBrowser::Outcome outcome = browser.find(gbk(row.typed), false);
    while (outcome.record >= 0) {
        found.push_back(outcome.record);
        outcome = browser.find(gbk(row.typed), true);
    }
    EXPECT_EQ(found, row.found);
    EXPECT_TRUE(outcome.endOfScan);
    EXPECT_FALSE(browser.nextEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleParts,
    testing::Combine(testing::Values(BrowserKind::TangPoems, BrowserKind::SongLyrics, BrowserKind::YuanSongs),
                     testing::Values(TitlePartRow{"TuneNameWholeTitleFirst", "水调歌头", {2, 0, 3}},
                                     TitlePartRow{"WholeTitle", "念奴娇·赤壁怀古", {1}},
                                     TitlePartRow{"AfterTheDot", "明月几时有", {0}},
                                     TitlePartRow{"WithoutTheDot", "水调歌头明月", {0}},
                                     TitlePartRow{"LettersInAnyCase", "abc", {3}},
                                     TitlePartRow{"OnlyPunctuation", "·", {}},
                                     TitlePartRow{"NoSuchTitle", "静夜思", {}})),
    [](const auto& info) { return kindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

TEST_P(TextBrowserTest, typingRestartsAndDisablesNext) {
    load();
    browser.setMode(1);
    EXPECT_EQ(find("李白"), found(0));
    EXPECT_EQ(find("李白", true), found(2));
    type("李白");
    EXPECT_FALSE(browser.nextEnabled());
    EXPECT_EQ(browser.searchPosition(), 0);
    EXPECT_EQ(find("李白"), found(0));
}

TEST_P(TextBrowserTest, modeChangeResetsThePositionButKeepsNext) {
    load();
    browser.setMode(1);
    EXPECT_EQ(find("李白"), found(0));
    EXPECT_EQ(find("李白", true), found(2));
    browser.setMode(0);
    EXPECT_TRUE(browser.nextEnabled());
    EXPECT_EQ(browser.searchPosition(), 0);
    EXPECT_EQ(browser.hint(), browser.info().modes[0].hint);
    // "下一个" goes on from the second record, so record 0 is not found.
    EXPECT_EQ(find("静夜思", true), endOfScan());
}

TEST_P(TextBrowserTest, noMessageWhenRecordZeroHoldsTheTextInEverySearchedField) {
    // Every searched field of record 0 (title, author and the Tang poems'
    // source) equals the text.
    std::vector<Piece> pieces = {{"X", "X"}, {"X", "Y"}, {"Z", "Z"}};
    LineList lines = linesFor(GetParam(), pieces);
    if (GetParam() == BrowserKind::TangPoems) {
        lines = LineList({"X|X|X|t", "X|Y|s|t", "Z|Z|s|t"});
    }
    browser.load(lines);
    EXPECT_EQ(browser.find("X", false), found(0));
    EXPECT_EQ(browser.find("X", true), found(1));
    EXPECT_EQ(browser.find("X", true), (TextBrowser::Outcome{-1, false}));
    EXPECT_FALSE(browser.nextEnabled());
    EXPECT_EQ(browser.searchPosition(), 0);
}

TEST_P(TextBrowserTest, nextAfterAMatchOnTheLastRecordEndsTheScan) {
    load();
    EXPECT_EQ(find("登鹳雀楼"), found(4));
    EXPECT_EQ(find("登鹳雀楼", true), endOfScan());
    EXPECT_FALSE(browser.nextEnabled());
    EXPECT_EQ(browser.searchPosition(), 0);
}

TEST_P(TextBrowserTest, emptyFileAndNoModeDoNothing) {
    browser.load(LineList());
    EXPECT_EQ(find(""), (TextBrowser::Outcome{}));
    EXPECT_EQ(find("", true), (TextBrowser::Outcome{}));
    TextBrowser unloaded(GetParam());
    EXPECT_EQ(unloaded.mode(), TextBrowser::kNoMode);
    EXPECT_EQ(unloaded.hint(), unloaded.info().firstHint);
    EXPECT_EQ(unloaded.find("", false), (TextBrowser::Outcome{}));
}

TEST_P(TextBrowserTest, nothingShownInsertsNothing) {
    load();
    EXPECT_EQ(browser.insertion(), "");
    browser.show(1);
    EXPECT_FALSE(browser.insertion().empty());
}

TEST_P(TextBrowserTest, listShowsTheKindsVisibleField) {
    load();
    const BrowserKindInfo& info = browser.info();
    EXPECT_EQ(info.listField, info.modes[0].field);
    EXPECT_EQ(browser.rowText(1), gbk("春晓"));
}

TEST_P(TextBrowserTest, fullTextWalksTheNarrowedRows) {
    load();
    browser.setMode(browser.fullTextMode());
    EXPECT_EQ(browser.modeCaption(browser.fullTextMode()), "全文");
    EXPECT_EQ(browser.hint(), browser.info().fullTextHint);
    type("李");
    EXPECT_EQ(browser.rowCount(), 3);
    EXPECT_EQ(find("李"), found(0));
    EXPECT_EQ(find("李", true), found(2));
    EXPECT_EQ(find("李", true), found(3));
    EXPECT_EQ(find("李", true), endOfScan());
    EXPECT_FALSE(browser.nextEnabled());
    type("没有的字");
    EXPECT_EQ(browser.rowCount(), 0);
    EXPECT_EQ(find("没有的字"), endOfScan());
    browser.setMode(0);
    EXPECT_EQ(browser.rowCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextBrowserTest, testing::ValuesIn(kAllBrowserKinds),
                         [](const auto& info) { return kindName(info.param); });

struct FullTextRow {
    const char* name;
    BrowserKind kind;
    const char* line;
    const char* typed;
};

class TextBrowserFullText : public testing::TestWithParam<FullTextRow> {};

TEST_P(TextBrowserFullText, findsAnyPartOfAnyFieldIgnoringPunctuation) {
    TextBrowser browser(GetParam().kind);
    browser.load(LineList({gbk("甲|乙|丙|丁"), gbk(GetParam().line)}));
    browser.setMode(browser.fullTextMode());
    browser.keywordChanged(gbk(GetParam().typed));
    ASSERT_EQ(browser.rowCount(), 1);
    EXPECT_EQ(browser.rows().recordAt(0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBrowserFullText,
    testing::Values(
        FullTextRow{"PoemText", BrowserKind::TangPoems, "静夜思|李白|唐诗三百首|床前明月光，疑是地上霜。",
                    "床前明月光疑是地上霜"},
        FullTextRow{"PoemSource", BrowserKind::TangPoems, "静夜思|李白|唐诗三百首|床前明月光", "三百"},
        FullTextRow{"LyricTitle", BrowserKind::SongLyrics, "水调歌头·明月几时有|苏轼|明月几时有？",
                    "水调歌头明月"},
        FullTextRow{"SongAuthor", BrowserKind::YuanSongs, "天净沙·秋思|马致远|枯藤老树昏鸦", "致远"},
        FullTextRow{"SayingAndSource", BrowserKind::Sayings, "论语·学而|学而时习之，不亦说乎？",
                    "学而时习之 不亦说乎"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextBrowser, sayingIsInsertedWithItsSource) {
    TextBrowser browser(BrowserKind::Sayings);
    browser.load(LineList({gbk("孔子|学而不厌"), gbk("无名|")}));
    browser.show(0);
    EXPECT_EQ(browser.insertion(), gbk("学而不厌") + " \xA1\xAA\xA1\xAA " + gbk("孔子"));
    EXPECT_EQ(gbkToUtf8Lossy(browser.insertion()), "学而不厌 —— 孔子");
    browser.show(1); // an empty saying: nothing
    EXPECT_EQ(browser.insertion(), "");
}

TEST(TextBrowser, tangPoemListHintAndText) {
    TextBrowser browser(BrowserKind::TangPoems);
    browser.load(LineList({gbk("静夜思|李白|唐诗三百首|床前明月光"), gbk("无出处|某人|诗句")}));
    EXPECT_EQ(gbkToUtf8Lossy(browser.listHint(0)), "名称：静夜思\r\n作者：李白\r\n出处：唐诗三百首");
    // Two "|" only: an empty source, the rest as text.
    EXPECT_EQ(browser.field(1, 1), gbk("某人"));
    EXPECT_EQ(browser.field(1, 2), "");
    EXPECT_EQ(browser.field(1, 3), gbk("诗句"));
    browser.show(0);
    EXPECT_EQ(browser.insertion(), gbk("床前明月光"));
}

TEST(TextBrowser, sayingsBeginWithTheirOwnHintAndSearchTheSayingFirst) {
    TextBrowser browser(BrowserKind::Sayings);
    browser.load(LineList({gbk("论语|学而不厌"), gbk("孟子|学而不厌")}));
    EXPECT_EQ(browser.hint(), "提示：在“查找关键字”中输入名言内容来查找。");
    EXPECT_EQ(browser.modeCaption(0), "名言");
    EXPECT_EQ(browser.rowText(1), gbk("学而不厌"));
    EXPECT_EQ(browser.find(gbk("学而不厌"), false).record, 0);
    browser.setMode(1);
    EXPECT_EQ(browser.hint(), "提示：在“查找关键字”中输入名言的出处来查找。");
    EXPECT_EQ(browser.find(gbk("孟子"), false).record, 1);
    EXPECT_EQ(gbkToUtf8Lossy(browser.listHint(1)), "名言：学而不厌\r\n作者：孟子");
}

} // namespace
} // namespace pelora
