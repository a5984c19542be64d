#include "core/tools/IdiomLookup.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "core/phrases/PhraseReadings.hpp"

namespace pelora {
namespace {

using test::gbk;

LineList linesOf(const std::vector<const char*>& utf8) {
    LineList lines;
    for (const char* l : utf8) {
        lines.add(gbk(l));
    }
    return lines;
}

// 行 reads hang and 长 zhang in the pinyin table; the readings say xing and
// chang. 一心一意 and 一些一样 share their initials.
const std::vector<const char*> kIdioms = {
    "行云流水|比喻文章自然流畅。",   "长治久安|长期太平。",    "画龙点睛|比喻关键处点明要旨。",
    "画蛇添足|比喻多此一举。",       "ABC成语|拉丁字母开头。", "一心一意|专心。",
    "一些一样|两个首字相同的成语。", "一心|只有两个字。",      "没有分隔符的一行",
};
const std::vector<const char*> kReadings = {
    "行云流水|xíng yún liú shuǐ",
    "长治久安|cháng zhì jiǔ ān",
    "画龙点睛|huà lóng diǎn jīng",
    "画蛇添足|huà shé tiān zú",
    "一心一意|yī xīn yī yì",
    "一些一样|yī xiē yī yàng",
    "一心|yī xīn",
};

class IdiomLookupTest : public testing::Test {
protected:
    void SetUp() override { lookup.load(linesOf(kIdioms)); }
    IdiomLookup lookup;
};

TEST_F(IdiomLookupTest, loadSplitsAndSelectsModeZero) {
    EXPECT_EQ(lookup.count(), 9);
    EXPECT_EQ(lookup.name(1), gbk("长治久安"));
    EXPECT_EQ(lookup.meaning(1), gbk("长期太平。"));
    // No "|": an empty name, the whole line as explanation.
    EXPECT_EQ(lookup.name(8), "");
    EXPECT_EQ(lookup.meaning(8), gbk("没有分隔符的一行"));
    EXPECT_EQ(lookup.mode(), IdiomLookup::kByName);
    EXPECT_EQ(lookup.shown(), -1);
    EXPECT_EQ(lookup.rowCount(), 9);
    EXPECT_EQ(IdiomLookup::modeLabel(0), "成语名称：");
    EXPECT_EQ(IdiomLookup::modeLabel(2), "完整拼音：");
    EXPECT_EQ(IdiomLookup::modeHint(1), "提示：输入要找的成语拼音首字，然后点击“查找”");
}

struct FindRow {
    const char* name;
    int mode;
    const char* typed;
    int expected;
};

class IdiomFind : public IdiomLookupTest, public testing::WithParamInterface<FindRow> {};

TEST_P(IdiomFind, findsTheFirstWholeEntryIgnoringCaseThenTypedPinyin) {
    lookup.setReadings(linesOf(kReadings));
    lookup.setMode(GetParam().mode);
    EXPECT_EQ(lookup.find(gbk(GetParam().typed)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdiomFind,
    testing::Values(
        FindRow{"Name", 0, "画蛇添足", 3}, FindRow{"NameInOtherAsciiCase", 0, "abc成语", 4},
        FindRow{"NameWithASpace", 0, "画蛇添足 ", -1}, FindRow{"PartOfAName", 0, "画蛇", -1},
        FindRow{"InitialsFromTheTable", 1, "hyls", 0}, FindRow{"InitialsInCapitals", 1, "HYLS", 0},
        FindRow{"InitialsAreNotContextual", 1, "xyls", -1},
        FindRow{"SharedInitialsGiveTheFirst", 1, "yxyy", 5},
        FindRow{"PinyinWithSingleSpaces", 2, "zhang zhi jiu an", 1},
        FindRow{"PinyinWithoutSpaces", 2, "zhangzhijiuan", 1},
        FindRow{"PinyinWithTwoSpaces", 2, "zhang  zhi jiu an", 1},
        FindRow{"PinyinOfTheReading", 2, "chang zhi jiu an", 1},
        FindRow{"PinyinRunTogether", 2, "huashetianzu", 3},
        FindRow{"PinyinWithToneMarks", 2, "huà shé tiān zú", 3},
        FindRow{"PinyinWithToneDigits", 2, "hua4she2tian1zu2", 3},
        FindRow{"PinyinInMixedCase", 2, "HuaSheTianZu", 3}, FindRow{"PinyinFullWidth", 2, "ｈｕａｓｈｅ", 3},
        FindRow{"StartOfThePinyin", 2, "huashe", 3}, FindRow{"StartGivesTheFirstInFileOrder", 2, "hua", 2},
        FindRow{"WholePinyinBeforeAStart", 2, "yixin", 7}, FindRow{"TableKeyFirst", 2, "yi xin", 7},
        FindRow{"InitialsAreNoFullPinyin", 2, "hstz", -1}, FindRow{"HanziAreNoPinyin", 2, "画she", -1},
        FindRow{"OnlySpacesAreNoPinyin", 2, "  ", -1}, FindRow{"EmptyNameOfALineWithoutBar", 0, "", 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdiomLookupTest, findAgainWithTheNameNowInTheBoxFindsNothing) {
    // After a find the box holds the idiom's name, which is no key of mode 1.
    lookup.setMode(IdiomLookup::kByInitials);
    const int found = lookup.find("yxyy");
    ASSERT_EQ(found, 5);
    EXPECT_EQ(lookup.find(lookup.name(found)), -1);
}

TEST_F(IdiomLookupTest, keyListsAreBuiltOnceOnFirstChoice) {
    EXPECT_EQ(lookup.keyBuilds(), 0);
    lookup.setMode(IdiomLookup::kByInitials);
    lookup.setMode(IdiomLookup::kByName);
    lookup.setMode(IdiomLookup::kByInitials);
    EXPECT_EQ(lookup.keyBuilds(), 1);
    lookup.setMode(IdiomLookup::kByPinyin);
    lookup.setMode(IdiomLookup::kByPinyin);
    EXPECT_EQ(lookup.keyBuilds(), 2);
}

TEST(IdiomLookup, withoutDataThereIsNoModeAndFindFindsNothing) {
    IdiomLookup lookup;
    EXPECT_EQ(lookup.mode(), IdiomLookup::kNoMode);
    EXPECT_EQ(lookup.find(""), -1);
    EXPECT_EQ(lookup.rowCount(), 0);
}

struct NarrowRow {
    const char* name;
    const char* typed;
    std::vector<int> withReadings;
    std::vector<int> withoutReadings; // only the pinyin table's readings
};

class IdiomNarrowing : public IdiomLookupTest, public testing::WithParamInterface<NarrowRow> {
protected:
    std::vector<int> rowsFor(const char* typed) {
        lookup.setMode(IdiomLookup::kNarrowing);
        lookup.narrow(gbk(typed));
        std::vector<int> records;
        for (int row = 0; row < lookup.rowCount(); ++row) {
            records.push_back(lookup.rows().recordAt(row));
        }
        return records;
    }
};

TEST_P(IdiomNarrowing, withTheReadings) {
    lookup.setReadings(linesOf(kReadings));
    EXPECT_EQ(rowsFor(GetParam().typed), GetParam().withReadings);
}

TEST_P(IdiomNarrowing, withoutTheReadings) {
    EXPECT_EQ(rowsFor(GetParam().typed), GetParam().withoutReadings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdiomNarrowing,
    testing::Values(
        NarrowRow{"FullPinyinOfAReadingNotInTheTable", "changzhi", {1}, {}},
        NarrowRow{"InitialsOfTheReading", "xyls", {0}, {}}, NarrowRow{"InitialsOfTheTable", "hyls", {}, {0}},
        NarrowRow{"StartOfTheFullPinyin", "xingyun", {0}, {}},
        NarrowRow{"SpacesAndTonesOptional", "xíng yún", {0}, {}},
        NarrowRow{"CapitalsAndFullWidthLetters", "ＸＹＬ", {0}, {}},
        NarrowRow{"SyllablesAndInitialsMixed", "xingyliushui", {0}, {}},
        NarrowRow{"HanziAndLettersMixed", "画龙d", {2}, {2}},
        NarrowRow{"LettersMatchFromTheFirstCharacter", "ls", {}, {}},
        NarrowRow{"HanziAnywhere", "点", {2}, {2}}, NarrowRow{"HanziInFileOrder", "画", {2, 3}, {2, 3}},
        NarrowRow{"WholeMatchFirstForHanzi", "一心", {7, 5}, {7, 5}},
        NarrowRow{"WholeMatchFirstForLetters", "yx", {7, 5, 6}, {7, 5, 6}},
        NarrowRow{"SharedInitialsAllShown", "yxyy", {5, 6}, {5, 6}}, NarrowRow{"NoSuchIdiom", "qqq", {}, {}},
        NarrowRow{"NothingTypedShowsAll", " ", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdiomLookupTest, aNarrowedRowIsNotARecordIndex) {
    lookup.setReadings(linesOf(kReadings));
    lookup.setMode(IdiomLookup::kNarrowing);
    lookup.narrow(gbk("画"));
    ASSERT_EQ(lookup.rowCount(), 2);
    EXPECT_EQ(lookup.rowText(1), gbk("画蛇添足"));
    EXPECT_EQ(lookup.rows().recordAt(1), 3);
    EXPECT_EQ(lookup.rows().rowOf(3), 1);
    // Another mode shows every idiom again.
    lookup.setMode(IdiomLookup::kByName);
    EXPECT_EQ(lookup.rowCount(), 9);
    EXPECT_EQ(lookup.rowText(1), gbk("长治久安"));
}

TEST_F(IdiomLookupTest, findInTheNarrowingModeTakesTheFirstRow) {
    lookup.setReadings(linesOf(kReadings));
    lookup.setMode(IdiomLookup::kNarrowing);
    EXPECT_EQ(lookup.find("hs"), 3);
    EXPECT_EQ(lookup.rowCount(), 1);
    EXPECT_EQ(lookup.find(""), -1);
    EXPECT_EQ(lookup.find("qqq"), -1);
}

TEST_F(IdiomLookupTest, readingsByLineOrByName) {
    // The second line is out of order and found by its name; 一心一意 has
    // no line.
    lookup.setReadings(linesOf({"行云流水|xíng yún liú shuǐ", "画蛇添足|huà shé tiān zú"}));
    EXPECT_EQ(lookup.reading(0), gbk("xíng yún liú shuǐ"));
    EXPECT_EQ(lookup.reading(3), gbk("huà shé tiān zú"));
    EXPECT_EQ(lookup.reading(5), "");
    EXPECT_EQ(lookup.reading(-1), "");
}

struct SpokenRow {
    const char* name;
    const char* line; // idiom|reading of the data
    const char* shown;
};

class SpokenReading : public testing::TestWithParam<SpokenRow> {};

// 注音 writes 一 and 不 in the tone they are spoken in; the idiom window
// shows the same reading, whatever tone the data gives them.
TEST_P(SpokenReading, yiAndBuAsTheReadingCommandWritesThem) {
    IdiomLookup lookup;
    const std::string idiom(GetParam().line, std::string_view(GetParam().line).find('|'));
    lookup.load(linesOf({(idiom + "|x").c_str()}));
    lookup.setReadings(linesOf({GetParam().line}));
    EXPECT_EQ(lookup.reading(0), gbk(GetParam().shown));
    if (std::string_view(GetParam().name) != "OtherSyllableCount") {
        EXPECT_EQ(lookup.reading(0),
                  gbk(PhraseReadings::get().readGbk(gbk(idiom), PhraseReadings::Marks::Tones).c_str()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenReading,
    testing::Values(SpokenRow{"YiBeforeFirstAndFourthTone", "一心一意|yī xīn yī yì", "yì xīn yí yì"},
                    SpokenRow{"BuBeforeFourthTone", "不三不四|bù sān bù sì", "bù sān bú sì"},
                    SpokenRow{"YiAndBuInOneIdiom", "一丝不苟|yī sī bù gǒu", "yì sī bù gǒu"},
                    SpokenRow{"NeitherStaysAsItIs", "行云流水|xíng yún liú shuǐ", "xíng yún liú shuǐ"},
                    SpokenRow{"OtherSyllableCount", "一心一意|yī xīn yī", "yī xīn yī"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoldedSyllables, dropTonesAndWriteUmlautAsV) {
    EXPECT_EQ(foldedSyllables(gbk("lǜ shuǐ  qīng shān")),
              (std::vector<std::string>{"lv", "shui", "qing", "shan"}));
    EXPECT_EQ(foldedSyllables(gbk("āáǎà ēéěè īíǐì ōóǒò ūúǔù ǖǘǚǜü ê ńňǹ")),
              (std::vector<std::string>{"aaaa", "eeee", "iiii", "oooo", "uuuu", "vvvvv", "e", "nnn"}));
    EXPECT_EQ(foldedSyllables(gbk("Nǚ ")), (std::vector<std::string>{"nv"}));
}

TEST_F(IdiomLookupTest, readingsWithAnotherSyllableCountFallBackToTheTable) {
    lookup.setReadings(linesOf({"行云流水|xíng yún liú"}));
    lookup.setMode(IdiomLookup::kNarrowing);
    lookup.narrow("hyls");
    EXPECT_EQ(lookup.rowCount(), 1);
}

} // namespace
} // namespace pelora
