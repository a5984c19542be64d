// Hanzi to pinyin by table lookup: one fixed reading per character, no tone
// marks, no context (中国 gives "zhong guo", or only the first letters "zg").
// Takes and gives GBK byte strings; the results are plain ASCII.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelora {

class HzSpell {
public:
    // The reading of one unit of 1 or 2 bytes, 0 to 6 characters. A unit is
    // a double-byte character when it is two bytes long, its first byte is
    // 81 or above and its second 40 or above; anything else gives the first
    // byte itself when that is a kept character (digits, ASCII letters and
    // the brackets ( ) [ ]), otherwise nothing. The view refers to static
    // data.
    static std::string_view charSpell(const char* unit, std::size_t length);

    // The readings of the units of `text`, separated by single spaces. A unit
    // is two bytes when its first byte is 81 or above and another byte
    // follows, else one byte; units that give nothing add no space.
    static std::string hzSpellOf(std::string_view text);

    // The first letter of the reading of every unit of `text`, unseparated.
    static std::string pyHeadOf(std::string_view text);

    const std::string& hzText() const { return text_; }
    // Sets the text and forgets both results, even for the same text.
    void setHzText(std::string text);

    // The full pinyin and the initials of hzText(), computed when first
    // asked for after the text was set, and while they are empty.
    const std::string& hzSpell();
    const std::string& pyHead();

private:
    std::string text_;
    std::string spell_;
    std::string head_;
};

} // namespace pelora
