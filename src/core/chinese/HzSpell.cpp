#include "core/chinese/HzSpell.hpp"

#include "core/chinese/HzSpellTables.hpp"

#include <array>
#include <cstring>
#include <utility>

namespace pelora {
namespace {

using hzspell::kSyllables;

constexpr std::array<bool, 256> makeKept() {
    std::array<bool, 256> kept{};
    for (int c = '0'; c <= '9'; ++c) {
        kept[c] = true;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        kept[c] = true;
        kept[c - 'A' + 'a'] = true;
    }
    kept['('] = kept[')'] = kept['['] = kept[']'] = true;
    return kept;
}
constexpr std::array<bool, 256> kKept = makeKept();

// Every byte value once, so a kept character can be returned as a view.
constexpr std::array<char, 256> makeBytes() {
    std::array<char, 256> bytes{};
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<char>(i);
    }
    return bytes;
}
constexpr std::array<char, 256> kBytes = makeBytes();

constexpr std::string_view kNumbers[] = {"",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                         "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// Row A2 of GBK: numbered symbols, read as their number.
std::string_view numberedSymbol(unsigned trail) {
    struct Run {
        unsigned first, last;
    };
    // ⅰ..ⅹ, ⒈..⒛, ⑴..⒇, ①..⑩, ㈠..㈩, Ⅰ..Ⅻ
    static constexpr Run kRuns[] = {{0xA1, 0xAA}, {0xB1, 0xC4}, {0xC5, 0xD8},
                                    {0xD9, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}};
    for (const Run& run : kRuns) {
        if (trail >= run.first && trail <= run.last) {
            return kNumbers[trail - run.first + 1];
        }
    }
    return {};
}

// Row A3 of GBK: full-width ASCII, read as the ASCII character when kept.
std::string_view fullWidth(unsigned trail) {
    const unsigned ascii = (trail - 0x80) & 0xFF;
    return kKept[ascii] ? std::string_view(&kBytes[ascii], 1) : std::string_view{};
}

// Row A6 of GBK: Greek capitals (A1..B8) and small letters (C1..D8).
std::string_view greek(unsigned trail) {
    static constexpr std::string_view kLetters[24] = {"a", "b", "g", "d", "e",  "z",  "e",  "th",
                                                      "i", "k", "l", "m", "n",  "x",  "o",  "p",
                                                      "r", "s", "t", "u", "ph", "kh", "ps", "o"};
    if (trail >= 0xA1 && trail <= 0xB8) {
        return kLetters[trail - 0xA1];
    }
    if (trail >= 0xC1 && trail <= 0xD8) {
        return kLetters[trail - 0xC1];
    }
    return {};
}

// The syllable of a double-byte character outside the special rows.
const hzspell::Syllable& syllableOf(unsigned lead, unsigned trail) {
    if (lead > hzspell::kLastLead || trail > hzspell::kLastTrail) {
        return kSyllables[0];
    }
    return kSyllables[hzspell::kReadings[(lead - hzspell::kFirstLead) * hzspell::kColumns +
                                         (trail - hzspell::kFirstTrail)]];
}

std::string_view doubleByte(unsigned lead, unsigned trail) {
    switch (lead) {
    case 0xA2:
        return trail <= 0xA0 ? std::string_view{} : numberedSymbol(trail);
    case 0xA3:
        return fullWidth(trail);
    case 0xA6:
        return greek(trail);
    default: {
        const hzspell::Syllable& s = syllableOf(lead, trail);
        return {s.text, s.length};
    }
    }
}

unsigned byteAt(const char* p) {
    return static_cast<unsigned char>(*p);
}

} // namespace

std::string_view HzSpell::charSpell(const char* unit, std::size_t length) {
    if (length == 0) {
        return {};
    }
    const unsigned first = byteAt(unit);
    if (length == 2 && first >= 0x81 && byteAt(unit + 1) >= 0x40) {
        return doubleByte(first, byteAt(unit + 1));
    }
    return kKept[first] ? std::string_view(&kBytes[first], 1) : std::string_view{};
}

std::string HzSpell::hzSpellOf(std::string_view text) {
    // A one-byte unit gives at most a space and one character, a two-byte
    // unit a space and six; eight spare bytes let a syllable be copied whole.
    std::string out(text.size() / 2 * 7 + text.size() % 2 * 2 + 8, '\0');
    char* const begin = out.data();
    char* dst = begin;
    const char* src = text.data();
    const char* const end = src + text.size();
    while (src < end) {
        const unsigned first = byteAt(src);
        if (first < 0x81 || src + 1 == end) {
            if (kKept[first]) {
                if (dst != begin) {
                    *dst++ = ' ';
                }
                *dst++ = static_cast<char>(first);
            }
            ++src;
            continue;
        }
        const unsigned second = byteAt(src + 1);
        src += 2;
        if (second < 0x40) {
            continue;
        }
        if (first != 0xA2 && first != 0xA3 && first != 0xA6) {
            const hzspell::Syllable& s = syllableOf(first, second);
            if (s.length != 0) {
                if (dst != begin) {
                    *dst++ = ' ';
                }
                std::memcpy(dst, s.text, sizeof s.text);
                dst += s.length;
            }
            continue;
        }
        const std::string_view r = doubleByte(first, second);
        if (!r.empty()) {
            if (dst != begin) {
                *dst++ = ' ';
            }
            std::memcpy(dst, r.data(), r.size());
            dst += r.size();
        }
    }
    out.resize(static_cast<std::size_t>(dst - begin));
    return out;
}

std::string HzSpell::pyHeadOf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = byteAt(&text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
        const std::string_view r = charSpell(&text[i], length);
        if (!r.empty()) {
            out += r.front();
        }
        i += length;
    }
    return out;
}

void HzSpell::setHzText(std::string text) {
    text_ = std::move(text);
    spell_.clear();
    head_.clear();
}

const std::string& HzSpell::hzSpell() {
    if (spell_.empty()) {
        spell_ = hzSpellOf(text_);
    }
    return spell_;
}

const std::string& HzSpell::pyHead() {
    if (head_.empty()) {
        head_ = pyHeadOf(text_);
    }
    return head_;
}

} // namespace pelora
