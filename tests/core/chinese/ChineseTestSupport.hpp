// Small helpers of the Chinese text tests.
#pragma once

#include "core/text/Gbk.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelora::test {

// GBK bytes of a UTF-8 literal.
inline std::string gbk(std::string_view utf8) {
    auto out = utf8ToStrictGbk(utf8);
    if (!out) {
        throw std::invalid_argument("not GBK: " + std::string(utf8));
    }
    return *out;
}

// Bytes written as hex, spaces ignored: "D6D0 CEC4".
inline std::string bytes(std::string_view hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            out += static_cast<char>(high << 4 | digit);
            high = -1;
        }
    }
    return out;
}

// Bytes as upper-case hex pairs separated by spaces, for readable failures.
inline std::string hex(std::string_view data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : data) {
        if (!out.empty()) {
            out += ' ';
        }
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

} // namespace pelora::test
