// Plain-text documents: reading any text file a pupil may have, writing it
// back in the encoding it came in (GBK unless it was read as UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "core/base/LineList.hpp"

namespace pelora {

// How a plain-text document's bytes are written.
enum class TextEncoding {
    Gbk,         // GBK (GB18030 for characters GBK lacks), no mark
    Utf8,        // UTF-8 without a byte-order mark
    Utf8WithBom, // UTF-8 after the mark EF BB BF
    Utf16Le,     // UTF-16 little-endian after the mark FF FE (Notepad's "Unicode")
    Utf16Be      // UTF-16 big-endian after the mark FE FF
};

// The encoding picked in the Open dialog; Automatic reads as encodingOf
// finds.
enum class ReadEncoding { Automatic, Gbk, Utf8, Utf16, Big5 };

// Text as the editor holds it, what it is written back in, and how many
// characters stand for bytes that formed none (U+FFFD).
struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Gbk;
    int replaced = 0;
};

class PlainText {
public:
    // The encoding the bytes are read in: UTF-16 when they start with its
    // mark FF FE or FE FF; UTF-8 with its mark when they start with EF BB
    // BF; UTF-8 when they are all valid UTF-8 with at least one non-ASCII
    // byte; GBK otherwise (ASCII text is GBK).
    static TextEncoding encodingOf(std::string_view bytes);

    // False for bytes that are no text at all: a NUL byte, or a control
    // byte other than tab, line feed, vertical tab, form feed, carriage
    // return, SUB (the old end-of-file mark) and escape. Programs, pictures
    // and archives hold such bytes; GBK and UTF-8 text never does, as
    // neither uses bytes below 40 inside a character.
    static bool isText(std::string_view bytes);
    // True for bytes that start with a UTF-16 mark; they hold NUL bytes and
    // are text all the same.
    static bool isUtf16(std::string_view bytes);

    // File bytes to UTF-8 text with "\n" line breaks, in the encoding
    // `encodingOf` finds. In GBK, bytes that form no character become
    // U+FFFD. CR LF, a lone CR and a lone LF each end a line; a NUL byte
    // ends the text, as in every line list. UTF-16 the same way, a unit 0
    // ending the text, a lone surrogate and a last odd byte becoming
    // U+FFFD.
    static std::string decode(std::string_view bytes);
    // The same text as UTF-16, as the editor holds it, in one pass.
    static std::u16string decodeUtf16(std::string_view bytes);
    // The same in the encoding picked: GBK and UTF-8 with U+FFFD for bytes
    // that form no character, UTF-16 after its mark or else little-endian,
    // Big5 read back in GBK (which has every Big5 character).
    static DecodedText decodeAs(std::string_view bytes, ReadEncoding how);

    // The bytes of a plain-text document: every line followed by CR LF, no
    // header or byte-order mark. No lines give 0 bytes.
    static std::string encode(const LineList& gbkLines);
    // The same in `encoding`; a UTF-8 or UTF-16 mark is written even before
    // no lines, so that the file keeps telling its encoding.
    static std::string encode(const LineList& gbkLines, TextEncoding encoding);
};

} // namespace pelora
