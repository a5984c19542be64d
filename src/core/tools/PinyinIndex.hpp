// Pinyin keys of short texts (the idioms) for matching as a pupil types:
// "xyls", "xingyun", "xing yun" and "xíngyún" all reach 行云流水, and hanzi
// and letters may be mixed ("画龙d").
//
// Every character of a text carries one toneless syllable: the one its
// reading line gives (so 行 in 行云流水 is xing, not the table's hang), or
// the pinyin table's when the text has no reading. A typed letter run is
// taken up by consecutive characters, each taking its whole syllable or a
// first part of it (so initials, full syllables and a mix all work); a typed
// hanzi matches the same character. A query that begins with a letter must
// match from a text's first character on; one that begins with a hanzi may
// match from any character. A whole match takes up the text from its first
// character to its last.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelora {

// The syllables of a reading line such as "xíng yún liú shuǐ" (GBK): tone
// marks dropped, ü written v, letters in lower case, split at spaces.
std::vector<std::string> foldedSyllables(std::string_view gbkReading);

// The plain letter a GBK unit stands for, or 0: ASCII and full-width letters
// in lower case, and the pinyin letters of row A8 without their tone mark
// (ü as v).
char pinyinLetterOf(std::string_view unit);

class PinyinIndex {
public:
    // Queries longer than this many letters and hanzi match nothing (the
    // longest idiom's pinyin has 23 letters).
    static constexpr int kMaxQueryUnits = 63;

    void clear();
    // Adds the next record. `syllables` gives one syllable per GBK unit of
    // `gbkText`; when it is empty or has another count, the pinyin table's
    // readings are used.
    void addRecord(std::string_view gbkText, const std::vector<std::string>& syllables);
    int recordCount() const { return static_cast<int>(recordStart_.size()); }

    // True when the query holds a letter (ASCII, full-width or a pinyin
    // letter with a tone mark).
    static bool hasLetters(std::string_view gbkQuery);

    // The hanzi a query begins with (GBK), before its first letter.
    static std::string leadingHanzi(std::string_view gbkQuery);

    // Appends the matching records to `out`: whole matches first, then the
    // others, each in record order. A query without letters or hanzi
    // matches nothing. With `candidates` (ascending), only those records
    // are tried: those holding the query's leading hanzi, say.
    void find(std::string_view gbkQuery, std::vector<int>& out,
              const std::vector<int>* candidates = nullptr) const;

private:
    struct Unit {
        char bytes[2];
        std::uint8_t length;
        std::uint8_t syllableLength;
        char syllable[8];
    };
    struct QueryUnit {
        char bytes[2]; // a hanzi's two bytes, or a letter in bytes[0]
        bool letter;
    };
    static std::vector<QueryUnit> parseQuery(std::string_view gbkQuery);
    // Whether the query matches record units [first, first + count); with
    // `whole`, set to whether an anchored match took up every unit.
    static bool matches(const Unit* units, int count, const std::vector<QueryUnit>& query, bool anchored,
                        bool* whole);

    std::vector<Unit> units_;
    std::vector<std::size_t> recordStart_;
    // Records by the first letter of their first syllable, a to z.
    std::array<std::vector<int>, 26> byFirstLetter_;
};

} // namespace pelora
