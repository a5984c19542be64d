/*
 * Tests RtfReader::read on RTF as editors write it and on cut-off or out-of-range input. The tests
 * check the plain text, the character format of each run, and each paragraph's alignment and
 * bullet in the resulting RichDocument. Text cases compare doc.text(), where each paragraph ends
 * in a newline, while format cases inspect the runs directly. kGbkFonts is a shared header whose
 * fonts carry different charsets, so the same escaped bytes decode differently per font.
 */
#include "core/document/RtfReader.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

// The \'hh form of a text's GBK bytes.
std::string hexGbk(const std::string& utf8) {
    // Each GBK byte becomes \' plus two lowercase hex digits, high nibble first, the RTF escape
    // for one byte.
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : test::gbk(utf8)) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\'";
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// f0 has charset 134 and a name written as GBK bytes, f1 charset 0, f2 charset 136 and f3 charset
// 2. The outer group is left open, so each case appends its body and the closing brace.
const std::string kGbkFonts = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                              hexGbk("宋体") +
                              ";}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset136 MingLiU;}"
                              "{\\f3\\fnil\\fcharset2 Symbol;}}";

struct TextCase {
    const char* name;
    std::string rtf;
    std::string text; // paragraphs, each followed by "\n"
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, readsTheTextRealWritersPutThere) {
    // Every RtfText case goes through this one check. Cut-off input such as "{\rtf1 a\'4" must
    // still yield the text read so far, and an open last paragraph is kept when it has text.
    EXPECT_EQ(RtfReader::read(GetParam().rtf).text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfText,
    ::testing::Values(
        TextCase{"gbkPairs", kGbkFonts + "\\f0 " + hexGbk("中文") + "\\par}", "中文\n"},
        // GBK trail bytes from 0x40 to 0x7E are written as they are.
        TextCase{"gbkTrailByteAsLiteral", kGbkFonts + "\\f0 \\'81@\\par}", "丂\n"},
        TextCase{"big5Font", kGbkFonts + "\\f2 \\'a4\\'a4\\par}", "中\n"},
        TextCase{"ansiFontIn936Document", kGbkFonts + "\\f1 caf\\'e9\\par}", "café\n"},
        TextCase{"ansicpgWithoutFont", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\par}", "А\n"},
        TextCase{"unicodeSkipsOneFallback", kGbkFonts + "\\f1\\uc1\\u20013?\\u25991?\\par}", "中文\n"},
        TextCase{"unicodeSkipsTwoFallbackBytes", kGbkFonts + "\\f0\\uc2\\u20013\\'d6\\'d0 x\\par}", "中 x\n"},
        TextCase{"ucZeroSkipsNothing", "{\\rtf1\\uc0\\u65 B\\par}", "AB\n"},
        TextCase{"negativeUnicode", "{\\rtf1\\u-3913?\\par}", "\xEF\x82\xB7\n"},
        TextCase{"surrogatePair", "{\\rtf1\\uc1\\u-10179?\\u-8704?\\par}", "😀\n"},
        TextCase{"loneSurrogate", "{\\rtf1\\uc1\\u-10179?x\\par}",
                 "\xEF\xBF\xBD"
                 "x\n"},
        TextCase{"fallbackEndsAtGroup", "{\\rtf1\\uc3{\\u65 }B\\par}", "AB\n"},
        TextCase{"ignorableDestination", "{\\rtf1 a{\\*\\unknown b{c}}d\\par}", "ad\n"},
        TextCase{"unknownWordsSkipped", "{\\rtf1\\foo12\\bar a\\baz-3 b\\par}", "ab\n"},
        TextCase{"pictureWithBinaryBraces", "{\\rtf1 a{\\pict\\bin4 }}{{b}c\\par}", "ac\n"},
        TextCase{"objectSkipped", "{\\rtf1 a{\\object{\\*\\objdata 0102}{\\result{\\pict 01}}}b\\par}",
                 "ab\n"},
        TextCase{"fieldGivesItsResult",
                 "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt here}}.\\par}",
                 "see here.\n"},
        TextCase{"headerAndFooterSkipped", "{\\rtf1{\\header h}{\\footer f}{\\footnote n}body\\par}",
                 "body\n"},
        TextCase{"tableFlattened",
                 "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl A\\cell \\cell C\\cell\\row "
                 "\\pard after\\par}",
                 "A\t\tC\nafter\n"},
        TextCase{"specialCharacters", "{\\rtf1 \\{\\}\\\\\\tab\\emdash\\ldblquote\\~x\\par}",
                 "{}\\\t—“\xC2\xA0x\n"},
        TextCase{"lineBreakStartsAParagraph", "{\\rtf1 a\\line b\\par}", "a\nb\n"},
        TextCase{"crAndLfInSourceIgnored", "{\\rtf1 a\r\nb\\\r\nc\\par}", "ab\nc\n"},
        TextCase{"lastParagraphWithoutPar", "{\\rtf1 a\\par b}", "a\nb\n"},
        TextCase{"emptyLastParagraphDropped", "{\\rtf1 a\\par}", "a\n"},
        TextCase{"emptyParagraphsInsideKept", "{\\rtf1 a\\par\\par b\\par}", "a\n\nb\n"},
        TextCase{"numberedListKeepsItsNumber", "{\\rtf1{\\listtext 1.\\tab}\\ls1 first\\par}", "1. first\n"},
        TextCase{"fontNameFromGbkBytes", kGbkFonts + "\\f0 x\\par}", "x\n"},
        // Outside input.
        TextCase{"closingBraceTooMany", "{\\rtf1 a}} b\\par}", "a b\n"},
        TextCase{"truncatedInsideGroup", "{\\rtf1 a\\par{\\b bold", "a\nbold\n"},
        TextCase{"truncatedHex", "{\\rtf1 a\\'4", "a\n"},
        TextCase{"truncatedControlWord", "{\\rtf1 a\\", "a\n"},
        TextCase{"hugeBinary", "{\\rtf1 a\\par\\bin99999999999999999 xyz}", "a\n"},
        TextCase{"hugeNumbers", "{\\rtf1\\fs999999999999999999\\uc99999999999 a\\u999999999 b\\par}",
                 "a\xEF\xBF\xBD\n"},
        TextCase{"negativeBinary", "{\\rtf1\\bin-5 a\\par}", "a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, isRtfOnlyWhenTheFileBeginsWithTheHeader) {
    // Only "{\rtf" at the very start counts: a leading space or upper case fails, and no version
    // digit is needed.
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf1\\ansi}"));
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf"));
    EXPECT_FALSE(RtfReader::isRtf(" {\\rtf1}"));
    EXPECT_FALSE(RtfReader::isRtf("{\\RTF1}"));
    EXPECT_FALSE(RtfReader::isRtf(""));
}

TEST(RtfReader, readsCharacterFormats) {
    const std::string rtf = kGbkFonts +
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                            "\\pard\\plain\\f0\\fs32\\cf1\\b " +
                            hexGbk("标题") +
                            "\\b0\\cf0\\fs21\\i\\ul\\strike x\\ulnone\\strike0\\i0\\f1\\cf2 y\\par}";
    // The runs split wherever the format changes: 标题 in bold red 16pt f0, then x, then y in f1
    // green.
    const RichDocument doc = RtfReader::read(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "标题");
    EXPECT_EQ(runs[0].format.fontName, "宋体");
    // charset carries the font's \fcharset value, here 134 for f0.
    EXPECT_EQ(runs[0].format.charset, 134);
    // \fs counts half-points, so 32 gives 16.
    EXPECT_EQ(runs[0].format.points, 16);
    EXPECT_EQ(runs[0].format.color, (RichColor{255, 0, 0}));
    EXPECT_TRUE(runs[0].format.bold);
    // 10.5 points (五号) is kept as 10.
    EXPECT_EQ(runs[1].format.points, 10);
    EXPECT_FALSE(runs[1].format.bold);
    // \cf0 picks the empty colour table entry 0, so no colour is set.
    EXPECT_FALSE(runs[1].format.color.has_value());
    EXPECT_TRUE(runs[1].format.italic && runs[1].format.underline && runs[1].format.strikeout);
    EXPECT_EQ(runs[2].format.fontName, "Arial");
    EXPECT_EQ(runs[2].format.color, (RichColor{0, 128, 0}));
    EXPECT_FALSE(runs[2].format.underline || runs[2].format.italic || runs[2].format.strikeout);
}

TEST(RtfReader, groupsRestoreTheFormatAndPlainResetsIt) {
    // A group saves the format when it opens and restores it when it closes, so c is bold without
    // italic. \plain then clears bold for d.
    const RichDocument doc = RtfReader::read("{\\rtf1\\b a{\\i b}c\\plain d\\par}");
    const auto& runs = doc.paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].format.bold && runs[1].format.italic);
    EXPECT_TRUE(runs[2].format.bold && !runs[2].format.italic);
    EXPECT_FALSE(runs[3].format.bold);
    // text() ignores formats and ends the single paragraph with a newline.
    EXPECT_EQ(doc.text(), "abcd\n");
}

struct ParagraphCase {
    const char* name;
    std::string rtf;
    RichAlignment alignment;
    bool bullet;
};

class RtfParagraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(RtfParagraphs, readsAlignmentAndBullets) {
    const RichDocument doc = RtfReader::read(GetParam().rtf);
    ASSERT_FALSE(doc.paragraphs.empty());
    // The last paragraph is checked, so a case may set up earlier ones, as alignmentLastsUntilPard
    // and pnBulletContinues do.
    const RichParagraph& p = doc.paragraphs.back();
    EXPECT_EQ(p.alignment, GetParam().alignment);
    EXPECT_EQ(p.bullet, GetParam().bullet);
    EXPECT_EQ(p.text(), "t");
}

// \qj reads as left, and alignment carries past \par until \pard resets it. A \pn group starts
// bullets that carry on to the next paragraph. A \listtext or \pntext label with \ls marks a
// bullet, and p.text() is "t", so a bullet label is not kept as text. A paragraph style such as
// \s1 supplies its alignment.
INSTANTIATE_TEST_SUITE_P(
    Writers, RtfParagraphs,
    ::testing::Values(
        ParagraphCase{"centred", "{\\rtf1\\pard\\qc t\\par}", RichAlignment::Center, false},
        ParagraphCase{"right", "{\\rtf1\\pard\\qr t\\par}", RichAlignment::Right, false},
        ParagraphCase{"justifiedIsLeft", "{\\rtf1\\pard\\qj t\\par}", RichAlignment::Left, false},
        ParagraphCase{"alignmentLastsUntilPard", "{\\rtf1\\pard\\qc a\\par t\\par}", RichAlignment::Center,
                      false},
        ParagraphCase{"pardResets", "{\\rtf1\\pard\\qc a\\par\\pard t\\par}", RichAlignment::Left, false},
        // WordPad.
        ParagraphCase{"pnBullet",
                      kGbkFonts +
                          "\\pard{\\pntext\\f3\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'B7}}"
                          "\\fi-720\\li720 t\\par}",
                      RichAlignment::Left, true},
        ParagraphCase{
            "pnBulletContinues",
            kGbkFonts +
                "\\pard{\\*\\pn\\pnlvlblt\\pnf3{\\pntxtb\\'B7}}\\qc a\\par{\\pntext\\f3\\'B7\\tab}t\\par}",
            RichAlignment::Center, true},
        // LibreOffice and Word: a list with its label.
        ParagraphCase{"listTextBullet",
                      "{\\rtf1{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ilvl0\\ls1 t\\par}",
                      RichAlignment::Left, true},
        ParagraphCase{"symbolListText", kGbkFonts + "{\\listtext\\f3\\'b7\\tab}\\pard\\ls2\\qr t\\par}",
                      RichAlignment::Right, true},
        ParagraphCase{"styleGivesAlignment",
                      "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\fs32 Title;}{\\*\\cs10 "
                      "Font;}}\\pard\\s1 t\\par}",
                      RichAlignment::Center, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, paragraphStyleGivesItsCharacterFormat) {
    // \plain before \s1 clears the format, then the style's bold, Courier font and 32 half-points
    // apply to the run.
    const RichDocument doc = RtfReader::read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\stylesheet{\\s1\\qc\\b\\f1\\fs32 Title;}}"
        "\\pard\\plain\\s1 t\\par}");
    const RichRun& run = doc.paragraphs.at(0).runs.at(0);
    EXPECT_TRUE(run.format.bold);
    EXPECT_EQ(run.format.points, 16);
    EXPECT_EQ(run.format.fontName, "Courier");
}

TEST(RtfReader, deepNestingIsReadWithoutRecursion) {
    // 200000 nested groups are read with no recursion, so the depth cannot exhaust the call stack,
    // and the braces close back to the outer group before " y".
    const std::string deep =
        "{\\rtf1 " + std::string(200000, '{') + "x" + std::string(200000, '}') + " y\\par}";
    EXPECT_EQ(RtfReader::read(deep).text(), "x y\n");
}

TEST(RtfReader, neitherDepthNorLengthLosesEarlierParagraphs) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 1000; ++i) {
        rtf.append("p").append(std::to_string(i)).append("\\par ");
    }
    // The input ends inside 100000 unclosed groups at a \bin with no count or data. The "\par "
    // after p999 leaves an empty last paragraph, which is dropped, so exactly 1000 paragraphs
    // remain.
    rtf += std::string(100000, '{') + "\\bin";
    const RichDocument doc = RtfReader::read(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1000u);
    EXPECT_EQ(doc.paragraphs[999].text(), "p999");
}

} // namespace
} // namespace pelora
