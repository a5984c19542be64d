// Character formats of the editor's text, and which format a formatting
// command changes.
#pragma once

#include <cstdint>
#include <string>

namespace pelora {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const FontStyle&) const = default;
};

inline constexpr int kGb2312Charset = 134;

// The format of a run of text. The font name is the system's name of the
// font (UTF-8), not document text.
struct CharFormat {
    std::string fontName;
    int points = 0;
    Rgb colour;
    FontStyle style;
    int charset = kGb2312Charset;
    bool operator==(const CharFormat&) const = default;
};

// The parts of a CharFormat that a change writes.
enum CharField : unsigned {
    kFontName = 1u << 0,
    kFontSize = 1u << 1,
    kFontColour = 1u << 2,
    kFontStyle = 1u << 3,
    kFontCharset = 1u << 4,
    kAllCharFields = kFontName | kFontSize | kFontColour | kFontStyle | kFontCharset,
};

// Where a character format command acts: on the selected text when at least
// one byte is selected, otherwise on the default format that all text
// without a format of its own follows.
enum class FormatTarget { Selection, Default };

// The editor's font at start: 宋体, 11 points, black, no style, GB2312.
CharFormat initialDefaultFormat();

// Copies the fields named in `fields` from `from` into `into`.
void mergeCharFormat(CharFormat& into, const CharFormat& from, unsigned fields);

} // namespace pelora
