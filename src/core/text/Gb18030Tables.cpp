#include "core/text/Gb18030Tables.hpp"

#include <atomic>
#include <string>

#include "core/text/CodecPiece.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

constexpr std::size_t kWorthATable = 4096;

template <typename Table> const Table* afterWarmUp(std::atomic<std::size_t>& converted, std::size_t count) {
    if (converted.fetch_add(count) + count < kWorthATable) {
        return nullptr;
    }
    static const Table table;
    return &table;
}

} // namespace

Gb18030Encoding::Gb18030Encoding() {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return; // every text then takes the codec's own way
    }
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        std::string utf8;
        appendUtf8(utf8, cp);
        char code[4];
        if (convertPiece(cd, utf8, code, sizeof code) == 2) {
            codes_[cp] = static_cast<std::uint16_t>(static_cast<unsigned char>(code[0]) << 8 |
                                                    static_cast<unsigned char>(code[1]));
        }
    }
    iconv_close(cd);
}

Gb18030Decoding::Gb18030Decoding() {
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return;
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char16_t units[2] = {};
            const int written =
                convertPiece(cd, std::string_view(code, 2), reinterpret_cast<char*>(units), sizeof units);
            if (written == 2 && !(units[0] >= 0xD800 && units[0] <= 0xDFFF)) {
                characters_[index(lead, trail)] = units[0];
            }
        }
    }
    iconv_close(cd);
}

const Gb18030Encoding* gb18030EncodingFor(std::size_t count) {
    static std::atomic<std::size_t> converted{0};
    return afterWarmUp<Gb18030Encoding>(converted, count);
}

const Gb18030Decoding* gb18030DecodingFor(std::size_t count) {
    static std::atomic<std::size_t> converted{0};
    return afterWarmUp<Gb18030Decoding>(converted, count);
}

} // namespace pelora
