// Feeds arbitrary bytes to the UTF-8 to strict GBK conversion and to glibc's
// GBK converter, whose forms its table holds: both must accept and refuse
// the same texts and give the same bytes. The one allowed difference is
// glibc dropping the tag characters U+E0000..U+E007F, which the table
// refuses. Appending keeps what the buffer held and, on failure, leaves it
// as it was.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.hpp"
#include "core/text/Gbk.hpp"

using pelora::fuzz::require;

namespace {

std::optional<std::string> iconvGbk(std::string_view utf8) {
    static const iconv_t cd = iconv_open("GBK", "UTF-8");
    require(cd != reinterpret_cast<iconv_t>(-1), "glibc's GBK converter opens");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(utf8.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - dstLeft);
    return out;
}

// U+E0000..U+E007F are written F3 A0 80 80 .. F3 A0 81 BF.
bool holdsTagCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        if (utf8[i] == '\xF3' && utf8[i + 1] == '\xA0' && (utf8[i + 2] == '\x80' || utf8[i + 2] == '\x81')) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> gbk = pelora::utf8ToStrictGbk(bytes);
    const std::optional<std::string> reference = iconvGbk(bytes);
    if (gbk != reference) {
        require(!gbk && reference && pelora::isValidUtf8(bytes) && holdsTagCharacter(bytes),
                "the table converts as glibc's GBK converter does");
    }
    require(!gbk || gbk->size() <= bytes.size(), "GBK is never longer than its UTF-8");

    std::string appended = "kept";
    const bool converted = pelora::appendStrictGbk(appended, bytes);
    require(converted == gbk.has_value(), "appending accepts what converting accepts");
    require(appended == (converted ? "kept" + *gbk : std::string("kept")),
            "appending keeps the buffer and adds the conversion, or leaves it alone");
    return 0;
}
