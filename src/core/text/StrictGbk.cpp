// UTF-8 to strict GBK through a table of the Basic Multilingual Plane.
//
// The table is filled once, on the first text that is not plain ASCII, by
// asking glibc's GBK converter for every code point U+0080..U+FFFF one at a
// time, so that a character converts exactly as that converter would convert
// it. Its quirks are therefore kept: U+20AC (the euro sign) is the single
// byte 0x80, and the private use area U+E000..U+F8FF, which GBK's
// user-defined rows stand for in other charts, has no form at all.
//
// One difference is deliberate: glibc drops the Unicode tag characters
// U+E0000..U+E007F without a word. They have no GBK form, and a strict
// conversion that loses characters silently is no longer strict, so they are
// refused like every other character outside the plane.
#include "core/text/Gbk.hpp"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace pelora {
namespace {

// For each code point: 0 when GBK has no form for it, a value below 0x100
// for a one-byte form, otherwise lead byte * 256 + trail byte. ASCII is
// never looked up.
class StrictGbkTable {
public:
    StrictGbkTable() {
        iconv_t cd = iconv_open("GBK", "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            return; // every character beyond ASCII is then refused
        }
        for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                continue;
            }
            std::string utf8;
            appendUtf8(utf8, cp);
            char gbk[4];
            char* src = utf8.data();
            std::size_t srcLeft = utf8.size();
            char* dst = gbk;
            std::size_t dstLeft = sizeof gbk;
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            const auto first = static_cast<unsigned char>(gbk[0]);
            const auto second = static_cast<unsigned char>(gbk[1]);
            switch (sizeof gbk - dstLeft) {
            case 1:
                forms_[cp] = first;
                break;
            case 2:
                forms_[cp] = static_cast<std::uint16_t>(first << 8 | second);
                break;
            default:
                break; // nothing or a longer form: not a GBK character
            }
        }
        iconv_close(cd);
    }

    std::uint16_t operator[](char32_t cp) const { return forms_[cp]; }

private:
    std::array<std::uint16_t, 0x10000> forms_{};
};

const StrictGbkTable& strictGbkTable() {
    static const StrictGbkTable table;
    return table;
}

// The length of the run of ASCII bytes at the start of `bytes`, eight at a
// time while it can.
std::size_t asciiPrefix(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & 0x8080808080808080u) != 0) {
            break;
        }
    }
    while (i < size && bytes[i] < 0x80) {
        ++i;
    }
    return i;
}

} // namespace

bool appendStrictGbk(std::string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    // A GBK form is never longer than the UTF-8 it comes from: one byte for
    // one, at most two for two, three or four.
    out.resize(start + utf8.size());
    auto* dst = reinterpret_cast<unsigned char*>(out.data() + start);
    const auto* src = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    const StrictGbkTable* table = nullptr;
    auto refuse = [&out, start] {
        out.resize(start);
        return false;
    };
    std::size_t i = 0;
    while (i < n) {
        const std::size_t ascii = asciiPrefix(src + i, n - i);
        std::memcpy(dst, src + i, ascii);
        dst += ascii;
        i += ascii;
        if (i == n) {
            break;
        }
        // A character of two or three bytes; leads of four bytes (beyond
        // the plane), stray continuation bytes and the overlong leads C0 and
        // C1 have no GBK form or are malformed.
        const unsigned char lead = src[i];
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            if (i + 1 >= n || (src[i + 1] & 0xC0) != 0x80) {
                return refuse();
            }
            cp = static_cast<char32_t>(lead & 0x1F) << 6 | (src[i + 1] & 0x3F);
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (i + 2 >= n || (src[i + 1] & 0xC0) != 0x80 || (src[i + 2] & 0xC0) != 0x80) {
                return refuse();
            }
            cp = static_cast<char32_t>(lead & 0x0F) << 12 | static_cast<char32_t>(src[i + 1] & 0x3F) << 6 |
                 (src[i + 2] & 0x3F);
            // Overlong forms and surrogates.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
                return refuse();
            }
            i += 3;
        } else {
            return refuse();
        }
        if (table == nullptr) {
            table = &strictGbkTable();
        }
        const std::uint16_t form = (*table)[cp];
        if (form == 0) {
            return refuse();
        }
        if (form > 0xFF) {
            *dst++ = static_cast<unsigned char>(form >> 8);
        }
        *dst++ = static_cast<unsigned char>(form & 0xFF);
    }
    out.resize(static_cast<std::size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
    return true;
}

std::optional<std::string> utf8ToStrictGbk(std::string_view utf8) {
    std::string out;
    if (!appendStrictGbk(out, utf8)) {
        return std::nullopt;
    }
    return out;
}

} // namespace pelora
