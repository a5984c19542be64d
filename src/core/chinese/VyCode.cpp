#include "core/chinese/VyCode.hpp"

#include "core/chinese/VyCodeTables.hpp"

#include <cstdint>
#include <cstring>

namespace pelora {
namespace {

// The entry number is taken in 16-bit arithmetic: a code below the table's
// first code wraps round to a large number and, like a code past the last
// entry, lies outside the table. Such a pair has no entry and gives two
// spaces, which keeps the output at two bytes per pair.
std::string convert(std::string_view in, const unsigned char* table, unsigned firstCode,
                    std::size_t entries) {
    std::string out(in.size() + 1, '\0');
    const auto* src = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t size = in.size();
    char* dst = out.data();
    std::size_t i = 0;
    while (i < size) {
        const unsigned lead = src[i];
        if (lead <= 0xA0) {
            *dst++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        const unsigned trail = i + 1 < size ? src[i + 1] : 0;
        const auto entry = static_cast<std::uint16_t>((lead << 8 | trail) - firstCode);
        if (entry < entries) {
            std::memcpy(dst, table + 2 * std::size_t{entry}, 2);
        } else {
            dst[0] = ' ';
            dst[1] = ' ';
        }
        dst += 2;
        i += 2;
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

}  // namespace

std::string VyCode::gbToBig5(std::string_view gb) {
    return convert(gb, vycode::kGbTable, vycode::kGbFirstCode, vycode::kGbEntries);
}

std::string VyCode::big5ToGb(std::string_view big5) {
    return convert(big5, vycode::kBigTable, vycode::kBigFirstCode, vycode::kBigEntries);
}

}  // namespace pelora
