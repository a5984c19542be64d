// GBK text as the editor widget holds it: UTF-16 with one paragraph
// separator (U+2029) per line break.
//
// The conversion keeps every byte string: a byte that does not start a
// character of GB18030 (0x80, 0xFF, a lead byte without a fitting second
// byte, a four-byte sequence outside the code space or one that does not
// convert back to itself) becomes U+F700 plus the byte, a private-use
// character that converts back to that one byte. A real U+F780 to U+F7FF
// in the editor is therefore written as the single byte it stands for.
//
// Line breaks: CR LF, a lone CR and a lone LF each become one paragraph
// separator, and every paragraph or line separator becomes CR LF again, so
// a text whose CR and LF bytes come in CR LF pairs survives the round trip
// unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelora {

inline constexpr char16_t kGbkEscapeBase = 0xF700;

// Length in bytes (1, 2 or 4) of the character that starts at `pos`, by
// the byte ranges of GB18030: a lead byte 0x81-0xFE with a second byte
// 0x40-0x7E or 0x80-0xFE, or a four-byte sequence lead, 0x30-0x39, lead,
// 0x30-0x39 inside the code space. Everything else, invalid bytes
// included, is one byte long.
int gbkCharLength(std::string_view text, std::size_t pos);

// The GBK bytes as UTF-16, every line break one U+2029.
std::u16string gbkToUtf16(std::string_view gbk);

// UTF-16 back to GBK bytes, every U+2029, U+2028, CR, LF and frame mark
// (U+FDD0, U+FDD1) as CR LF. When `units` is given it receives one entry
// per output byte: the number of UTF-16 units of the character that starts
// at that byte (0 for the later bytes of a character).
std::string utf16ToGbk(std::u16string_view text, std::vector<std::uint8_t>* units = nullptr);

} // namespace pelora
