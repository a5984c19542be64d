#include "core/phrases/PhraseConverter.hpp"

#include "../chinese/ChineseTestSupport.hpp"
#include "EverydayWords.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pelora {
namespace {

using test::gbk;

const PhraseConverter& toTraditional() {
    return PhraseConverter::toTraditional();
}
const PhraseConverter& toSimplified() {
    return PhraseConverter::toSimplified();
}

class EverydayWordConversion : public testing::TestWithParam<test::EverydayWord> {};

TEST_P(EverydayWordConversion, GoesToTheTraditionalPhraseAndBack) {
    const test::EverydayWord& w = GetParam();
    EXPECT_EQ(toTraditional().convertUtf8(w.simplified), w.traditional);
    EXPECT_EQ(toSimplified().convertUtf8(w.traditional), w.simplified);
    EXPECT_EQ(toTraditional().convertGbk(gbk(w.simplified)), gbk(w.traditional));
    EXPECT_EQ(toSimplified().convertGbk(gbk(w.traditional)), gbk(w.simplified));
}

INSTANTIATE_TEST_SUITE_P(Words, EverydayWordConversion, testing::ValuesIn(test::kEverydayWords),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConversionRow {
    const char* name;
    bool traditional; // direction
    const char* from;
    const char* to;
};

class PhraseConversion : public testing::TestWithParam<ConversionRow> {};

TEST_P(PhraseConversion, TakesTheLongestPhrase) {
    const ConversionRow& r = GetParam();
    const PhraseConverter& c = r.traditional ? toTraditional() : toSimplified();
    EXPECT_EQ(c.convertUtf8(r.from), r.to);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhraseConversion,
                         testing::Values(
                             // One character, three traditional forms, decided by its phrase.
                             ConversionRow{"GanClean", true, "干净", "乾淨"},
                             ConversionRow{"GanCadre", true, "干部", "幹部"},
                             ConversionRow{"GanTrunk", true, "树干", "樹幹"},
                             ConversionRow{"FaHairBesideFaGrow", true, "头发发展", "頭髮發展"},
                             // A longer phrase wins over the one inside it.
                             ConversionRow{"LongerPhrase", true, "乾隆皇帝的头发", "乾隆皇帝的頭髮"},
                             ConversionRow{"AloneCharacter", true, "发", "發"},
                             // The first key that matches (一 alone, 一发 read as 一發) is
                             // not the longest: only the whole idiom gives 髮 and 鈞.
                             ConversionRow{"LongestNotFirstIdiom", true, "一发千钧", "一髮千鈞"},
                             ConversionRow{"LongestNotFirstRepeat", true, "一坛坛", "一罈罈"},
                             ConversionRow{"NothingToConvert", true, "中国人", "中國人"},
                             ConversionRow{"BackToSimplified", false, "後來的皇后梳頭髮", "后来的皇后梳头发"},
                             // What is no Chinese passes through, as do characters outside the tables.
                             ConversionRow{"LatinAndDigits", true, "HTML5 与 CSS3", "HTML5 與 CSS3"},
                             ConversionRow{"Emoji", true, "开心😀吧", "開心😀吧"},
                             ConversionRow{"Empty", true, "", ""},
                             ConversionRow{"NotUtf8", true, "\xFF\xFE后来\xE5", "\xFF\xFE後來\xE5"},
                             ConversionRow{"LineBreaksEndPhrases", true, "头\n发", "頭\n發"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 鲃 is in GBK, its traditional form 䰾 only in GB18030's four-byte area: in
// the editor's text it stays 鲃 instead of being lost; in UTF-8 it converts.
TEST(PhraseConverterGbk, KeepsACharacterWhoseConvertedFormGbkLacks) {
    EXPECT_EQ(toTraditional().convertUtf8("鲃鱼"), "䰾魚");
    EXPECT_EQ(toTraditional().convertGbk(gbk("鲃鱼")), gbk("鲃魚"));
}

// The editor's text: converted in place, as long as before, 鲃 kept as in
// GBK, a character beyond the Basic Multilingual Plane and a lone surrogate
// left alone.
TEST(PhraseConverterUtf16, ConvertsInPlaceKeepingWhatGbkLacks) {
    const std::u16string text = u"头发鲃鱼😀\xD800后来";
    const std::u16string converted = toTraditional().convertUtf16KeepingGbk(text);
    EXPECT_EQ(converted, u"頭髮鲃魚😀\xD800後來");
    EXPECT_EQ(toSimplified().convertUtf16KeepingGbk(u"頭髮後來"), u"头发后来");
    EXPECT_EQ(toTraditional().convertUtf16KeepingGbk(u""), u"");
}

TEST(PhraseConverterGbk, PassesThroughWhatIsNoGbkCharacter) {
    // ASCII, a four-byte GB18030 sequence (U+4C3E), a lone lead byte at the end.
    const std::string text = "a1" + gbk("头发") + "\x82\x33\xB9\x32" + gbk("后") + "\x81";
    EXPECT_EQ(toTraditional().convertGbk(text), "a1" + gbk("頭髮") + "\x82\x33\xB9\x32" + gbk("後") + "\x81");
}

// A stream cut anywhere and converted piece by piece, the unused end of
// each piece carried into the next, gives the whole text's conversion.
TEST(PhraseConverterPieces, AnyCutGivesTheWholeConversion) {
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text += "乾隆皇帝的头发，后来的皇后。abc\n";
    }
    const std::string whole = toTraditional().convertUtf8(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::string out;
        const std::size_t used = toTraditional().convertUtf8Piece(text.substr(0, cut), out, false);
        ASSERT_LE(used, cut);
        toTraditional().convertUtf8Piece(text.substr(used), out, true);
        ASSERT_EQ(out, whole) << "cut at " << cut;
    }
}

TEST(PhraseConverterPieces, KeepsBackOnlyWhatALongestPhraseCouldNeed) {
    const std::string text(1000, 'a');
    std::string out;
    const std::size_t used = toTraditional().convertUtf8Piece(text, out, false);
    EXPECT_GE(used, text.size() - 4 * toTraditional().longestKey());
    EXPECT_EQ(out, text.substr(0, used));
}

} // namespace
} // namespace pelora
