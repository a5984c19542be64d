#include "core/editor/GbkUtf16.hpp"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

using test::gbk;

struct RoundTrip {
    const char* name;
    std::string bytes;
    std::u16string utf16;
};

class ExactConversion : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ExactConversion, keepsEveryByte) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(gbkToUtf16(c.bytes), c.utf16);
    EXPECT_EQ(utf16ToGbk(gbkToUtf16(c.bytes)), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExactConversion,
    ::testing::Values(RoundTrip{"empty", "", u""}, RoundTrip{"ascii", "abc 1", u"abc 1"},
                      RoundTrip{"chinese", gbk("春天"), u"春天"},
                      RoundTrip{"crLfIsOneParagraphBreak", gbk("一\r\n二\r\n"), u"一\u2029二\u2029"},
                      RoundTrip{"fourByteBmp", "\x81\x30\x81\x30", u"\u0080"},
                      RoundTrip{"fourByteSupplementary", "\x95\x32\x82\x36", u"\U00020000"},
                      RoundTrip{"byte80", "a\x80z", u"a\uF780z"}, RoundTrip{"byteFF", "\xFF", u"\uF7FF"},
                      RoundTrip{"leadAtTheEnd", "a\xB4", u"a\uF7B4"},
                      RoundTrip{"leadBeforeASpace", "\xB4 b", u"\uF7B4 b"},
                      RoundTrip{"leadBeforeALineBreak", "\xB4\r\n", u"\uF7B4\u2029"},
                      RoundTrip{"fourByteOutsideTheCodeSpace", "\xFE\x39\xFE\x39", u"\uF7FE9\uF7FE9"},
                      // Decodes to U+F780, an escape character itself.
                      RoundTrip{"fourByteThatIsAnEscape", "\x83\x39\xD8\x37", u"\uF7839\uF7D87"},
                      // Decodes to a character whose own code is two bytes (FE 51).
                      RoundTrip{"fourByteThatConvertsBackOtherwise", "\x95\x32\x90\x31z",
                                u"\uF7952\uF7901z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GbkUtf16, loneCrAndLfBecomeCrLf) {
    EXPECT_EQ(gbkToUtf16("a\rb\nc\n\rd"), u"a\u2029b\u2029c\u2029\u2029d");
    EXPECT_EQ(utf16ToGbk(gbkToUtf16("a\rb\nc")), "a\r\nb\r\nc");
}

TEST(GbkUtf16, everyBreakOfTheDocumentIsCrLf) {
    EXPECT_EQ(utf16ToGbk(u"a\u2028b\u2029c\nd\re\uFDD0f\uFDD1"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
}

TEST(GbkUtf16, everyTwoByteCodeIsOneCharacterAndComesBack) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string u = gbkToUtf16(bytes);
            // One character: one unit, or a surrogate pair for the few codes
            // that stand for characters beyond the BMP.
            ASSERT_TRUE(u.size() == 1 || (u.size() == 2 && u[0] >= 0xD800 && u[0] <= 0xDBFF))
                << lead << " " << trail;
            ASSERT_EQ(utf16ToGbk(u), bytes) << lead << " " << trail;
        }
    }
}

TEST(GbkUtf16, randomBytesComeBack) {
    std::mt19937 rng(7);
    // Bytes weighted towards the ranges where characters and their parts
    // meet: digits, lead bytes, letters.
    const std::string alphabet = "09AZaz \x80\x81\x90\x95\xB4\xBA\xFE\xFF\x30\x39\x40\x7E";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i) {
            bytes += (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
            if (bytes.back() == '\r' || bytes.back() == '\n') {
                bytes.back() = 'x';
            }
        }
        ASSERT_EQ(utf16ToGbk(gbkToUtf16(bytes)), bytes) << round;
    }
}

TEST(GbkUtf16, escapeCharactersStandForTheirByte) {
    EXPECT_EQ(utf16ToGbk(u"\uF781\uF7FF"), "\x81\xFF");
}

TEST(GbkUtf16, unitsGiveTheDocumentLengthOfEachCharacter) {
    std::vector<std::uint8_t> units;
    const std::string bytes = utf16ToGbk(u"a春\u2029\U00020000\uF781", &units);
    EXPECT_EQ(bytes, std::string("a").append(gbk("春")).append("\r\n\x95\x32\x82\x36\x81"));
    EXPECT_EQ(units, (std::vector<std::uint8_t>{1, 1, 0, 1, 0, 2, 0, 0, 0, 1}));
}

// Every character of the plane converts as the codec converts it, alone
// and after a two-byte character (a run that leaves the table half way).
TEST(GbkUtf16, everyCharacterOfThePlaneEncodesAsTheCodecDoes) {
    const std::string spring = gbk("春");
    for (char32_t cp = 0x20; cp < 0x10000; ++cp) {
        const char16_t c = static_cast<char16_t>(cp);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0x2028 || cp == 0x2029 || cp == 0xFDD0 || cp == 0xFDD1 ||
            (cp >= 0xF780 && cp <= 0xF7FF)) {
            continue; // breaks, escapes and surrogates have their own rules
        }
        std::string utf8;
        appendUtf8(utf8, cp);
        // A character the codec refuses (a few private-use ones) is kept
        // as one "?".
        const std::string expected = utf8ToGbk(utf8).value_or("?");
        std::vector<std::uint8_t> units;
        const std::string bytes = utf16ToGbk(std::u16string{u'春', c}, &units);
        ASSERT_EQ(bytes, spring + expected) << std::hex << unsigned(cp);
        ASSERT_EQ(units.size(), bytes.size()) << std::hex << unsigned(cp);
        EXPECT_EQ(units[2], 1) << std::hex << unsigned(cp);
    }
}

TEST(GbkUtf16, loneSurrogateKeepsItsUnit) {
    std::vector<std::uint8_t> units;
    const std::string bytes = utf16ToGbk(std::u16string(1, char16_t(0xD800)) + u"a", &units);
    EXPECT_EQ(gbkToUtf16(bytes), u"\uFFFDa");
    EXPECT_EQ(units.size(), bytes.size());
    EXPECT_EQ(units.front(), 1);
}

struct LengthCase {
    const char* name;
    std::string text;
    int length;
};

class CharacterLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CharacterLength, followsTheByteRanges) {
    EXPECT_EQ(gbkCharLength(GetParam().text, 0), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CharacterLength,
                         ::testing::Values(LengthCase{"ascii", "ab", 1}, LengthCase{"twoByte", "\xB4\xBA", 2},
                                           LengthCase{"secondByteLetter", "\x81\x41", 2},
                                           LengthCase{"leadAlone", "\x81", 1},
                                           LengthCase{"leadSpace", "\x81 ", 1},
                                           LengthCase{"fourByte", "\x81\x30\x81\x30", 4},
                                           LengthCase{"fourByteCut", "\x81\x30\x81", 1},
                                           LengthCase{"fourByteBeyondTheBmpBlock", "\x85\x30\x81\x30", 1},
                                           LengthCase{"byteFF", "\xFF\x40", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelora
