// Chinese numerals 0 to 60 in GBK, for dates and times: 0 is the circle
// symbol ○ (A1F0, not the character 〇), ten is 十 alone, 11 to 19 are 十
// and the unit (十一), and multiples of ten end in 十 (二十, 三十).
#pragma once

#include <cstddef>
#include <string_view>

namespace pelora {

class ChineseNumerals {
public:
    static constexpr int kCount = 61;

    // The numeral of `n`, 0 <= n <= 60.
    static std::string_view at(int n);
};

} // namespace pelora
