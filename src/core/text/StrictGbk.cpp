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

#include "core/text/CodecPiece.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace pelora {
namespace {

// A character's GBK bytes in order; the second is 0 for a one-byte form
// (no GBK trail byte is 0) and both are 0 when GBK has no form.
struct GbkForm {
    unsigned char first = 0;
    unsigned char second = 0;
};

// The forms of the characters UTF-8 writes in two bytes (U+0080..U+07FF)
// and of those it writes in three (U+0800..U+FFFF), each table indexed by
// the value the bytes decode to. Three-byte values below U+0800 are
// overlong forms and the surrogates are no characters: both have no entry,
// so the conversion refuses them without a test of its own.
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
            (cp < 0x800 ? twoBytes_[cp] : threeBytes_[cp]) = formOf(cd, cp);
        }
        iconv_close(cd);
    }

    GbkForm twoBytes(char32_t value) const { return twoBytes_[value]; }
    GbkForm threeBytes(char32_t value) const { return threeBytes_[value]; }

private:
    static GbkForm formOf(iconv_t cd, char32_t cp) {
        std::string utf8;
        appendUtf8(utf8, cp);
        char gbk[4];
        const int length = convertPiece(cd, utf8, gbk, sizeof gbk);
        // Refused, nothing, or a longer form is not a GBK character; nor is
        // a second byte 0, which would read as a one-byte form.
        if (length <= 0 || length > 2 || (length == 2 && gbk[1] == 0)) {
            return {};
        }
        return {static_cast<unsigned char>(gbk[0]), static_cast<unsigned char>(length == 2 ? gbk[1] : 0)};
    }

    std::array<GbkForm, 0x800> twoBytes_{};
    std::array<GbkForm, 0x10000> threeBytes_{};
};

const StrictGbkTable& strictGbkTable() {
    static const StrictGbkTable table;
    return table;
}

// Converts [src, end) into dst, which has room for end - src bytes; the
// end of the output, or nullptr when the text is refused.
unsigned char* convertStrictGbk(const unsigned char* src, const unsigned char* end, unsigned char* dst) {
    const StrictGbkTable* table = nullptr;
    while (src != end) {
        const unsigned char lead = *src;
        if (lead < 0x80) {
            // ASCII stands for itself; eight bytes at a time while it can.
            std::uint64_t word;
            if (end - src >= static_cast<std::ptrdiff_t>(sizeof word)) {
                std::memcpy(&word, src, sizeof word);
                if ((word & 0x8080808080808080u) == 0) {
                    std::memcpy(dst, &word, sizeof word);
                    dst += sizeof word;
                    src += sizeof word;
                    continue;
                }
            }
            *dst++ = lead;
            ++src;
            continue;
        }
        // A character of three bytes (all of Chinese) or two; leads of four
        // bytes (beyond the plane), stray continuation bytes and the
        // overlong leads C0 and C1 have no GBK form or are malformed.
        if (table == nullptr) {
            table = &strictGbkTable();
        }
        GbkForm form;
        if ((lead & 0xF0) == 0xE0) {
            if (end - src < 3 || (((src[1] & 0xC0) ^ 0x80) | ((src[2] & 0xC0) ^ 0x80)) != 0) {
                return nullptr;
            }
            form = table->threeBytes(static_cast<char32_t>(lead & 0x0F) << 12 |
                                     static_cast<char32_t>(src[1] & 0x3F) << 6 | (src[2] & 0x3F));
            src += 3;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - src < 2 || (src[1] & 0xC0) != 0x80) {
                return nullptr;
            }
            form = table->twoBytes(static_cast<char32_t>(lead & 0x1F) << 6 | (src[1] & 0x3F));
            src += 2;
        } else {
            return nullptr;
        }
        // A branch rather than arithmetic on the form: the next character
        // need not wait for this one's table entry to know where it goes.
        if (form.second != 0) [[likely]] {
            dst[0] = form.first;
            dst[1] = form.second;
            dst += 2;
        } else if (form.first != 0) {
            *dst++ = form.first;
        } else {
            return nullptr;
        }
    }
    return dst;
}

} // namespace

bool appendStrictGbk(std::string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    // A GBK form is never longer than the UTF-8 it comes from: one byte for
    // one, at most two for two, three or four.
    out.resize(start + utf8.size());
    auto* begin = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* end = convertStrictGbk(src, src + utf8.size(), begin + start);
    out.resize(end == nullptr ? start : static_cast<std::size_t>(end - begin));
    return end != nullptr;
}

std::optional<std::string> utf8ToStrictGbk(std::string_view utf8) {
    std::string out;
    if (!appendStrictGbk(out, utf8)) {
        return std::nullopt;
    }
    return out;
}

} // namespace pelora
