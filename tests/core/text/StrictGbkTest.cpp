// The table-driven UTF-8 to strict GBK conversion against glibc's GBK
// converter, which it is built from: every code point, every short byte
// sequence, and malformed input of each kind.
#include "core/text/Gbk.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace pelora {
namespace {

// glibc's converter called directly: the reference.
class IconvGbk {
public:
    IconvGbk() : cd_(iconv_open("GBK", "UTF-8")) {}
    ~IconvGbk() { iconv_close(cd_); }
    IconvGbk(const IconvGbk&) = delete;
    IconvGbk& operator=(const IconvGbk&) = delete;

    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> operator()(std::string_view utf8) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(utf8.size() * 2 + 8, '\0');
        char* src = const_cast<char*>(utf8.data());
        std::size_t srcLeft = utf8.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

std::string hex(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X ", static_cast<unsigned char>(c));
        out += two;
    }
    return out;
}

// UTF-8 bytes of a code point, surrogates included (which are then not
// UTF-8 at all).
std::string encoded(char32_t cp) {
    std::string out;
    appendUtf8(out, cp);
    return out;
}

bool isTagCharacter(char32_t cp) {
    return cp >= 0xE0000 && cp <= 0xE007F;
}

class StrictGbk : public testing::Test {
protected:
    void SetUp() override {
        if (!reference_.opened()) {
            GTEST_SKIP() << "glibc's GBK converter is not installed";
        }
    }
    IconvGbk reference_;
};

TEST_F(StrictGbk, everyCodePointOfThePlaneConvertsAsIconvDoes) {
    int converted = 0;
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        const std::string utf8 = encoded(cp);
        const auto expected = reference_(utf8);
        ASSERT_EQ(utf8ToStrictGbk(utf8), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
        converted += expected.has_value();
    }
    // ASCII, the euro sign and GBK's double-byte characters.
    EXPECT_GT(converted, 21000);
}

// glibc drops the tag characters and converts nothing else beyond U+FFFF;
// the table refuses all of it.
TEST_F(StrictGbk, nothingBeyondThePlaneConverts) {
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; ++cp) {
        const std::string utf8 = encoded(cp);
        ASSERT_EQ(utf8ToStrictGbk(utf8), std::nullopt) << "U+" << std::hex << static_cast<unsigned>(cp);
        const auto iconvResult = reference_(utf8);
        ASSERT_EQ(iconvResult, isTagCharacter(cp) ? std::optional<std::string>("") : std::nullopt)
            << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

// Every string of one or two bytes, and of three bytes after a lead of a
// three-byte form: malformed pieces, cut-off characters and characters
// followed by stray bytes, in all their combinations.
TEST_F(StrictGbk, everyShortByteStringAgreesWithIconv) {
    for (unsigned a = 0; a < 0x100; ++a) {
        const std::string one{static_cast<char>(a)};
        ASSERT_EQ(utf8ToStrictGbk(one), reference_(one)) << hex(one);
        for (unsigned b = 0; b < 0x100; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(utf8ToStrictGbk(two), reference_(two)) << hex(two);
        }
    }
    for (unsigned a = 0xE0; a <= 0xEF; ++a) {
        for (unsigned b = 0; b < 0x100; ++b) {
            for (unsigned c = 0; c < 0x100; ++c) {
                const std::string three{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                ASSERT_EQ(utf8ToStrictGbk(three), reference_(three)) << hex(three);
            }
        }
    }
}

struct Case {
    const char* name;
    std::string_view utf8;
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Malformed UTF-8 and characters without a GBK form, each refused on its
// own, after a run of ASCII long enough to be read eight bytes at a time,
// and between Chinese characters. (The tag characters, which glibc drops,
// are checked with the rest of what lies beyond the plane.)
class StrictGbkRefuses : public StrictGbk, public testing::WithParamInterface<Case> {};

TEST_P(StrictGbkRefuses, whereverTheFaultStands) {
    const std::string fault(GetParam().utf8);
    for (const std::string& text :
         {fault, "ten bytes " + fault, "作" + fault + "文", "a sentence of some length " + fault + "."}) {
        EXPECT_EQ(utf8ToStrictGbk(text), std::nullopt) << hex(text);
        EXPECT_EQ(reference_(text), std::nullopt) << hex(text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refused, StrictGbkRefuses,
    testing::Values(Case{"strayContinuationByte", "\x80"}, Case{"overlongTwoByteNul", "\xC0\x80"},
                    Case{"overlongTwoByteSlash", "\xC1\xBF"}, Case{"overlongThreeByte", "\xE0\x9F\xBF"},
                    Case{"overlongFourByte", "\xF0\x8F\xBF\xBF"}, Case{"highSurrogate", "\xED\xA0\x80"},
                    Case{"lowSurrogate", "\xED\xBF\xBF"}, Case{"beyondU10FFFF", "\xF4\x90\x80\x80"},
                    Case{"leadF5", "\xF5\x80\x80\x80"}, Case{"fiveByteForm", "\xF8\x88\x80\x80\x80"},
                    Case{"byteFF", "\xFF"}, Case{"cutOffThreeByte", "\xE4\xB8"},
                    Case{"cutOffTwoByte", "\xC3"}, Case{"continuationMissing", "\xE4\xB8\x41"},
                    Case{"gbkBytes", "\xD6\xD0\xCE\xC4"}, Case{"withoutGbkForm", "\xEA\xB0\x80"},
                    Case{"emoji", "\xF0\x9F\x98\x80"}, Case{"privateUseArea", "\xEE\x80\x80"}),
    caseName);

// Well-formed text: the same bytes as glibc gives.
class StrictGbkConverts : public StrictGbk, public testing::WithParamInterface<Case> {};

TEST_P(StrictGbkConverts, asIconvDoes) {
    const std::string_view text = GetParam().utf8;
    const auto expected = reference_(text);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(utf8ToStrictGbk(text), expected);
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, StrictGbkConverts,
    testing::Values(Case{"empty", ""}, Case{"shortAscii", "abc"},
                    Case{"asciiAcrossWords", "The quick brown fox jumps over the lazy dog\r\n\t"},
                    Case{"nul", std::string_view("a\0b", 3)}, Case{"chinese", "国宝大熊猫"},
                    Case{"mixed", "Pelora 写作助手, version 2.0: 作文。"}, Case{"euroSign", "5 €"},
                    Case{"twoByteForms", "°±×÷§¨"}, Case{"fullWidth", "ＡＢＣ，！"},
                    Case{"fullWidthYen", "\xEF\xBF\xA5"}),
    caseName);

TEST(StrictGbkAppend, keepsWhatWasThereAndLeavesItAloneOnFailure) {
    std::string out = "head:";
    EXPECT_TRUE(appendStrictGbk(out, "中文"));
    EXPECT_EQ(out, "head:\xD6\xD0\xCE\xC4");
    EXPECT_FALSE(appendStrictGbk(out, "and then \xF0\x9F\x98\x80"));
    EXPECT_EQ(out, "head:\xD6\xD0\xCE\xC4");
    EXPECT_FALSE(appendStrictGbk(out, "cut off \xE4"));
    EXPECT_EQ(out, "head:\xD6\xD0\xCE\xC4");
}

} // namespace
} // namespace pelora
