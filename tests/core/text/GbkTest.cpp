#include "core/text/Gbk.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelora {
namespace {

TEST(Gbk, everyDoubleByteCharacterSurvivesUtf8) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const auto utf8 = gbkToUtf8(bytes);
            if (!utf8) {
                continue; // unassigned in GB18030 as well
            }
            ASSERT_EQ(utf8ToGbk(*utf8), bytes) << std::hex << lead << " " << trail;
        }
    }
}

// Reading GBK with stand-ins for faults takes its two-byte codes from a
// table once texts are long; every code reads as the codec reads it, and a
// text with a stray byte still gets its stand-in.
TEST(Gbk, lossyReadingOfEveryTwoByteCodeIsTheCodecs) {
    EXPECT_EQ(gbkToUtf8Lossy(std::string(5000, 'a')), std::string(5000, 'a'));
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string text = std::string("a") + char(lead) + char(trail) + "b";
            const std::optional<std::string> strict = gbkToUtf8(text);
            const std::string lossy = gbkToUtf8Lossy(text);
            if (strict) {
                ASSERT_EQ(lossy, *strict) << std::hex << lead << ' ' << trail;
            } else {
                ASSERT_NE(lossy.find("\xEF\xBF\xBD"), std::string::npos) << std::hex << lead << ' ' << trail;
            }
        }
    }
    EXPECT_EQ(gbkToUtf8Lossy("\xB4\xBA\x80\xB4\xBA"), "春\xEF\xBF\xBD春");
    EXPECT_EQ(gbkToUtf8Lossy("\xB4\xBA\xB4"), "春\xEF\xBF\xBD");
    // A four-byte code is read by the codec.
    EXPECT_EQ(gbkToUtf8Lossy("\x81\x30\x81\x30\xB4\xBA"), "\u0080春");
}

// The editor's UTF-16 reading agrees with the UTF-8 one code by code, from
// the table and through the codec.
TEST(Gbk, utf16ReadingOfEveryTwoByteCodeIsTheUtf8Ones) {
    auto asUtf16 = [](std::string_view gbk) {
        std::u16string out;
        appendGbkAsUtf16Lossy(out, gbk);
        return out;
    };
    EXPECT_EQ(asUtf16(std::string(5000, 'a')), std::u16string(5000, u'a'));
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x30; trail <= 0xFF; ++trail) {
            const std::string text = std::string("a") + char(lead) + char(trail) + "b";
            ASSERT_EQ(utf16ToUtf8(asUtf16(text)), gbkToUtf8Lossy(text)) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(asUtf16("\x95\x32\x82\x36\xB4\xBA"), u"\U00020000春");
    std::u16string appended = u"前";
    appendGbkAsUtf16Lossy(appended, "\xB4\xBA\x80");
    EXPECT_EQ(appended, u"前春\uFFFD");
}

TEST(Gbk, utf8AndUtf16EachWay) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a作文", u"a作文"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        // Each byte that starts no well-formed character stands for one
        // U+FFFD: GBK bytes, an overlong form, a surrogate, a cut-off end.
        {"\xD6\xD0", u"\uFFFD\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"x\xE4\xB8", u"x\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        appendUtf8AsUtf16(out, c.utf8);
        EXPECT_EQ(out, c.utf16) << c.utf8;
    }
    EXPECT_EQ(utf16ToUtf8(u"a作文\U0001F600"), "a作文\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD"
                                                                       "a");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Gbk, knownCharacters) {
    EXPECT_EQ(utf8ToGbk("中文"), std::string("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(gbkToUtf8("\xD6\xD0\xCE\xC4"), std::string("中文"));
    EXPECT_EQ(gbkToUtf8Lossy("a\xD6"), std::string("a\xEF\xBF\xBD"));
}

TEST(Gbk, strictGbkRefusesWhatNeedsFourBytes) {
    EXPECT_TRUE(utf8ToStrictGbk("作文").has_value());
    EXPECT_FALSE(utf8ToStrictGbk("\xF0\x9F\x98\x80").has_value()); // an emoji
    EXPECT_TRUE(utf8ToGbk("\xF0\x9F\x98\x80").has_value());        // GB18030 has it
}

TEST(Gbk, utf8Validity) {
    EXPECT_TRUE(isValidUtf8("plain ascii"));
    EXPECT_TRUE(isValidUtf8("作文"));
    EXPECT_FALSE(isValidUtf8("\xD6\xD0"));     // GBK bytes
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xE4\xB8"));     // truncated
}

TEST(Gbk, caseFoldingLeavesDoubleByteCharactersAlone) {
    EXPECT_TRUE(gbkEqualsIgnoreCase("ABC", "abc"));
    // Two different characters whose trail bytes differ only as 'A' and 'a'.
    EXPECT_FALSE(gbkEqualsIgnoreCase("\x81\x41", "\x81\x61"));
    EXPECT_FALSE(gbkEqualsIgnoreCase("ab", "abc"));
}

TEST(Gbk, characterCountTakesEachCharacterOnce) {
    EXPECT_EQ(gbkCharacterCount(""), 0);
    EXPECT_EQ(gbkCharacterCount("ab\r\n"), 4);
    EXPECT_EQ(gbkCharacterCount(*utf8ToGbk("国宝大熊猫")), 5);
    // Trail bytes that look like ASCII, a four-byte GB18030 character, a
    // lead byte alone at the end.
    const std::string kaoA = std::string("\x81\x41") + "a";
    EXPECT_EQ(gbkCharacterCount(kaoA), 2);
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(gbkCharacterCount(*utf8ToGbk("a" + emoji + "b")), 3);
    EXPECT_EQ(gbkCharacterCount("a\xB0"), 2);
}

TEST(Gbk, big5ReadsTraditionalCharacters) {
    EXPECT_EQ(big5ToUtf8("\xB7\x52\xB0\xEA"), std::optional<std::string>("愛國"));
    EXPECT_EQ(big5ToUtf8("\xFF"), std::nullopt);
}

} // namespace
} // namespace pelora
