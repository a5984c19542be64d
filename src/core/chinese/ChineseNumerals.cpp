#include "core/chinese/ChineseNumerals.hpp"

#include <array>
#include <cassert>

namespace pelora {
namespace {

// GBK codes of ○ 一 二 三 四 五 六 七 八 九, and 十.
constexpr std::array<std::string_view, 10> kDigits = {"\xA1\xF0", "\xD2\xBB", "\xB6\xFE", "\xC8\xFD",
                                                      "\xCB\xC4", "\xCE\xE5", "\xC1\xF9", "\xC6\xDF",
                                                      "\xB0\xCB", "\xBE\xC5"};
constexpr std::string_view kTen = "\xCA\xAE";

// At most three characters of two bytes.
struct Numeral {
    char bytes[6];
    std::size_t size;

    constexpr void append(std::string_view s) {
        for (char c : s) {
            bytes[size++] = c;
        }
    }
};

constexpr std::array<Numeral, ChineseNumerals::kCount> makeNumerals() {
    std::array<Numeral, ChineseNumerals::kCount> table{};
    for (int n = 0; n < ChineseNumerals::kCount; ++n) {
        Numeral& numeral = table[n];
        if (n < 10) {
            numeral.append(kDigits[n]);
            continue;
        }
        if (n >= 20) {
            numeral.append(kDigits[n / 10]);
        }
        numeral.append(kTen);
        if (n % 10 != 0) {
            numeral.append(kDigits[n % 10]);
        }
    }
    return table;
}
constexpr std::array<Numeral, ChineseNumerals::kCount> kNumerals = makeNumerals();

} // namespace

std::string_view ChineseNumerals::at(int n) {
    assert(n >= 0 && n < kCount);
    const Numeral& numeral = kNumerals[static_cast<std::size_t>(n)];
    return {numeral.bytes, numeral.size};
}

} // namespace pelora
