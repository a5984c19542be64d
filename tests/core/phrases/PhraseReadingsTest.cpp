#include "core/phrases/PhraseReadings.hpp"

#include "../chinese/ChineseTestSupport.hpp"
#include "EverydayWords.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pelora {
namespace {

using test::gbk;
using Marks = PhraseReadings::Marks;

const PhraseReadings& readings() {
    return PhraseReadings::get();
}

class EverydayWordReading : public testing::TestWithParam<test::EverydayWord> {};

TEST_P(EverydayWordReading, ReadsThePhrase) {
    const test::EverydayWord& w = GetParam();
    EXPECT_EQ(readings().readUtf8(w.simplified, Marks::Tones), w.reading);
    EXPECT_EQ(readings().readGbk(gbk(w.simplified), Marks::Tones), w.reading);
    // Inside a sentence as well.
    EXPECT_EQ(readings().readUtf8(std::string("我说") + w.simplified + "。", Marks::Tones),
              std::string("wǒ shuō ") + w.reading);
}

INSTANTIATE_TEST_SUITE_P(Words, EverydayWordReading, testing::ValuesIn(test::kEverydayWords),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadingRow {
    const char* name;
    const char* text;
    const char* tones;
};

class ReadingInContext : public testing::TestWithParam<ReadingRow> {};

TEST_P(ReadingInContext, GivesTheReading) {
    EXPECT_EQ(readings().readUtf8(GetParam().text, Marks::Tones), GetParam().tones);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingInContext,
    testing::Values(
        // 一 and 不 outside a phrase change tone before the next syllable.
        ReadingRow{"YiBeforeFalling", "一定", "yí dìng"}, ReadingRow{"YiBeforeLevel", "一天", "yì tiān"},
        ReadingRow{"YiBeforeDipping", "一起", "yì qǐ"}, ReadingRow{"BuBeforeFalling", "不对", "bú duì"},
        ReadingRow{"BuBeforeDipping", "不好", "bù hǎo"},
        ReadingRow{"YiBetweenRepeated", "看一看", "kàn yi kàn"},
        ReadingRow{"BuBetweenRepeated", "去不去", "qù bu qù"},
        // ... but not at the end, before 的, or as an ordinal.
        ReadingRow{"YiAtTheEnd", "统一", "tǒng yī"}, ReadingRow{"YiBeforeDe", "一的", "yī de"},
        ReadingRow{"Ordinal", "第一次", "dì yī cì"},
        // Idioms read as idiom dictionaries print them (the reviewed list).
        ReadingRow{"IdiomKeepsYi", "一言一行", "yī yán yī xíng"},
        ReadingRow{"IdiomReviewed", "气势磅礴", "qì shì páng bó"},
        // 了 at the start of a run, and after a verb.
        ReadingRow{"LiaoFirst", "了不起", "liǎo bù qǐ"}, ReadingRow{"LeAfter", "好了", "hǎo le"},
        // What is no hanzi reads as HzSpell reads it.
        ReadingRow{"LettersAndDigits", "CPU，2个！", "C P U 2 gè"},
        ReadingRow{"NumberedSymbol", "①银行", "1 yín háng"}, ReadingRow{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhraseReadingsPlain, WritesTheLettersOfHzSpell) {
    EXPECT_EQ(readings().readUtf8("银行绿色略微", Marks::Plain), "yin hang lv se lue wei");
    EXPECT_EQ(readings().characterReading(U'绿', Marks::Tones), "lǜ");
    EXPECT_EQ(readings().characterReading(U'A', Marks::Tones), "");
}

TEST(PhraseReadingsWords, FindsThePhraseUnderAPosition) {
    const std::string text = gbk("我们去银行玩");
    const std::size_t hang = gbk("我们去银").size();
    const PhraseReadings::Word word = readings().wordAtGbk(text, hang + 1, Marks::Tones);
    EXPECT_EQ(word.begin, gbk("我们去").size());
    EXPECT_EQ(word.length, gbk("银行").size());
    EXPECT_EQ(word.reading, "yín háng");
    const PhraseReadings::Word alone = readings().wordAtGbk(text, 0, Marks::Tones);
    EXPECT_EQ(alone.length, 2u);
    EXPECT_EQ(alone.reading, "wǒ");
    EXPECT_EQ(readings().wordAtGbk(text, text.size(), Marks::Tones).reading, "");
}

TEST(PhraseReadingsWords, GivesEveryCharacterItsPlace) {
    const std::string text = std::string("a").append(gbk("银行"));
    const auto characters = readings().charactersOfGbk(text, Marks::Tones);
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0].syllable, "");
    EXPECT_EQ(characters[2].begin, 3u);
    EXPECT_EQ(characters[2].syllable, "háng");
    EXPECT_EQ(characters[2].wordBegin, 1u);
    EXPECT_EQ(characters[2].wordLength, 4u);
}

} // namespace
} // namespace pelora
