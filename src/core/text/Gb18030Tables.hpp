// Tables of the two-byte codes of the codec the program reads and writes
// GBK with (GB18030, see Gbk.hpp): from each character of the Basic
// Multilingual Plane to its code, and from each code to its character. Each
// is asked of the codec once, code by code, so that it converts exactly as
// the codec does; and only once the program has converted a few thousand
// characters, so that the short texts of the start (a new document, typed
// words) do not pay the couple of milliseconds a table takes to make.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pelora {

class Gb18030Encoding {
public:
    Gb18030Encoding();
    // The two-byte code of `c`, its first byte in the high half; 0 for
    // ASCII, the surrogates, characters with a four-byte code and those the
    // codec refuses.
    std::uint16_t codeOf(char16_t c) const { return codes_[c]; }

private:
    std::array<std::uint16_t, 0x10000> codes_{};
};

class Gb18030Decoding {
public:
    Gb18030Decoding();
    // The character of the code `lead` `trail` (lead 0x81..0xFE, trail
    // 0x40..0xFE but 0x7F); 0 where the codec reads none, or more than one
    // character of the plane.
    char16_t characterOf(unsigned lead, unsigned trail) const { return characters_[index(lead, trail)]; }

private:
    static constexpr int kTrails = 0xFF - 0x40;
    static int index(unsigned lead, unsigned trail) { return int(lead - 0x81) * kTrails + int(trail - 0x40); }

    std::array<char16_t, 126 * kTrails> characters_{};
};

// The tables, or nullptr while the program has converted fewer than a few
// thousand characters; `count` is how many the caller is about to convert.
const Gb18030Encoding* gb18030EncodingFor(std::size_t count);
const Gb18030Decoding* gb18030DecodingFor(std::size_t count);

} // namespace pelora
