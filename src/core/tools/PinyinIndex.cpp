#include "core/tools/PinyinIndex.hpp"

#include <bit>
#include <cstring>

#include "core/chinese/HzSpell.hpp"
#include "core/tools/TextMatcher.hpp"

namespace pelora {
namespace {

// The pinyin letters of GBK row A8, A8A1 to A8C0: āáǎà ēéěè īíǐì ōóǒò ūúǔù
// ǖǘǚǜ ü ê ɑ ḿ ń ň ǹ ɡ, as the plain letter a pupil types (ü as v).
constexpr char kPinyinLetters[] = "aaaaeeeeiiiioooouuuuvvvvveamnnng";

} // namespace

char pinyinLetterOf(std::string_view unit) {
    if (unit.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(unit[0]);
    if (unit.size() == 1) {
        if (lead >= 'A' && lead <= 'Z') {
            return static_cast<char>(lead - 'A' + 'a');
        }
        return lead >= 'a' && lead <= 'z' ? static_cast<char>(lead) : 0;
    }
    const auto trail = static_cast<unsigned char>(unit[1]);
    if (lead == 0xA8 && trail >= 0xA1 && trail <= 0xC0) {
        return kPinyinLetters[trail - 0xA1];
    }
    if (lead == 0xA3) {
        const auto ascii = static_cast<char>(trail - 0x80);
        return pinyinLetterOf(std::string_view(&ascii, 1));
    }
    return 0;
}

namespace {

// Calls `each(unit)` for every GBK unit of `text`.
template <typename Each> void forEachUnit(std::string_view text, Each&& each) {
    while (!text.empty()) {
        const std::size_t length = gbkUnitLength(text);
        each(text.substr(0, length));
        text.remove_prefix(length);
    }
}

} // namespace

std::vector<std::string> foldedSyllables(std::string_view gbkReading) {
    std::vector<std::string> syllables;
    bool inSyllable = false;
    forEachUnit(gbkReading, [&](std::string_view unit) {
        const char letter = pinyinLetterOf(unit);
        if (letter == 0) {
            inSyllable = false;
            return;
        }
        if (!inSyllable) {
            syllables.emplace_back();
            inSyllable = true;
        }
        syllables.back() += letter;
    });
    return syllables;
}

void PinyinIndex::clear() {
    units_.clear();
    recordStart_.clear();
    for (auto& bucket : byFirstLetter_) {
        bucket.clear();
    }
}

void PinyinIndex::addRecord(std::string_view gbkText, const std::vector<std::string>& syllables) {
    recordStart_.push_back(units_.size());
    const std::size_t first = units_.size();
    forEachUnit(gbkText, [&](std::string_view unit) {
        Unit u{};
        std::memcpy(u.bytes, unit.data(), unit.size());
        u.length = static_cast<std::uint8_t>(unit.size());
        units_.push_back(u);
    });
    const std::size_t count = units_.size() - first;
    const bool ownReading = syllables.size() == count;
    for (std::size_t i = 0; i < count; ++i) {
        Unit& u = units_[first + i];
        std::string syllable = ownReading ? syllables[i] : std::string(HzSpell::charSpell(u.bytes, u.length));
        std::string folded;
        forEachUnit(syllable, [&](std::string_view c) {
            if (const char letter = pinyinLetterOf(c)) {
                folded += letter;
            }
        });
        u.syllableLength = static_cast<std::uint8_t>(std::min(folded.size(), sizeof u.syllable));
        std::memcpy(u.syllable, folded.data(), u.syllableLength);
    }
    if (count > 0 && units_[first].syllableLength > 0) {
        byFirstLetter_[static_cast<std::size_t>(units_[first].syllable[0] - 'a')].push_back(recordCount() -
                                                                                            1);
    }
}

bool PinyinIndex::hasLetters(std::string_view gbkQuery) {
    bool found = false;
    forEachUnit(gbkQuery, [&](std::string_view unit) { found = found || pinyinLetterOf(unit) != 0; });
    return found;
}

std::vector<PinyinIndex::QueryUnit> PinyinIndex::parseQuery(std::string_view gbkQuery) {
    std::vector<QueryUnit> query;
    // Spaces, apostrophes, tone digits and punctuation are left out.
    const std::string kept = TextMatcher::normalise(gbkQuery);
    forEachUnit(kept, [&](std::string_view unit) {
        QueryUnit q{};
        if (const char letter = pinyinLetterOf(unit)) {
            q.bytes[0] = letter;
            q.letter = true;
        } else if (unit.size() == 2) {
            std::memcpy(q.bytes, unit.data(), 2);
        } else {
            return;
        }
        query.push_back(q);
    });
    return query;
}

std::string PinyinIndex::leadingHanzi(std::string_view gbkQuery) {
    std::string lead;
    for (const QueryUnit& q : parseQuery(gbkQuery)) {
        if (q.letter) {
            break;
        }
        lead.append(q.bytes, 2);
    }
    return lead;
}

bool PinyinIndex::matches(const Unit* units, int count, const std::vector<QueryUnit>& query, bool anchored,
                          bool* whole) {
    // Bit k of `reach`: the first k query units are taken up by the
    // characters seen so far (by a match that started at one of them).
    const int m = static_cast<int>(query.size());
    const std::uint64_t done = std::uint64_t{1} << m;
    std::uint64_t reach = 1;
    bool matched = false;
    for (int i = 0; i < count && reach != 0; ++i) {
        const Unit& u = units[i];
        std::uint64_t next = 0;
        for (std::uint64_t bits = reach & (done - 1); bits != 0; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            const QueryUnit& q = query[static_cast<std::size_t>(k)];
            if (!q.letter) {
                if (u.length == 2 && q.bytes[0] == u.bytes[0] && q.bytes[1] == u.bytes[1]) {
                    next |= std::uint64_t{2} << k;
                }
                continue;
            }
            // A letter run: this character takes up 1 to `common` letters.
            int common = 0;
            while (common < u.syllableLength && k + common < m &&
                   query[static_cast<std::size_t>(k + common)].letter &&
                   query[static_cast<std::size_t>(k + common)].bytes[0] == u.syllable[common]) {
                ++common;
                next |= std::uint64_t{1} << (k + common);
            }
        }
        if ((next & done) != 0) {
            matched = true;
            if (whole == nullptr) {
                return true;
            }
        }
        if (!anchored) {
            next |= 1;
        }
        reach = next;
        if (whole != nullptr && i + 1 == count) {
            *whole = anchored && (reach & done) != 0;
        }
    }
    return matched;
}

void PinyinIndex::find(std::string_view gbkQuery, std::vector<int>& out,
                       const std::vector<int>* candidates) const {
    const std::vector<QueryUnit> query = parseQuery(gbkQuery);
    if (query.empty() || query.size() > static_cast<std::size_t>(kMaxQueryUnits)) {
        return;
    }
    const bool anchored = query.front().letter;
    if (candidates == nullptr && anchored) {
        // Only the records whose first syllable begins with the letter.
        candidates = &byFirstLetter_[static_cast<std::size_t>(query.front().bytes[0] - 'a')];
    }
    std::vector<int> partial;
    const auto test = [&](int r) {
        const std::size_t start = recordStart_[static_cast<std::size_t>(r)];
        const std::size_t end =
            r + 1 < recordCount() ? recordStart_[static_cast<std::size_t>(r) + 1] : units_.size();
        const Unit* units = units_.data() + start;
        const int count = static_cast<int>(end - start);
        bool whole = false;
        if (!matches(units, count, query, anchored, anchored ? &whole : nullptr)) {
            return;
        }
        if (!anchored) {
            matches(units, count, query, true, &whole);
        }
        (whole ? out : partial).push_back(r);
    };
    if (candidates != nullptr) {
        for (const int r : *candidates) {
            test(r);
        }
    } else {
        for (int r = 0; r < recordCount(); ++r) {
            test(r);
        }
    }
    out.insert(out.end(), partial.begin(), partial.end());
}

} // namespace pelora
