// Feeds arbitrary bytes to the plain-text reader: the encoding guess, the
// text test and the decoding into the editor's UTF-8. What was read must be
// UTF-8 with "\n" breaks only, and saving it in the encoding it came in and
// reading that back must give the same text (a document survives save and
// reopen unchanged).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.hpp"
#include "core/base/LineList.hpp"
#include "core/document/PlainText.hpp"
#include "core/text/Gbk.hpp"

using pelora::fuzz::require;

namespace {

// The decoded text as the editor hands it back: GB18030 lines.
pelora::LineList editorLines(const std::string& utf8) {
    pelora::LineList lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::optional<std::string> gbk =
            pelora::utf8ToGbk(std::string_view(utf8).substr(start, end - start));
        require(gbk.has_value(), "decoded text converts to GB18030");
        lines.add(*gbk);
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)pelora::PlainText::isText(bytes);
    const pelora::TextEncoding encoding = pelora::PlainText::encodingOf(bytes);
    const std::u16string text16 = pelora::PlainText::decodeUtf16(bytes);
    for (std::size_t i = 0; i < text16.size(); ++i) {
        const char16_t u = text16[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        require(!low, "no low surrogate stands alone");
        if (high) {
            require(i + 1 < text16.size() && text16[i + 1] >= 0xDC00 && text16[i + 1] <= 0xDFFF,
                    "a high surrogate is followed by a low one");
            ++i;
        }
    }
    const std::string text = pelora::PlainText::decode(bytes);
    require(pelora::isValidUtf8(text), "decoded text is UTF-8");
    require(text.find_first_of(std::string_view("\r\0", 2)) == std::string::npos,
            "decoded text holds no CR and no NUL");
    if (text.empty()) {
        return 0;
    }
    const std::string saved = pelora::PlainText::encode(editorLines(text), encoding);
    require(pelora::PlainText::decode(saved) == text, "saved text reads back the same");
    return 0;
}
