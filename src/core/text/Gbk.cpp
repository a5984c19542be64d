/*
 * Converts text between GBK (read through the GB18030 codec), Big5, UTF-8 and UTF-16, and checks,
 * counts and compares such bytes. Each codec direction is one iconv descriptor opened on first use
 * and shared behind a mutex. Lossy GBK decoding first tries the prebuilt two-byte table. Only when
 * the table is not made yet, or it meets a byte it cannot read, does the whole text go to the
 * codec, with U+FFFD for bad bytes. UTF-8 decoding and validation are done by hand and reject
 * overlong forms, surrogates and values past U+10FFFF.
 */
#include "core/text/Gbk.hpp"

#include "core/text/Gb18030Tables.hpp"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace pelora {
namespace {

// iconv descriptors are cheap to reuse but not thread-safe; one per
// direction, guarded by a mutex, keeps conversion free of per-call setup.
class Converter {
public:
    // A failed iconv_open leaves cd_ as (iconv_t)-1; the destructor and run both test for it, so
    // every later run returns nullopt instead of converting.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    // Copying would let two objects close the same descriptor.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; on an invalid or unconvertible sequence either writes
    // `replacement` and skips one byte (when given) or fails.
    std::optional<std::string> run(std::string_view in, const char* replacement) {
        // The lock covers the resets as well as the conversion, because iconv keeps shift state
        // inside the descriptor between calls.
        std::lock_guard lock(mutex_);
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            return std::nullopt;
        }
        // Clears any state a previous call left when it stopped in the middle of a sequence.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        // First guess at the output size, grown on E2BIG; 10 input bytes start with 36 bytes of
        // room.
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            // iconv advances src and dst and lowers both counts, so `used` is recomputed from
            // dstLeft and keeps whatever a partial pass wrote.
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            // Any result other than -1 means the codec took all remaining input.
            if (r != static_cast<size_t>(-1)) {
                break;
            }
            // Output full: double the buffer and carry on from where src already points.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (truncated sequence at the end).
            if (replacement == nullptr) {
                return std::nullopt;
            }
            // Keeps what was written, appends the replacement, then makes room for the rest; with
            // 3 bytes left that is the new size plus 22.
            out.resize(used);
            out += replacement;
            used = out.size();
            out.resize(used + srcLeft * 2 + 16);
            // Skips exactly one byte, so a cut-off two-byte code yields one replacement and its
            // second byte is tried again on its own.
            ++src;
            --srcLeft;
            // Resets the shift state after the error, before the next pass.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // Drops the unused slack.
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

// Function-local statics are built once, safely across threads, and each lives until the program
// exits.
Converter& gbToUtf8() {
    static Converter c("UTF-8", "GB18030");
    return c;
}
Converter& utf8ToGb() {
    static Converter c("GB18030", "UTF-8");
    return c;
}
Converter& big5ToUtf8Converter() {
    static Converter c("UTF-8", "BIG5");
    return c;
}

// Calls `put` with each character of a text of ASCII and two-byte codes,
// read from the table; false at the first byte of anything else (a
// four-byte code, a stray byte), which the codec then reads.
template <class Put> bool readTwoByteText(const Gb18030Decoding& table, std::string_view gbk, Put put) {
    // ASCII bytes stand for themselves; any other byte must open a two-byte code that the table
    // reads, or the whole text falls back to the codec.
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            put(static_cast<char16_t>(c));
            continue;
        }
        // At the last byte d is 0, which fails the trail test, so a lone lead at the end hands the
        // text to the codec.
        const unsigned d = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0u;
        const char16_t ch =
            c != 0x80 && c != 0xFF && d >= 0x40 && d <= 0xFE && d != 0x7F ? table.characterOf(c, d) : 0;
        // The table holds 0 where the codec reads no character or more than one, so such text is
        // never guessed at here.
        if (ch == 0) {
            return false;
        }
        put(ch);
        // Steps over the trail byte just read.
        ++i;
    }
    return true;
}

// The table's reading appended to `out`; false, with `out` as it was, when
// the text needs the codec or the table is not made yet.
bool appendGbkAsUtf8ByTable(std::string_view gbk, std::string& out) {
    // Returns nullptr until enough text has been converted for the table to be worth building.
    const Gb18030Decoding* table = gb18030DecodingFor(gbk.size());
    if (table == nullptr) {
        return false;
    }
    const std::size_t before = out.size();
    // At most three bytes of UTF-8 for each two bytes read.
    out.resize(before + gbk.size() + gbk.size() / 2 + 1);
    char* o = out.data() + before;
    const bool read = readTwoByteText(*table, gbk, [&o](char16_t ch) {
        // Table characters are in the plane and are never surrogates, so three bytes always
        // suffice and no four-byte form is needed.
        if (ch < 0x80) {
            *o++ = static_cast<char>(ch);
        } else if (ch < 0x800) {
            *o++ = static_cast<char>(0xC0 | (ch >> 6));
            *o++ = static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            *o++ = static_cast<char>(0xE0 | (ch >> 12));
            *o++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (ch & 0x3F));
        }
    });
    // On failure the partial output is cut off, so the codec fallback starts from the old
    // contents.
    out.resize(read ? static_cast<std::size_t>(o - out.data()) : before);
    return read;
}

bool appendGbkAsUtf16ByTable(std::string_view gbk, std::u16string& out) {
    const Gb18030Decoding* table = gb18030DecodingFor(gbk.size());
    if (table == nullptr) {
        return false;
    }
    const std::size_t before = out.size();
    // Each char16_t comes from at least one byte, so gbk.size() units are always enough room.
    out.resize(before + gbk.size());
    char16_t* o = out.data() + before;
    const bool read = readTwoByteText(*table, gbk, [&o](char16_t ch) { *o++ = ch; });
    out.resize(read ? static_cast<std::size_t>(o - out.data()) : before);
    return read;
}

} // namespace

// Strict form: any byte the codec cannot read makes the result nullopt.
std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    return gbToUtf8().run(gbk, nullptr);
}

std::string gbkToUtf8Lossy(std::string_view gbk) {
    std::string out;
    if (appendGbkAsUtf8ByTable(gbk, out)) {
        return out;
    }
    // Fallback with U+FFFD written in UTF-8; value_or covers a converter that could not be opened.
    return gbToUtf8().run(gbk, "\xEF\xBF\xBD").value_or(std::string());
}

void appendGbkAsUtf16Lossy(std::u16string& out, std::string_view gbk) {
    if (!appendGbkAsUtf16ByTable(gbk, out)) {
        // The table path leaves `out` unchanged on failure, so this fallback appends nothing
        // twice.
        appendUtf8AsUtf16(out, gbToUtf8().run(gbk, "\xEF\xBF\xBD").value_or(std::string()));
    }
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    return utf8ToGb().run(utf8, nullptr);
}

std::optional<std::string> big5ToUtf8(std::string_view big5) {
    return big5ToUtf8Converter().run(big5, nullptr);
}

// Encodes by range without checking the value; U+4E2D becomes E4 B8 AD.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf8AsUtf16(std::u16string& out, std::string_view utf8) {
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t least = 0;
        // C0, C1 and F5..FF start nothing here, and neither does a stray continuation byte; len
        // stays 0.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
            least = 0x10000;
        }
        // A lead whose sequence would run past the end is malformed.
        bool formed = len > 0 && i + len <= n;
        // Stops at the first byte that is not a continuation byte; cp is then discarded.
        for (std::size_t k = 1; formed && k < len; ++k) {
            const auto t = static_cast<unsigned char>(utf8[i + k]);
            formed = (t & 0xC0u) == 0x80u;
            cp = (cp << 6) | (t & 0x3Fu);
        }
        // `least` rejects overlong forms; E0 80 80 decodes to 0, below 0x800, so it becomes
        // U+FFFD.
        formed = formed && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!formed) {
            out += u'\uFFFD';
            // Only one byte is consumed, so a truncated E4 B8 at the end gives two U+FFFD, one for
            // each byte.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A single unit needs at most three bytes; a pair needs four for two units.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A high surrogate is joined with a following low surrogate into one code point.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

namespace {

// The well-formed UTF-8 character at `i`: its length and code point, or a
// length of 0.
std::size_t decodeUtf8(std::string_view bytes, std::size_t i, char32_t& codePoint) {
    // Callers guarantee i < bytes.size(); firstInvalidUtf8 and utf8CharacterAt both check before
    // calling.
    const std::size_t n = bytes.size();
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
        codePoint = c;
        return 1;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > n) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto t = static_cast<unsigned char>(bytes[i + k]);
        if ((t & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    codePoint = cp;
    return len;
}

} // namespace

std::size_t firstInvalidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(bytes, i, cp);
        if (len == 0) {
            // The offset of the lead byte of the bad sequence, not of the byte that broke it.
            return i;
        }
        i += len;
    }
    return std::string_view::npos;
}

bool isValidUtf8(std::string_view bytes) {
    return firstInvalidUtf8(bytes) == std::string_view::npos;
}

std::size_t utf8CharacterAt(std::string_view bytes, std::size_t offset, char32_t& codePoint) {
    // An offset at or past the end gives 0, as a malformed character does.
    return offset < bytes.size() ? decodeUtf8(bytes, offset, codePoint) : 0;
}

// Checks the shape of lead and trail only; whether the pair is an assigned character is not looked
// up.
std::size_t firstNonGbk(std::string_view gb) {
    std::size_t i = 0;
    while (i < gb.size()) {
        const auto c = static_cast<unsigned char>(gb[i]);
        // 80 is the euro sign, one byte in GBK.
        if (c <= 0x80) {
            ++i;
            continue;
        }
        // A stray FF, or a lead byte with nothing after it.
        if (c == 0xFF || i + 1 >= gb.size()) {
            return i;
        }
        const auto trail = static_cast<unsigned char>(gb[i + 1]);
        // Digit trails 0x30..0x39, which begin four-byte codes, fall below 0x40 and stop the scan
        // here.
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
            return i;
        }
        i += 2;
    }
    return std::string_view::npos;
}

// Big5: ASCII, and two-byte codes read by the codec; a byte that starts no
// code becomes U+FFFD.
void appendBig5AsUtf16Lossy(std::u16string& out, std::string_view big5) {
    // The whole text is converted in one pass first; the byte-by-byte reading runs only when that
    // pass fails.
    if (const auto whole = big5ToUtf8(big5)) {
        appendUtf8AsUtf16(out, *whole);
        return;
    }
    for (std::size_t i = 0; i < big5.size(); ++i) {
        const auto c = static_cast<unsigned char>(big5[i]);
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            continue;
        }
        // Each pair is converted on its own; a lead in the last position yields nullopt and so
        // U+FFFD.
        const auto pair = i + 1 < big5.size() ? big5ToUtf8(big5.substr(i, 2)) : std::nullopt;
        if (pair && !pair->empty()) {
            appendUtf8AsUtf16(out, *pair);
            ++i;
        } else {
            // The next byte is read afresh, so an ASCII byte after a bad lead still comes through.
            out += u'\uFFFD';
        }
    }
}

bool isInvisibleCharacter(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
           (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xE0000 && cp <= 0xE007F);
}

int gbkCharacterCount(std::string_view gbk) {
    int count = 0;
    std::size_t i = 0;
    while (i < gbk.size()) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        std::size_t width = 1;
        // A lead before a digit counts as four bytes without checking that four remain; "\x81\x30"
        // counts as one character.
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) {
            const auto next = static_cast<unsigned char>(gbk[i + 1]);
            width = next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
        i += width;
        ++count;
    }
    return count;
}

std::string asciiLower(std::string_view bytes) {
    std::string out(bytes);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return out;
}

bool gbkEqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal length is required because two-byte characters are compared bytewise and ASCII letters
    // fold one byte to one byte.
    if (a.size() != b.size()) {
        return false;
    }
    size_t i = 0;
    while (i < a.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // A byte of 0x81 or more with a byte after it opens a pair; the trail is compared exactly,
        // so a trail that happens to lie in A..Z is not folded.
        if (ca >= 0x81 && i + 1 < a.size()) {
            // A double-byte character: both bytes compared as they are.
            if (ca != cb || a[i + 1] != b[i + 1]) {
                return false;
            }
            i += 2;
            continue;
        }
        auto fold = [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        };
        if (fold(ca) != fold(cb)) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace pelora
