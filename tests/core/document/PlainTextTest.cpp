/*
 * Checks how PlainText reads and writes plain-text file bytes, with one parameterised GoogleTest
 * suite per entry point: decode to UTF-8, decodeUtf16 for the editor, encodingOf, isText and
 * decodeAs with a picked ReadEncoding, plus direct tests of encode back to bytes. Each suite pairs
 * a case struct with a TestWithParam fixture. The lambda passed to INSTANTIATE_TEST_SUITE_P turns
 * each case's name field into the test's name, so names must be unique and valid identifiers.
 * Expected GBK bytes come from test::gbk, and UTF-16 files come from the local utf16Bytes helper.
 */
#include "core/document/PlainText.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

// UTF-16 units as bytes, little- or big-endian, after their mark.
std::string utf16Bytes(std::u16string_view units, bool bigEndian, bool withMark = true) {
    // The mark is written in the chosen byte order. With withMark false the output holds only the
    // units, which is how the decodeAs case builds a file without a mark.
    std::string out = withMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char16_t u : units) {
        // Each unit is split into a high and a low byte, which are then appended in file order:
        // 0x4E2D gives 4E 2D big-endian and 2D 4E little-endian. Characters beyond the first plane
        // need no special case because the u16string already holds them as two units.
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// One decode case: the raw file bytes and the exact UTF-8 string decode must return.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text; // UTF-8
};

class PlainTextDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PlainTextDecoding, givesTheTextAUserWouldExpect) {
    // The whole string is compared, so the cases also fix line endings. CRLF and a lone CR become
    // LF, and one trailing break is dropped: "abc\r\n" gives "abc", and "a\r\n\r\nb\r\n\r\n" gives
    // "a\n\nb\n".
    EXPECT_EQ(PlainText::decode(GetParam().bytes), GetParam().text);
}

// A NUL byte ends the text, so the bytes after it never appear. A byte that no encoding accepts
// becomes U+FFFD, which is written here as its three UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextDecoding,
    ::testing::Values(DecodeCase{"gbk", test::gbk("春天来了\r\n小草绿了"), "春天来了\n小草绿了"},
                      DecodeCase{"utf8WithoutMark", "春天来了\n小草", "春天来了\n小草"},
                      DecodeCase{"utf8WithMark",
                                 "\xEF\xBB\xBF"
                                 "abc\r\n",
                                 "abc"},
                      DecodeCase{"asciiIsTheSameEitherWay", "abc\r\ndef\r\n", "abc\ndef"},
                      // GBK bytes that happen to be invalid UTF-8 stay GBK.
                      DecodeCase{"gbkNotValidUtf8", test::gbk("中文") + "\n", "中文"},
                      DecodeCase{"strayByteInGbk", std::string("a\x81") + "\r\n", "a\xEF\xBF\xBD"},
                      DecodeCase{"loneCrAndLf", "a\rb\nc", "a\nb\nc"},
                      DecodeCase{"emptyLinesKept", "a\r\n\r\nb\r\n\r\n", "a\n\nb\n"},
                      DecodeCase{"nulEndsTheText", std::string("ab\0cd", 5), "ab"},
                      DecodeCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor's form: UTF-16 straight from the bytes, surrogate pairs for
// characters beyond the first plane from either encoding.
struct Utf16Case {
    const char* name;
    std::string bytes;
    // Expected text is compared unit by unit, so a character beyond the first plane must come out
    // as the same surrogate pair the literal holds.
    std::u16string text;
};

class PlainTextAsUtf16 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(PlainTextAsUtf16, givesTheEditorsText) {
    // decodeUtf16 follows decode's line-ending rules. In UTF-16 input an unpaired surrogate and a
    // trailing odd byte each become one U+FFFD, and a NUL unit ends the text.
    EXPECT_EQ(PlainText::decodeUtf16(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextAsUtf16,
    ::testing::Values(
        Utf16Case{"gbk", test::gbk("春天\r\nab"), u"春天\nab"},
        Utf16Case{"utf8BeyondTheFirstPlane", "\xF0\x9F\x98\x80 \xE4\xB8\xAD\n", u"\U0001F600 中"},
        // GB18030's four-byte form of U+20000 in a GBK file.
        Utf16Case{"gbkFourByteCode", test::gbk("天") + "\x95\x32\x82\x36", u"天\U00020000"},
        Utf16Case{"strayBytesInGbk", std::string("a\x81\r\n\xFF"), u"a\uFFFD\n\uFFFD"},
        Utf16Case{"utf8WithMark", "\xEF\xBB\xBF\xE4\xB8\xAD\r\n\r\n", u"中\n"},
        // Notepad's "Unicode" and its big-endian twin.
        Utf16Case{"utf16Le", utf16Bytes(u"中\r\n\U0001F600\rb\r\n", false), u"中\n\U0001F600\nb\n"},
        Utf16Case{"utf16Be", utf16Bytes(u"春天\r\nab", true), u"春天\nab"},
        Utf16Case{"utf16LoneSurrogateAndOddByte",
                  utf16Bytes(std::u16string{u'a', char16_t{0xD800}, u'b'}, false) + "c", u"a\uFFFDb\uFFFD"},
        Utf16Case{"utf16NulEndsTheText", utf16Bytes(std::u16string(u"ab\0cd", 5), false), u"ab"},
        Utf16Case{"empty", "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct EncodingCase {
    const char* name;
    std::string bytes;
    // The encoding encodingOf must report, which is the form the file is saved back in.
    TextEncoding encoding;
};

class PlainTextEncodingOf : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PlainTextEncodingOf, tellsTheEncodingToWriteBackIn) {
    // Pure ASCII and empty input report Gbk. So does valid UTF-8 followed by an invalid byte,
    // which keeps encodingOf in step with how decode reads the same bytes. The UTF-8 mark alone is
    // enough for Utf8WithBom.
    EXPECT_EQ(PlainText::encodingOf(GetParam().bytes), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextEncodingOf,
    ::testing::Values(EncodingCase{"gbk", test::gbk("春天\r\n"), TextEncoding::Gbk},
                      EncodingCase{"asciiIsGbk", "abc\r\n", TextEncoding::Gbk},
                      EncodingCase{"emptyIsGbk", "", TextEncoding::Gbk},
                      EncodingCase{"utf8", "春天\n", TextEncoding::Utf8},
                      EncodingCase{"utf8WithMark", "\xEF\xBB\xBF春天\r\n", TextEncoding::Utf8WithBom},
                      EncodingCase{"markAlone", "\xEF\xBB\xBF", TextEncoding::Utf8WithBom},
                      EncodingCase{"utf16Le", utf16Bytes(u"春天", false), TextEncoding::Utf16Le},
                      EncodingCase{"utf16Be", utf16Bytes(u"春天", true), TextEncoding::Utf16Be},
                      // A stray GBK byte after UTF-8 text: GBK, as decode reads it.
                      EncodingCase{"utf8ThenStrayByte", "春天\x81", TextEncoding::Gbk}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string bytes;
    // Whether isText should accept the bytes.
    bool text;
};

class PlainTextIsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainTextIsText, refusesBytesNoTextFileHolds) {
    // Tabs, form feeds, the end-of-file byte and escape are accepted. Any NUL, or another control
    // byte such as 0x01, rejects the bytes. A UTF-16 file is rejected too because of its NUL
    // bytes, so it has to be recognised by its mark before isText is asked.
    EXPECT_EQ(PlainText::isText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextIsText,
    ::testing::Values(TextCase{"gbkWithTabsAndBreaks", test::gbk("春天\t来了\r\n\f小草\n"), true},
                      TextCase{"utf8", "春天\r\n", true}, TextCase{"empty", "", true},
                      // A DOS end-of-file mark and an escape of a coloured listing.
                      TextCase{"subAndEscape", "abc\x1A\x1B[0m", true},
                      // The first bytes of a program (/bin/ls).
                      TextCase{"elfProgram",
                               std::string("\x7F"
                                           "ELF\x02\x01\x01\0\0\0",
                                           10),
                               false},
                      TextCase{"pngPicture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false},
                      TextCase{"nulAtTheEnd", std::string("abc\0", 4), false},
                      TextCase{"controlByteWithoutNul",
                               "abc\x01"
                               "def",
                               false},
                      // UTF-16 holds NUL bytes: it is read by its mark (isUtf16).
                      TextCase{"utf16",
                               std::string("\xFF\xFE"
                                           "a\0b\0",
                                           6),
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTextEncoding, utf8IsWrittenBackWithOrWithoutItsMark) {
    // Lines are held in GBK form. encode converts them to UTF-8 for the Utf8 targets and writes
    // them unchanged for Gbk.
    const LineList lines{test::gbk("春天"), "abc"};
    EXPECT_EQ(PlainText::encode(lines, TextEncoding::Utf8), "春天\r\nabc\r\n");
    EXPECT_EQ(PlainText::encode(lines, TextEncoding::Utf8WithBom), "\xEF\xBB\xBF春天\r\nabc\r\n");
    EXPECT_EQ(PlainText::encode(lines, TextEncoding::Gbk), test::gbk("春天\r\nabc\r\n"));
    EXPECT_EQ(PlainText::encode(LineList{}, TextEncoding::Utf8), "");
    // An empty list still gets the three-byte mark under Utf8WithBom, while plain Utf8 gives no
    // bytes at all.
    EXPECT_EQ(PlainText::encode(LineList{}, TextEncoding::Utf8WithBom), "\xEF\xBB\xBF");
    // What GBK lacks reaches the editor's lines as GB18030 and comes back.
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(PlainText::encode(LineList{test::gbk(emoji)}, TextEncoding::Utf8), emoji + "\r\n");
}

TEST(PlainTextEncoding, utf16IsWrittenBackInItsOrderWithItsMark) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The emoji goes through test::gbk, so the line holds its four-byte GB18030 form. encode must
    // turn that back into one surrogate pair in UTF-16.
    const LineList lines{test::gbk("春天" + emoji), "abc"};
    for (const bool bigEndian : {false, true}) {
        const TextEncoding encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        const std::string bytes = PlainText::encode(lines, encoding);
        EXPECT_EQ(bytes, utf16Bytes(u"春天\U0001F600\r\nabc\r\n", bigEndian));
        EXPECT_EQ(PlainText::encodingOf(bytes), encoding);
        EXPECT_EQ(PlainText::encode(LineList{}, encoding), utf16Bytes(u"", bigEndian));
    }
}

// The encoding picked in the Open dialog, over what finding it would read.
struct PickedCase {
    const char* name;
    std::string bytes;
    // The encoding picked in the dialog, which overrides detection.
    ReadEncoding how;
    std::u16string text;
    TextEncoding encoding;
    // Number of U+FFFD that decodeAs put in, one for each stray byte: "a\x81\r\n\xFF" gives two.
    int replaced;
};

class PlainTextPicked : public ::testing::TestWithParam<PickedCase> {};

TEST_P(PlainTextPicked, readsInThePickedEncoding) {
    // decodeAs returns the text, the encoding to save in and the replacement count. A Big5 pick
    // reports Gbk as the save encoding. A Utf8 pick stays Utf8 even though the two GBK bytes
    // become two U+FFFD. Utf16 without a mark is read as little-endian, but a big-endian mark
    // still decides the order.
    const DecodedText d = PlainText::decodeAs(GetParam().bytes, GetParam().how);
    EXPECT_EQ(d.text, GetParam().text);
    EXPECT_EQ(d.encoding, GetParam().encoding);
    EXPECT_EQ(d.replaced, GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextPicked,
    ::testing::Values(
        // 中文 in Big5 (A4A4 A4E5), which found reads as GBK characters.
        PickedCase{"big5", "\xA4\xA4\xA4\xE5\r\nab", ReadEncoding::Big5, u"中文\nab", TextEncoding::Gbk, 0},
        PickedCase{"big5StrayByte", "\xA4\xA4\xFF", ReadEncoding::Big5, u"中\uFFFD", TextEncoding::Gbk, 1},
        PickedCase{"automaticCountsStrayBytes", std::string("a\x81\r\n\xFF"), ReadEncoding::Automatic,
                   u"a\uFFFD\n\uFFFD", TextEncoding::Gbk, 2},
        PickedCase{"utf8WithAGbkLine", "春\r\n" + test::gbk("天"), ReadEncoding::Utf8, u"春\n\uFFFD\uFFFD",
                   TextEncoding::Utf8, 2},
        PickedCase{"utf16WithoutMarkIsLittleEndian", utf16Bytes(u"春a", false, false), ReadEncoding::Utf16,
                   u"春a", TextEncoding::Utf16Le, 0},
        PickedCase{"utf16BigEndianByItsMark", utf16Bytes(u"春", true), ReadEncoding::Utf16, u"春",
                   TextEncoding::Utf16Be, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainTextEncoding, everyLineEndsInCrLfAndNothingElseIsWritten) {
    // With no encoding given, encode writes CRLF after every line, including an empty last one. So
    // an empty list yields no bytes, and a list ending in "" ends in two CRLFs.
    EXPECT_EQ(PlainText::encode(LineList{}), "");
    EXPECT_EQ(PlainText::encode(LineList{"abc"}), "abc\r\n");
    EXPECT_EQ(PlainText::encode(LineList{test::gbk("春天"), ""}), test::gbk("春天") + "\r\n\r\n");
}

} // namespace
} // namespace pelora
