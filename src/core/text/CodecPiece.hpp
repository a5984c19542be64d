// One short piece through an iconv descriptor, as the tables of the codecs
// are made: each code asked on its own, from the descriptor's initial state.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string_view>

namespace pelora {

// Converts `in` into `out` (`room` bytes): the number of bytes written, or
// -1 when the codec refuses the piece or leaves part of it unread. The
// descriptor is back in its initial state afterwards.
inline int convertPiece(iconv_t cd, std::string_view in, char* out, std::size_t room) {
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out;
    std::size_t dstLeft = room;
    const std::size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<std::size_t>(-1) || srcLeft != 0) {
        return -1;
    }
    return static_cast<int>(room - dstLeft);
}

} // namespace pelora
