#include "core/document/PlainText.hpp"

#include <algorithm>
#include <cstdint>

#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

} // namespace

TextEncoding PlainText::encodingOf(std::string_view bytes) {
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

std::string PlainText::decode(std::string_view bytes) {
    return utf16ToUtf8(decodeUtf16(bytes));
}

std::u16string PlainText::decodeUtf16(std::string_view bytes) {
    const TextEncoding encoding = encodingOf(bytes);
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
    // character, so the way back to UTF-8 loses nothing.
    std::string out(encoding == TextEncoding::Utf8WithBom ? kUtf8Mark : std::string_view());
    for (const std::string& line : gbkLines) {
        out += gbkToUtf8Lossy(line);
        out += "\r\n";
    }
    return out;
}

} // namespace pelora
