// Conversion between the GBK byte strings of the core and UTF-8.
//
// All text in the core is GBK (code page 936): ASCII bytes stand for
// themselves, a Chinese character is two bytes. The conversion uses the
// GB18030 codec, a superset of GBK, so that every GBK byte string survives a
// round trip through UTF-8 unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelora {

// GBK (GB18030) bytes to UTF-8. Bytes that do not form a character are
// replaced by U+FFFD in the lossy forms; otherwise the result is empty.
std::optional<std::string> gbkToUtf8(std::string_view gbk);
std::string gbkToUtf8Lossy(std::string_view gbk);
// The lossy conversion as UTF-16, appended to `out`.
void appendGbkAsUtf16Lossy(std::u16string& out, std::string_view gbk);

// UTF-8 to GB18030 bytes. Every Unicode character has a GB18030 form, so
// this only fails on malformed UTF-8.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

// UTF-8 to strict GBK: fails on malformed UTF-8 (overlong forms,
// surrogates, cut-off sequences) and when a character has no GBK form
// (GB18030's four-byte sequences are not GBK, nor is anything beyond
// U+FFFF). The forms are glibc's GBK chart, one byte for ASCII and for the
// euro sign (0x80), two for the rest.
std::optional<std::string> utf8ToStrictGbk(std::string_view utf8);

// The same, appended to `out`, so that a caller converting line after line
// can keep one buffer. On failure `out` is left as it was.
bool appendStrictGbk(std::string& out, std::string_view utf8);

// Big5 bytes (glibc's BIG5 chart) to UTF-8; empty when a byte sequence is
// not a Big5 character. For reading the traditional characters the
// GB2312/Big5 converter gives.
std::optional<std::string> big5ToUtf8(std::string_view big5);
// Big5 appended to `out` as UTF-16: ASCII, and two-byte codes read by the
// codec; a byte that starts no code becomes U+FFFD.
void appendBig5AsUtf16Lossy(std::u16string& out, std::string_view big5);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 appended to `out` as UTF-16; a byte that starts no well-formed
// character becomes U+FFFD.
void appendUtf8AsUtf16(std::u16string& out, std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
// The offset of the first byte that starts no well-formed UTF-8 character,
// or npos.
std::size_t firstInvalidUtf8(std::string_view bytes);
// The length in bytes of the well-formed UTF-8 character at `offset`, its
// code point in `codePoint`; 0 when none starts there.
std::size_t utf8CharacterAt(std::string_view bytes, std::size_t offset, char32_t& codePoint);

// True for a code point that shows as nothing: control characters, zero
// widths, direction marks, the byte order mark, interlinear annotation
// marks and tag characters. A message names such a character by its code.
bool isInvisibleCharacter(char32_t codePoint);

// The offset of the first character of GB18030 bytes that is no GBK
// character (ASCII, the euro sign 80, or a lead byte 81..FE with a trail
// byte 40..7E or 80..FE): a four-byte code, a lone lead byte, a stray FF;
// npos when every character is GBK.
std::size_t firstNonGbk(std::string_view gb);

// The number of characters in GBK (GB18030) bytes: a byte 81..FE starts a
// character of two bytes, or of four when a digit byte follows it; every
// other byte is one character. A lead byte at the very end counts as one.
int gbkCharacterCount(std::string_view gbk);

// ASCII letters A to Z folded to a to z, every other byte unchanged.
std::string asciiLower(std::string_view bytes);

// Case-insensitive equality for GBK text: ASCII letters are folded, the two
// bytes of a double-byte character are compared exactly.
bool gbkEqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace pelora
