#include "core/editor/GbkUtf16.hpp"

#include <cstdint>
#include <optional>

#include "core/text/Gb18030Tables.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

unsigned byteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

bool isLead(unsigned b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isDigit(unsigned b) {
    return b >= 0x30 && b <= 0x39;
}

// Four-byte sequences are numbered from 0x81 0x30 0x81 0x30 on; the
// Basic Multilingual Plane uses the first 39,420 of them, the planes 1 to
// 16 the 0x100000 from 0x90 0x30 0x81 0x30 on.
constexpr long kBmpFourByteCount = 39420;
constexpr long kSupplementaryFirst = 189000;
constexpr long kSupplementaryCount = 0x100000;

bool isParagraphBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

bool isEscape(char32_t c) {
    return c >= kGbkEscapeBase + 0x80 && c <= kGbkEscapeBase + 0xFF;
}

// True when the UTF-8 text holds one of the escape characters U+F780 to
// U+F7FF (EF 9E 80 to EF 9F BF).
bool holdsEscape(std::string_view utf8) {
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        if (byteAt(utf8, i) == 0xEF && (byteAt(utf8, i + 1) == 0x9E || byteAt(utf8, i + 1) == 0x9F)) {
            return true;
        }
    }
    return false;
}

// The UTF-8 form of GBK bytes when it converts back to exactly these bytes
// and holds no escape character.
std::optional<std::string> exactUtf8(std::string_view gbk) {
    auto utf8 = gbkToUtf8(gbk);
    if (!utf8 || holdsEscape(*utf8)) {
        return std::nullopt;
    }
    const auto back = utf8ToGbk(*utf8);
    if (!back || *back != gbk) {
        return std::nullopt;
    }
    return utf8;
}

// Characters one by one, for a run that did not convert as a whole: a
// character that does not convert exactly gives up its first byte as an
// escape, and the bytes after it are read again.
void appendCharacterwise(std::string_view run, std::u16string& out) {
    std::size_t i = 0;
    while (i < run.size()) {
        const unsigned c = byteAt(run, i);
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            ++i;
            continue;
        }
        const int len = gbkCharLength(run, i);
        if (len > 1) {
            if (const auto utf8 = exactUtf8(run.substr(i, len))) {
                appendUtf8AsUtf16(out, *utf8);
                i += len;
                continue;
            }
        }
        out += static_cast<char16_t>(kGbkEscapeBase + c);
        ++i;
    }
}

void appendRun(std::string_view run, std::u16string& out) {
    if (run.empty()) {
        return;
    }
    if (const auto utf8 = exactUtf8(run)) {
        appendUtf8AsUtf16(out, *utf8);
    } else {
        appendCharacterwise(run, out);
    }
}

// Encodes a run of ordinary characters (no line breaks, no escapes): ASCII
// and two-byte characters straight from the table; any other character (a
// four-byte form, a surrogate pair) through the codec on its own, and one
// the codec refuses (a few private-use ones) as "?" for each of its units.
// The first byte of each character notes how many units it stands for.
void encodeRun(std::u16string_view run, std::string& out, std::vector<std::uint8_t>* units) {
    const Gb18030Encoding* forms = gb18030EncodingFor(run.size());
    std::vector<std::uint8_t> none;
    std::vector<std::uint8_t>& unitsOut = units != nullptr ? *units : none;
    // Room for two bytes a character, written through pointers; a
    // character of another kind is appended on its own and the room is
    // made again after it.
    char* o = nullptr;
    std::uint8_t* u = nullptr;
    auto makeRoom = [&](std::size_t characters) {
        const std::size_t at = out.size();
        out.resize(at + 2 * characters);
        o = out.data() + at;
        if (units != nullptr) {
            const std::size_t unitAt = unitsOut.size();
            unitsOut.resize(unitAt + 2 * characters);
            u = unitsOut.data() + unitAt;
        }
    };
    auto closeRoom = [&] {
        out.resize(static_cast<std::size_t>(o - out.data()));
        if (units != nullptr) {
            unitsOut.resize(static_cast<std::size_t>(u - unitsOut.data()));
        }
    };
    makeRoom(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        const char16_t c = run[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            if (u != nullptr) {
                *u++ = 1;
            }
            continue;
        }
        if (const std::uint16_t form = forms != nullptr ? forms->codeOf(c) : 0; form != 0) {
            *o++ = static_cast<char>(form >> 8);
            *o++ = static_cast<char>(form & 0xFF);
            if (u != nullptr) {
                *u++ = 1;
                *u++ = 0;
            }
            continue;
        }
        closeRoom();
        const bool pair =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < run.size() && run[i + 1] >= 0xDC00 && run[i + 1] <= 0xDFFF;
        const std::u16string_view piece = run.substr(i, pair ? 2 : 1);
        if (const auto gbk = utf8ToGbk(utf16ToUtf8(piece)); gbk && !gbk->empty()) {
            out += *gbk;
            if (units != nullptr) {
                unitsOut.push_back(static_cast<std::uint8_t>(piece.size()));
                unitsOut.insert(unitsOut.end(), gbk->size() - 1, 0);
            }
        } else {
            out.append(piece.size(), '?');
            if (units != nullptr) {
                unitsOut.insert(unitsOut.end(), piece.size(), 1);
            }
        }
        i += piece.size() - 1;
        makeRoom(run.size() - i - 1);
    }
    closeRoom();
}

} // namespace

int gbkCharLength(std::string_view text, std::size_t pos) {
    const unsigned c = byteAt(text, pos);
    if (!isLead(c) || pos + 1 >= text.size()) {
        return 1;
    }
    const unsigned d = byteAt(text, pos + 1);
    if ((d >= 0x40 && d <= 0x7E) || (d >= 0x80 && d <= 0xFE)) {
        return 2;
    }
    if (isDigit(d) && pos + 3 < text.size() && isLead(byteAt(text, pos + 2)) &&
        isDigit(byteAt(text, pos + 3))) {
        const long index =
            ((static_cast<long>(c - 0x81) * 10 + (d - 0x30)) * 126 + (byteAt(text, pos + 2) - 0x81)) * 10 +
            (byteAt(text, pos + 3) - 0x30);
        if (index < kBmpFourByteCount ||
            (index >= kSupplementaryFirst && index < kSupplementaryFirst + kSupplementaryCount)) {
            return 4;
        }
    }
    return 1;
}

std::u16string gbkToUtf16(std::string_view gbk) {
    std::u16string out;
    out.reserve(gbk.size());
    std::size_t runStart = 0;
    std::size_t i = 0;
    auto flush = [&] { appendRun(gbk.substr(runStart, i - runStart), out); };
    while (i < gbk.size()) {
        const unsigned c = byteAt(gbk, i);
        if (c == '\r' || c == '\n') {
            flush();
            i += (c == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') ? 2 : 1;
            out += u'\u2029';
            runStart = i;
        } else if (c < 0x80) {
            ++i;
        } else if (const int len = gbkCharLength(gbk, i); len > 1) {
            i += len;
        } else {
            flush();
            out += static_cast<char16_t>(kGbkEscapeBase + c);
            runStart = ++i;
        }
    }
    flush();
    return out;
}

std::string utf16ToGbk(std::u16string_view text, std::vector<std::uint8_t>* units) {
    std::string out;
    out.reserve(text.size() * 2);
    if (units != nullptr) {
        units->clear();
        units->reserve(text.size() * 2);
    }
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!isParagraphBreak(c) && !isEscape(c)) {
            continue;
        }
        encodeRun(text.substr(runStart, i - runStart), out, units);
        if (isParagraphBreak(c)) {
            out += "\r\n";
            if (units != nullptr) {
                units->push_back(1);
                units->push_back(0);
            }
        } else {
            out += static_cast<char>(c - kGbkEscapeBase);
            if (units != nullptr) {
                units->push_back(1);
            }
        }
        runStart = i + 1;
    }
    encodeRun(text.substr(runStart), out, units);
    return out;
}

} // namespace pelora
