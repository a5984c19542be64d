#include "core/tools/IdiomLookup.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/base/Records.hpp"
#include "core/chinese/HzSpell.hpp"
#include "core/phrases/PhraseReadings.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

struct ModeText {
    std::string_view caption;
    std::string_view hint;
};

constexpr ModeText kModes[IdiomLookup::kModeCount] = {
    {"成语名称", "提示：只要输入要找的成语名称，然后点击“查找”"},
    {"拼音首字", "提示：输入要找的成语拼音首字，然后点击“查找”"},
    {"完整拼音", "提示：输入要找的成语完整拼音，然后点击“查找”"},
    {"模糊查找", "提示：输入成语里的字、拼音首字或拼音，列表随输入缩小"},
};

const std::string kEmpty;

// The letters of a GBK text, lower case and without tone marks (ü as v);
// spaces, digits and punctuation are left out. False when the text holds
// anything else, a hanzi say.
bool typedLetters(std::string_view gbk, std::string& letters) {
    letters.clear();
    const std::string kept = TextMatcher::normalise(gbk);
    for (std::string_view rest = kept; !rest.empty();) {
        const std::size_t length = gbkUnitLength(rest);
        const std::string_view unit = rest.substr(0, length);
        rest.remove_prefix(length);
        if (const char letter = pinyinLetterOf(unit)) {
            letters += letter;
        } else if (length == 2) {
            return false;
        }
    }
    return true;
}

// 一 and 不 in GBK.
constexpr std::string_view kYi = "\xD2\xBB";
constexpr std::string_view kBu = "\xB2\xBB";

// The reading of an idiom with 一 and 不 in the tone a pupil speaks them
// (一心一意 yì xīn yí yì, 不三不四 bù sān bú sì), as 注音 writes them: the
// readings of the data give the tones of the dictionary. The syllables of
// the two come from the phrase readings; the others stay as the data has
// them. A reading with another syllable count than the idiom's characters
// stays as it is.
std::string spokenReading(std::string_view idiom, std::string reading) {
    if (idiom.find(kYi) == std::string_view::npos && idiom.find(kBu) == std::string_view::npos) {
        return reading;
    }
    std::vector<std::string> syllables;
    for (std::size_t at = 0; at <= reading.size();) {
        const std::size_t space = std::min(reading.find(' ', at), reading.size());
        if (space > at) {
            syllables.emplace_back(reading.substr(at, space - at));
        }
        at = space + 1;
    }
    const auto spoken = PhraseReadings::get().charactersOfGbk(idiom, PhraseReadings::Marks::Tones);
    if (spoken.size() != syllables.size()) {
        return reading;
    }
    std::string out;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const std::string_view character = idiom.substr(spoken[i].begin, spoken[i].length);
        const std::string_view plain = character == kYi ? "yi" : "bu";
        if (character == kYi || character == kBu) {
            const auto syllable = utf8ToGbk(spoken[i].syllable);
            // The view walks a string that lives as long as the loop.
            const std::string syllableText = syllable.value_or(std::string());
            std::string letters;
            for (std::string_view rest = syllableText; !rest.empty();) {
                const std::size_t length = gbkUnitLength(rest);
                if (const char letter = pinyinLetterOf(rest.substr(0, length))) {
                    letters += letter;
                }
                rest.remove_prefix(length);
            }
            if (letters == plain) {
                syllables[i] = *syllable;
            }
        }
        out += (i == 0 ? "" : " ") + syllables[i];
    }
    return out;
}

} // namespace

std::string_view IdiomLookup::modeCaption(int mode) {
    return mode >= 0 && mode < kModeCount ? kModes[mode].caption : std::string_view{};
}

std::string_view IdiomLookup::modeHint(int mode) {
    return mode >= 0 && mode < kModeCount ? kModes[mode].hint : std::string_view{};
}

std::string IdiomLookup::modeLabel(int mode) {
    return std::string(modeCaption(mode)) + "：";
}

void IdiomLookup::load(const LineList& lines) {
    auto columns = splitColumns(lines, 2);
    names_ = LineList(std::move(columns[0]));
    meanings_ = LineList(std::move(columns[1]));
    readings_.assign(static_cast<std::size_t>(count()), std::string());
    initials_.clear();
    fullPinyin_.clear();
    readingLetters_.clear();
    tableLetters_.clear();
    narrowingBuilt_ = false;
    shown_ = -1;
    rows_.showAll(count());
    setMode(kByName);
}

void IdiomLookup::setReadings(const LineList& lines) {
    std::unordered_map<std::string_view, int> byName;
    for (int i = count() - 1; i >= 0; --i) {
        byName[names_[i]] = i;
    }
    for (int line = 0; line < lines.count(); ++line) {
        auto fields = splitFields(lines[line], 2);
        int record = line < count() && names_[line] == fields[0] ? line : -1;
        if (record < 0) {
            const auto it = byName.find(fields[0]);
            record = it == byName.end() ? -1 : it->second;
        }
        if (record >= 0) {
            readings_[static_cast<std::size_t>(record)] = spokenReading(names_[record], std::move(fields[1]));
        }
    }
    narrowingBuilt_ = false;
    readingLetters_.clear();
    if (mode_ == kNarrowing) {
        buildNarrowingKeys();
    }
}

const std::string& IdiomLookup::reading(int record) const {
    return record >= 0 && record < count() ? readings_[static_cast<std::size_t>(record)] : kEmpty;
}

void IdiomLookup::setMode(int mode) {
    if (mode < 0 || mode >= kModeCount) {
        return;
    }
    mode_ = mode;
    switch (mode) {
    case kByInitials:
        if (initials_.empty()) {
            ++keyBuilds_;
            for (const std::string& name : names_) {
                initials_.add(HzSpell::pyHeadOf(name));
            }
        }
        break;
    case kByPinyin:
        if (fullPinyin_.empty()) {
            ++keyBuilds_;
            for (const std::string& name : names_) {
                fullPinyin_.add(HzSpell::hzSpellOf(name));
            }
        }
        break;
    case kNarrowing:
        buildNarrowingKeys();
        break;
    default:
        break;
    }
    if (mode != kNarrowing) {
        rows_.showAll(count());
    }
}

void IdiomLookup::buildNarrowingKeys() {
    if (narrowingBuilt_) {
        return;
    }
    ++keyBuilds_;
    nameMatcher_.clear();
    pinyinIndex_.clear();
    for (int i = 0; i < count(); ++i) {
        nameMatcher_.beginRecord();
        nameMatcher_.addField(names_[i]);
        pinyinIndex_.addRecord(names_[i], foldedSyllables(readings_[static_cast<std::size_t>(i)]));
    }
    narrowingBuilt_ = true;
}

void IdiomLookup::narrow(std::string_view typed) {
    if (mode_ != kNarrowing) {
        return;
    }
    if (TextMatcher::normalise(typed).empty()) {
        rows_.showAll(count());
        return;
    }
    found_.clear();
    if (PinyinIndex::hasLetters(typed)) {
        // Hanzi before the letters: only the idioms holding them are tried.
        const std::string lead = PinyinIndex::leadingHanzi(typed);
        if (lead.empty()) {
            pinyinIndex_.find(typed, found_);
        } else {
            nameMatcher_.find(lead, candidates_);
            pinyinIndex_.find(typed, found_, &candidates_);
            candidates_.clear();
        }
    } else {
        // Hanzi only: idioms holding them anywhere, the one that is nothing
        // else first.
        nameMatcher_.find(typed, found_);
        const std::string whole = TextMatcher::normalise(typed);
        std::stable_partition(found_.begin(), found_.end(), [&](int r) { return names_[r] == whole; });
    }
    rows_.narrowTo(found_);
}

int IdiomLookup::find(std::string_view text) {
    switch (mode_) {
    case kByName:
        return names_.find(text);
    case kByInitials:
        return initials_.find(text);
    case kByPinyin: {
        const int found = fullPinyin_.find(text);
        return found >= 0 ? found : findTypedPinyin(text);
    }
    case kNarrowing:
        if (TextMatcher::normalise(text).empty()) {
            return -1;
        }
        narrow(text);
        return rows_.recordAt(0);
    default:
        return -1;
    }
}

int IdiomLookup::findTypedPinyin(std::string_view text) {
    std::string typed;
    if (!typedLetters(text, typed) || typed.empty()) {
        return -1;
    }
    if (readingLetters_.empty()) {
        readingLetters_.resize(static_cast<std::size_t>(count()));
        tableLetters_.resize(static_cast<std::size_t>(count()));
        for (int i = 0; i < count(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            typedLetters(readings_[at], readingLetters_[at]);
            typedLetters(fullPinyin_[i], tableLetters_[at]);
        }
    }
    const auto findFirst = [&](auto&& fits) {
        for (std::size_t i = 0; i < readingLetters_.size(); ++i) {
            if (fits(readingLetters_[i]) || fits(tableLetters_[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int whole = findFirst([&](const std::string& key) { return key == typed; });
    return whole >= 0 ? whole : findFirst([&](const std::string& key) { return key.starts_with(typed); });
}

void IdiomLookup::show(int record) {
    shown_ = record >= 0 && record < count() ? record : -1;
}

} // namespace pelora
