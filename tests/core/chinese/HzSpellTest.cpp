#include "core/chinese/HzSpell.hpp"
#include "core/chinese/HzSpellTables.hpp"

#include "ChineseTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace pelora {
namespace {

using test::bytes;
using test::gbk;

std::string spellOf(std::string_view code) {
    const std::string unit = bytes(code);
    return std::string(HzSpell::charSpell(unit.data(), unit.size()));
}

struct ReadingRow {
    const char* name;
    const char* code; // hex
    const char* reading;
};

class CharSpellTest : public testing::TestWithParam<ReadingRow> {};

TEST_P(CharSpellTest, GivesTheReading) {
    EXPECT_EQ(spellOf(GetParam().code), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    TellingRows, CharSpellTest,
    testing::Values(ReadingRow{"A", "B0A1", "a"}, ReadingRow{"Ai", "B0AE", "ai"},
                    ReadingRow{"Dou", "B6BC", "dou"}, ReadingRow{"Di", "B5D8", "di"},
                    ReadingRow{"Huan", "BBB9", "huan"}, ReadingRow{"Jiao", "BEF5", "jiao"},
                    ReadingRow{"Zhang", "B3A4", "zhang"}, ReadingRow{"Hang", "D0D0", "hang"},
                    ReadingRow{"Zhong", "D6D8", "zhong"}, ReadingRow{"Zhe", "D7C5", "zhe"},
                    ReadingRow{"Le", "C0D6", "le"}, ReadingRow{"LvRate", "C2CA", "lv"},
                    ReadingRow{"LvGreen", "C2CC", "lv"}, ReadingRow{"Nv", "C5AE", "nv"},
                    ReadingRow{"Lue", "C2D4", "lue"}, ReadingRow{"Nue", "C5B0", "nue"},
                    ReadingRow{"Middle", "D6D0", "zhong"}, ReadingRow{"Guo", "B9FA", "guo"},
                    ReadingRow{"GbkYu", "8140", "yu"}, ReadingRow{"KoreanCal", "816B", "cal"},
                    ReadingRow{"LingCircleHasNone", "A996", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows A2, A3 and A6 read symbols by rule instead of by the table.
INSTANTIATE_TEST_SUITE_P(
    SpecialRows, CharSpellTest,
    testing::Values(
        ReadingRow{"SmallRomanOne", "A2A1", "1"}, ReadingRow{"SmallRomanTen", "A2AA", "10"},
        ReadingRow{"GapAfterSmallRoman", "A2AB", ""}, ReadingRow{"NumberFullStopOne", "A2B1", "1"},
        ReadingRow{"NumberFullStopTwenty", "A2C4", "20"}, ReadingRow{"ParenthesisedOne", "A2C5", "1"},
        ReadingRow{"ParenthesisedTwenty", "A2D8", "20"}, ReadingRow{"CircledOne", "A2D9", "1"},
        ReadingRow{"CircledTen", "A2E2", "10"}, ReadingRow{"GapE3", "A2E3", ""},
        ReadingRow{"IdeographicOne", "A2E5", "1"}, ReadingRow{"IdeographicTen", "A2EE", "10"},
        ReadingRow{"GapEF", "A2EF", ""}, ReadingRow{"RomanOne", "A2F1", "1"},
        ReadingRow{"RomanTwelve", "A2FC", "12"}, ReadingRow{"GapFD", "A2FD", ""},
        ReadingRow{"A2LowTrail", "A2A0", ""}, ReadingRow{"FullWidthA", "A3C1", "A"},
        ReadingRow{"FullWidthSmallZ", "A3FA", "z"}, ReadingRow{"FullWidthZero", "A3B0", "0"},
        ReadingRow{"FullWidthOpenParen", "A3A8", "("}, ReadingRow{"FullWidthCloseBracket", "A3DD", "]"},
        ReadingRow{"FullWidthComma", "A3AC", ""}, ReadingRow{"FullWidthBackslash", "A3DC", ""},
        ReadingRow{"A3LowTrail", "A341", ""}, ReadingRow{"Alpha", "A6A1", "a"},
        ReadingRow{"Theta", "A6A8", "th"}, ReadingRow{"Omega", "A6B8", "o"},
        ReadingRow{"SmallPsi", "A6D7", "ps"}, ReadingRow{"GreekGap", "A6B9", ""},
        ReadingRow{"VerticalFormsInA6", "A6E0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Single bytes and pairs that are no double-byte character.
INSTANTIATE_TEST_SUITE_P(OtherUnits, CharSpellTest,
                         testing::Values(ReadingRow{"Letter", "41", "A"}, ReadingRow{"Digit", "37", "7"},
                                         ReadingRow{"Bracket", "5B", "["}, ReadingRow{"Space", "20", ""},
                                         ReadingRow{"Backslash", "5C", ""}, ReadingRow{"Hyphen", "2D", ""},
                                         ReadingRow{"LoneLead", "B0", ""},
                                         ReadingRow{"BrokenPairWithDigit", "B031", ""},
                                         ReadingRow{"LetterTrailMakesACharacter", "8141", "shang"},
                                         ReadingRow{"LeadFF", "FF41", ""}, ReadingRow{"TrailFF", "B0FF", ""},
                                         ReadingRow{"Trail7F", "B07F", ""},
                                         ReadingRow{"Punctuation", "A1A3", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string text; // GBK
    const char* spell;
    const char* head;
};

class HzSpellTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(HzSpellTextTest, SpellsAndHeads) {
    EXPECT_EQ(HzSpell::hzSpellOf(GetParam().text), GetParam().spell);
    EXPECT_EQ(HzSpell::pyHeadOf(GetParam().text), GetParam().head);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HzSpellTextTest,
    testing::Values(
        TextCase{"Empty", "", "", ""}, TextCase{"China", gbk("中国"), "zhong guo", "zg"},
        TextCase{"AsciiIsNotGrouped", gbk("我爱Ab1"), "wo ai A b 1", "waAb1"},
        TextCase{"PunctuationAddsNoSpace", gbk("你好，世界！"), "ni hao shi jie", "nhsj"},
        TextCase{"OneReadingChang", gbk("长治久安"), "zhang zhi jiu an", "zzja"},
        TextCase{"OneReadingXing", gbk("行云流水"), "hang yun liu shui", "hyls"},
        TextCase{"Umlaut", gbk("绿女"), "lv nv", "ln"}, TextCase{"NumberedSymbols", gbk("ⅰ⒓"), "1 12", "11"},
        TextCase{"GreekCapitals", gbk("ΘΦ"), "th ph", "tp"}, TextCase{"GreekSmall", gbk("θφ"), "th ph", "tp"},
        TextCase{"FullWidth", gbk("（Ａ）"), "( A )", "(A)"}, TextCase{"Hyphen", "a-b", "a b", "ab"},
        TextCase{"SpacesAround", gbk(" 中 "), "zhong", "z"},
        TextCase{"CrLf", gbk("中\r\n国"), "zhong guo", "zg"},
        // A byte of 81 or above before a byte below 40 is one unit that
        // gives nothing: the digit and the parenthesis are lost too.
        TextCase{"BrokenCharacterEatsDigit", bytes("D6D0 B031 B9FA"), "zhong guo", "zg"},
        TextCase{"BrokenCharacterEatsParen", bytes("B028 41"), "A", "A"},
        TextCase{"LoneLeadAtEnd", bytes("D6D0 B0"), "zhong", "z"},
        // A GB18030 four-byte character is two broken pairs.
        TextCase{"FourByteCharacter", bytes("D6D0 8130 8130"), "zhong", "z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HzSpellTest, EveryGb2312CharacterHasAReading) {
    int count = 0;
    for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail >= 0xFA) {
                continue; // D7FA..D7FE are unassigned
            }
            const char unit[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            EXPECT_FALSE(HzSpell::charSpell(unit, 2).empty()) << std::hex << lead << trail;
            ++count;
        }
    }
    EXPECT_EQ(count, 6763);
}

TEST(HzSpellTest, SymbolsAndUserDefinedAreasHaveNoReading) {
    const std::string_view codes[] = {"A1A1", "A4A2", "A8A4", "A9A4", "AAA1", "F8A1", "A140", "A7A0", "FEFE"};
    for (std::string_view code : codes) {
        EXPECT_EQ(spellOf(code), "") << code;
    }
    for (unsigned lead = hzspell::kFirstLead; lead <= hzspell::kLastLead; ++lead) {
        EXPECT_EQ(hzspell::kReadings[(lead - 0x81) * hzspell::kColumns + (0x7F - 0x40)], 0)
            << std::hex << lead;
    }
}

TEST(HzSpellTest, SyllablesAreSortedLowerCaseWordsOfOneToSixLetters) {
    const std::uint16_t maxNumber =
        *std::max_element(std::begin(hzspell::kReadings), std::end(hzspell::kReadings));
    EXPECT_EQ(hzspell::kSyllables[0].length, 0);
    std::string_view previous;
    for (std::uint16_t n = 1; n <= maxNumber; ++n) {
        const hzspell::Syllable& s = hzspell::kSyllables[n];
        const std::string_view text(s.text, s.length);
        ASSERT_GE(s.length, 1) << n;
        ASSERT_LE(s.length, 6) << n;
        EXPECT_EQ(s.text[s.length], '\0') << n;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << text;
        EXPECT_LT(previous, text);
        previous = text;
    }
}

TEST(HzSpellTest, ResultsFollowTheTextAsSet) {
    HzSpell spell;
    EXPECT_EQ(spell.hzSpell(), "");
    spell.setHzText(gbk("中国"));
    EXPECT_EQ(spell.hzText(), gbk("中国"));
    EXPECT_EQ(spell.hzSpell(), "zhong guo");
    EXPECT_EQ(spell.pyHead(), "zg");
    spell.setHzText(gbk("爱"));
    EXPECT_EQ(spell.pyHead(), "a");
    EXPECT_EQ(spell.hzSpell(), "ai");
}

} // namespace
} // namespace pelora
