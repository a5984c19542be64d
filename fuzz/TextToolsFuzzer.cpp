// Feeds arbitrary bytes to the converters that pelora-text runs: GB2312 to
// Big5 and back, simplified to traditional and back by phrase, pinyin by
// character and by phrase, and the date and time texts. Nothing may crash
// or hang, a conversion in pieces must give what the whole one gives, and
// the UTF-8 conversions must give UTF-8 for UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.hpp"
#include "core/chinese/DateTimeError.hpp"
#include "core/chinese/DateTimeText.hpp"
#include "core/chinese/HzSpell.hpp"
#include "core/chinese/VyCode.hpp"
#include "core/phrases/PhraseConverter.hpp"
#include "core/phrases/PhraseReadings.hpp"
#include "core/text/Gbk.hpp"

using pelora::fuzz::require;

namespace {

// Converts `text` in pieces of `step` bytes the way pelora-text streams a
// file: what a piece does not use is carried to the front of the next.
template <typename Piece, typename Whole>
std::string inPieces(std::string_view text, std::size_t step, Piece piece, Whole whole) {
    std::string result;
    std::string carried;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += step) {
        carried.append(text.substr(at, step));
        const std::size_t used = piece(std::string_view(carried), out);
        require(used <= carried.size(), "a piece uses no more than it is given");
        result += out;
        carried.erase(0, used);
    }
    whole(std::string_view(carried), out);
    result += out;
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t step = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using pelora::VyCode;

    const std::string big5 = VyCode::gbkToBig5(text);
    require(big5 == inPieces(text, step, VyCode::gbkToBig5Piece,
                             [](std::string_view t, std::string& o) { VyCode::gbkToBig5(t, o); }),
            "GBK to Big5 in pieces gives the whole conversion");
    const std::string gb = VyCode::big5ToGb(text);
    require(gb == inPieces(text, step, VyCode::big5ToGbPiece,
                           [](std::string_view t, std::string& o) { VyCode::big5ToGb(t, o); }),
            "Big5 to GB in pieces gives the whole conversion");

    if (pelora::isValidUtf8(text)) {
        for (const pelora::PhraseConverter* converter :
             {&pelora::PhraseConverter::toTraditional(), &pelora::PhraseConverter::toSimplified()}) {
            const std::string whole = converter->convertUtf8(text);
            require(pelora::isValidUtf8(whole), "phrase conversion of UTF-8 gives UTF-8");
            const std::string pieces = inPieces(
                text, step,
                [converter](std::string_view t, std::string& o) {
                    o.clear();
                    return converter->convertUtf8Piece(t, o, false);
                },
                [converter](std::string_view t, std::string& o) {
                    o.clear();
                    converter->convertUtf8Piece(t, o, true);
                });
            require(whole == pieces, "phrase conversion in pieces gives the whole conversion");
        }
    }

    pelora::HzSpell::hzSpellOf(text);
    pelora::HzSpell::pyHeadOf(text);
    const std::string toned =
        pelora::PhraseReadings::get().readGbk(text, pelora::PhraseReadings::Marks::Tones);
    require(pelora::isValidUtf8(toned), "readings are UTF-8");

    // The date and time texts: the input cut in two at its first NUL.
    const std::size_t cut = text.find('\0');
    const std::string_view date = text.substr(0, cut);
    const std::string_view time = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    for (const auto form :
         {pelora::DateTimeForm::CNTime, pelora::DateTimeForm::CNDate, pelora::DateTimeForm::CNTime2,
          pelora::DateTimeForm::CNDate2, pelora::DateTimeForm::ENTime, pelora::DateTimeForm::ENDate}) {
        try {
            pelora::DateTimeText::text(form, date, time);
        } catch (const pelora::DateTimeError&) {
        }
    }
    return 0;
}
