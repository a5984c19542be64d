#include "core/document/PlainText.hpp"

#include <algorithm>
#include <cstdint>

#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool isSurrogate(char16_t u, char16_t first) {
    return (u & 0xFC00) == first;
}

// UTF-16 bytes after their mark as the editor's text: "\n" between lines,
// a unit 0 ending the text, a lone surrogate and a last odd byte U+FFFD.
std::u16string decodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unitAt(2 * i);
        if (u == 0) {
            return out;
        }
        if (u == u'\r') {
            out += u'\n';
            if (i + 1 < units && unitAt(2 * i + 2) == u'\n') {
                ++i;
            }
        } else if (isSurrogate(u, 0xD800) && i + 1 < units && isSurrogate(unitAt(2 * i + 2), 0xDC00)) {
            out += u;
            out += unitAt(2 * ++i);
        } else if (isSurrogate(u, 0xD800) || isSurrogate(u, 0xDC00)) {
            out += u'\uFFFD';
        } else {
            out += u;
        }
    }
    if (bytes.size() % 2 != 0) {
        out += u'\uFFFD';
    }
    return out;
}

} // namespace

TextEncoding PlainText::encodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) {
        return TextEncoding::Utf16Le;
    }
    if (bytes.starts_with(kUtf16BeMark)) {
        return TextEncoding::Utf16Be;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        return TextEncoding::Utf8WithBom;
    }
    // As a line list reads it: up to the first NUL byte.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    // Only what follows the first byte outside ASCII can fail as UTF-8.
    const auto firstNonAscii =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (firstNonAscii == text.end()) {
        return TextEncoding::Gbk;
    }
    return isValidUtf8(text.substr(static_cast<std::size_t>(firstNonAscii - text.begin())))
               ? TextEncoding::Utf8
               : TextEncoding::Gbk;
}

bool PlainText::isText(std::string_view bytes) {
    // The control bytes a text may hold: tab, line and page breaks, and the
    // end-of-file and escape marks old editors leave.
    constexpr std::uint32_t kTextControls =
        1u << '\t' | 1u << '\n' | 1u << '\v' | 1u << '\f' | 1u << '\r' | 1u << 0x1A | 1u << 0x1B;
    return std::all_of(bytes.begin(), bytes.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 || ((kTextControls >> c) & 1u) != 0;
    });
}

bool PlainText::isUtf16(std::string_view bytes) {
    const TextEncoding e = encodingOf(bytes);
    return e == TextEncoding::Utf16Le || e == TextEncoding::Utf16Be;
}

std::string PlainText::decode(std::string_view bytes) {
    return utf16ToUtf8(decodeUtf16(bytes));
}

DecodedText PlainText::decodeAs(std::string_view bytes, ReadEncoding how) {
    DecodedText out;
    switch (how) {
    case ReadEncoding::Automatic:
        out.encoding = encodingOf(bytes);
        out.text = decodeUtf16(bytes);
        break;
    case ReadEncoding::Utf16: {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        out.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        if (bigEndian || bytes.starts_with(kUtf16LeMark)) {
            bytes.remove_prefix(2);
        }
        out.text = decodeUtf16Bytes(bytes, bigEndian);
        break;
    }
    case ReadEncoding::Gbk:
    case ReadEncoding::Utf8:
    case ReadEncoding::Big5: {
        const bool withMark = bytes.starts_with(kUtf8Mark);
        if (how == ReadEncoding::Utf8 && withMark) {
            bytes.remove_prefix(kUtf8Mark.size());
        }
        out.encoding = how == ReadEncoding::Utf8 ? (withMark ? TextEncoding::Utf8WithBom : TextEncoding::Utf8)
                                                 : TextEncoding::Gbk;
        bool first = true;
        forEachLine(bytes, [&](std::string_view line) {
            if (!first) {
                out.text += u'\n';
            }
            first = false;
            if (how == ReadEncoding::Gbk) {
                appendGbkAsUtf16Lossy(out.text, line);
            } else if (how == ReadEncoding::Utf8) {
                appendUtf8AsUtf16(out.text, line);
            } else {
                appendBig5AsUtf16Lossy(out.text, line);
            }
        });
        break;
    }
    }
    out.replaced = static_cast<int>(std::count(out.text.begin(), out.text.end(), u'\uFFFD'));
    return out;
}

std::u16string PlainText::decodeUtf16(std::string_view bytes) {
    const TextEncoding encoding = encodingOf(bytes);
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
        return decodeUtf16Bytes(bytes.substr(2), encoding == TextEncoding::Utf16Be);
    }
    if (encoding == TextEncoding::Utf8WithBom) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    const bool utf8 = encoding != TextEncoding::Gbk;
    std::u16string out;
    // A byte gives at most one unit: ASCII one, two GBK bytes or two to four
    // UTF-8 bytes one or two.
    out.reserve(bytes.size());
    bool first = true;
    forEachLine(bytes, [&](std::string_view line) {
        if (!first) {
            out += u'\n';
        }
        first = false;
        if (utf8 && isValidUtf8(line)) {
            appendUtf8AsUtf16(out, line);
        } else {
            appendGbkAsUtf16Lossy(out, line);
        }
    });
    return out;
}

std::string PlainText::encode(const LineList& gbkLines) {
    return gbkLines.text();
}

std::string PlainText::encode(const LineList& gbkLines, TextEncoding encoding) {
    if (encoding == TextEncoding::Gbk) {
        return encode(gbkLines);
    }
    // The lines come from the editor in GB18030, which holds every
    // character, so the way back to UTF-8 or UTF-16 loses nothing.
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
        const bool bigEndian = encoding == TextEncoding::Utf16Be;
        std::u16string units;
        for (const std::string& line : gbkLines) {
            appendUtf8AsUtf16(units, gbkToUtf8Lossy(line));
            units += u"\r\n";
        }
        std::string out(bigEndian ? kUtf16BeMark : kUtf16LeMark);
        out.reserve(out.size() + 2 * units.size());
        for (const char16_t u : units) {
            const auto high = static_cast<char>(u >> 8);
            const auto low = static_cast<char>(u & 0xFF);
            out += bigEndian ? high : low;
            out += bigEndian ? low : high;
        }
        return out;
    }
    std::string out(encoding == TextEncoding::Utf8WithBom ? kUtf8Mark : std::string_view());
    for (const std::string& line : gbkLines) {
        out += gbkToUtf8Lossy(line);
        out += "\r\n";
    }
    return out;
}

} // namespace pelora
