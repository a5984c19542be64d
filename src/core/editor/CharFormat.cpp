#include "core/editor/CharFormat.hpp"

namespace pelora {

CharFormat initialDefaultFormat() {
    CharFormat f;
    f.fontName = "宋体";
    f.points = 11;
    return f;
}

void mergeCharFormat(CharFormat& into, const CharFormat& from, unsigned fields) {
    if (fields & kFontName) {
        into.fontName = from.fontName;
    }
    if (fields & kFontSize) {
        into.points = from.points;
    }
    if (fields & kFontColour) {
        into.colour = from.colour;
    }
    if (fields & kFontStyle) {
        into.style = from.style;
    }
    if (fields & kFontCharset) {
        into.charset = from.charset;
    }
}

} // namespace pelora
