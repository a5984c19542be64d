// The 35 entries of the font size box and the entry that shows a size.
//
// The Chinese size names carry whole points here (五号 is 10, not 10.5).
#pragma once

#include <array>
#include <string_view>

namespace pelora {

struct FontSizeEntry {
    std::string_view label; // UTF-8, as the box shows it
    int points;
};

inline constexpr std::array<FontSizeEntry, 35> kFontSizes{{
    {"初号", 42}, {"小初", 36}, {"一号", 26}, {"小一", 24}, {"二号", 22}, {"小二", 18}, {"三号", 16},
    {"小三", 15}, {"四号", 14}, {"小四", 12}, {"五号", 10}, {"小五", 9},  {"六号", 7},  {"小六", 6},
    {"七号", 5},  {"八号", 5},  {"5", 5},     {"6", 6},     {"7", 7},     {"8", 8},     {"9", 9},
    {"10", 10},   {"11", 11},   {"12", 12},   {"14", 14},   {"16", 16},   {"18", 18},   {"20", 20},
    {"22", 22},   {"24", 24},   {"26", 26},   {"28", 28},   {"36", 36},   {"48", 48},   {"72", 72},
}};

// Points of entry `index`; an index outside the list gives 10.
int fontSizePoints(int index);

// The entry that shows `points`, the Chinese name where one exists; sizes
// without an entry of their own (9 and 13 among them) show "小五".
int fontSizeIndexFor(int points);

} // namespace pelora
